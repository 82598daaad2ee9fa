/*
 * Builds the two record windows on top of RecordBoard. Score lays out eight State lists in four
 * columns. Hero lays out the Num list, four Grade lists, the running-total labels and the caption
 * label, and wires their mouse events. Both windows load their design background and keep the base
 * picture when none is stored. Hero's lists stay in step through syncRows, which a press in any
 * list calls, and a double click hands the selected row to onOpenRecord. Each clear empties the
 * window's own lists and labels, then calls clearSeats.
 */
#include "table_window/score_window.h"

#include <QPixmap>

#include "common/design_pictures.h"
#include "common/picture_loaders.h"

namespace table_window {

namespace ui = platform::ui;

namespace {

// Score: column v's list left and width, the lists' tops and heights.
constexpr std::array<int, 4> kStateLefts = {11, 171, 336, 495};
// Index i % 4 picks the column, so State(i) and State(i + 4) share a left and a width. Statement
// lists span tops 102 to 429, and the total lists span 440 to 490.
constexpr std::array<int, 4> kStateWidths = {152, 155, 152, 152};
constexpr int kStatementTop = 102, kStatementHeight = 327;
constexpr int kTotalTop = 440, kTotalHeight = 50;
const RecordBoard::Layout kScoreLayout{{16, 176, 340, 496}, 75, {68, 230, 392, 552}, 40, 639, 5};

// Hero: the lists, the totals and the caption label.
constexpr std::array<int, 4> kGradeLefts = {141, 269, 399, 533};
constexpr std::array<int, 4> kGradeWidths = {120, 121, 125, 119};
constexpr int kRowsTop = 95, kRowsHeight = 315;
constexpr std::array<int, 4> kSumLefts = {144, 272, 408, 536};
const RecordBoard::Layout kHeroLayout{{144, 275, 405, 540}, 72, {183, 313, 443, 575}, 38, 644, 4};

constexpr int kCloseNormal = 1865;

// Shared placement and look of every record list: the bold record font at the given point size on
// the record list background. Score uses 9 points and Hero uses 10.5.
void designList(ui::ListBox& list, int left, int top, int width, int height, double points) {
    list.Move(left, top, width, height);
    ui::setDesignFont(list, {kRecordFont, points, true});
    list.setBackColor(kRecordListBack);
}

void background(ui::Form& f, const char* window) {
    const ui::Picture p = common::LoadDesignPicture(QString::fromLatin1(window), QStringLiteral("Picture"));
    // A missing design picture leaves the form's current picture as it is.
    if (!p.isNull()) f.setPicture(p);
}

}  // namespace

// ---------------------------------------------------------------- Score

Score::Score(ui::Forms* forms) : RecordBoard(forms, Side::Score, QStringLiteral("战绩板"), kScoreLayout) {
    background(*this, "Score");
    const ui::Picture pointer = common::LoadDesignPicture(QStringLiteral("Score"), QStringLiteral("Image1_MouseIcon"));
    // The custom pointer of the close picture Image1(1) has its hot spot at (11, 1); without a
    // stored icon the default pointer stays.
    if (!pointer.isNull()) Image1(1).setCursor(QCursor(QPixmap::fromImage(pointer.image()), 11, 1));
    for (size_t i = 0; i < state_.size(); ++i) {
        auto list = std::make_unique<ui::ListBox>(this, ui::indexedName(QStringLiteral("State"), static_cast<int>(i)));
        const bool statement = i < 4;
        // Example: i = 5 gives column 1 with left 171, width 155, top 440 and height 50, in red. i
        // = 1 gives the same column as a black statement list at top 102, 327 high.
        designList(*list, kStateLefts[i % 4], statement ? kStatementTop : kTotalTop, kStateWidths[i % 4],
                   statement ? kStatementHeight : kTotalHeight, 9);
        list->setForeColor(statement ? 0 : kRecordRed);
        state_[i] = std::move(list);
    }
}

ui::ListBox& Score::State(int i) {
    // An index outside 0..7 is reported through failMissingMember before the array is read.
    if (i < 0 || i >= static_cast<int>(state_.size())) ui::failMissingMember(QStringLiteral("State"), i);
    return *state_[static_cast<size_t>(i)];
}

void Score::Form_Load() {
    // Tag "0" marks the close picture as showing its normal state, loaded from resource
    // kCloseNormal as a GIF.
    Image1(1).tag = QStringLiteral("0");
    common::LoadResToControl(kCloseNormal, QStringLiteral("GIF"), Image1(1));
}

void Score::clear() {
    for (auto& list : state_) list->Clear();
    clearSeats();
}

// ---------------------------------------------------------------- Hero

Hero::Hero(ui::Forms* forms) : RecordBoard(forms, Side::Hero, QStringLiteral("英雄榜"), kHeroLayout) {
    background(*this, "Hero");
    const ui::Picture close = common::LoadDesignPicture(QStringLiteral("Hero"), QStringLiteral("Image1"));
    if (!close.isNull()) Image1(1).setPicture(close);
    // Num sits left of the four Grade columns, and all of them share kRowsTop and kRowsHeight so
    // that their rows line up for syncRows.
    designList(Num, 13, kRowsTop, 120, kRowsHeight, 10.5);
    for (size_t v = 0; v < grade_.size(); ++v) {
        grade_[v] = std::make_unique<ui::ListBox>(this, ui::indexedName(QStringLiteral("Grade"), static_cast<int>(v)));
        designList(*grade_[v], kGradeLefts[v], kRowsTop, kGradeWidths[v], kRowsHeight, 10.5);
    }
    // Only member 0 gets the font, colour and alignment here. The loop below loads members 0 to 3
    // and places each one at its kSumLefts entry, top 424, 113 by 25 pixels.
    auto& first = sumScore[0];
    first.setFontName(kRecordFont);
    first.setFontSize(12);
    first.setFontBold(true);
    first.setForeColor(kRecordRed);
    first.setBackTransparent(true);
    first.setAlignment(ui::Label::Center);
    for (int v = 0; v <= 3; ++v) {
        auto& sum = sumScore.load(v);
        sum.move(kSumLefts[static_cast<size_t>(v)], 424, 113, 25);
        sum.setVisible(true);
    }
    Label1.setFontName(kRecordFont);
    Label1.setFontSize(10.5);
    Label1.setFontBold(true);
    Label1.setForeColor(kRecordNameColour);
    Label1.setBackTransparent(true);
    Label1.setAutoSize(true);
    Label1.move(16, 16);
    Label1.setCaption(QStringLiteral("点击查看明细"));

    // One handler is shared by the caption label, the four names and the four portraits, so a
    // press on any of them drags the window through dragFrom.
    const auto drags = [this](const ui::MouseArgs&) { dragFrom(); };
    Label1.onMouseDown = drags;
    for (int v = 0; v <= 3; ++v) {
        ID[v].onMouseDown = drags;
        Tou[v].onMouseDown = drags;
    }
    std::array<ui::ListBox*, 5> lists{&Num, grade_[0].get(), grade_[1].get(), grade_[2].get(), grade_[3].get()};
    for (ui::ListBox* list : lists) {
        // Each handler captures its own list pointer, so syncRows and onOpenRecord read the row of
        // the list that was pressed. A double click does nothing while onOpenRecord is unset.
        list->onMouseDown = [this, list](const ui::MouseArgs&) { syncRows(*list); };
        list->onDblClick = [this, list] {
            if (onOpenRecord) onOpenRecord(list->ListIndex());
        };
    }
}

ui::ListBox& Hero::Grade(int v) {
    if (v < 0 || v >= static_cast<int>(grade_.size())) ui::failMissingMember(QStringLiteral("Grade"), v);
    return *grade_[static_cast<size_t>(v)];
}

void Hero::Form_Load() {
    // Scrolls each non-empty Grade list to its last row. An empty list is skipped, so setTopIndex
    // never receives -1.
    for (auto& list : grade_)
        if (list->ListCount() > 0) list->setTopIndex(list->ListCount() - 1);
}

void Hero::syncRows(const ui::ListBox& list) {
    const int row = list.ListIndex();
    // The pressed list already shows the row, so only the others are set. A press on row 3 of
    // Grade(2) sets row 3 in Num, Grade(0), Grade(1) and Grade(3).
    if (&list != &Num) Num.setListIndex(row);
    for (auto& g : grade_)
        if (g.get() != &list) g->setListIndex(row);
}

void Hero::clear() {
    Num.Clear();
    for (auto& g : grade_) g->Clear();
    // The totals' captions are blanked, so the four labels stay loaded and placed for the next
    // fill.
    for (int v = 0; v <= 3; ++v) sumScore[v].setCaption({});
    clearSeats();
}

}  // namespace table_window
