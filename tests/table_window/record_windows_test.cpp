// The score window 战绩板 and the record window 英雄榜: their design, the close picture's
// hover and click, which presses drag them, the record window's rows kept in step across
// its lists and a double click that opens a hand in the score window, and the seats'
// names and portraits.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "platform/control_tree.h"
#include "support/client_fixture.h"
#include "support/grab.h"
#include "support/mouse_events.h"

namespace {

using table_window::Side;
namespace ui = platform::ui;

// Fixture that starts a laid-out client, shows the main form and moves it to (20, 10). The score
// and record windows are then reached through the table window.
class RecordWindows : public testsupport::ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        startLaidOut();
        client->mainForm().show();
        // A known non-zero form position enters the centring checks below.
        client->mainForm().move(20, 10);
    }
    table_window::TableWindow& tw() { return client->tableWindow(); }
    table_window::Score& score() { return tw().score(); }
    table_window::Hero& hero() { return tw().hero(); }
    // Hand n won by view 0 with n x 50 from view 1, the own gold before it n x 1000.
    void playHand(int16_t n) {
        auto& s = client->shared();
        auto& h = s.hand;
        client->tableState().juNum = n;
        // Clears every settle slot so an earlier hand leaves nothing behind.
        h.SettleData = {};
        h.SettleData[0][3] = 1;
        // Slot 22 holds the same amount for both views; the other slots set here decide its sign.
        // Hand 2 lists 100 for view 0, and hand 3 lists -150 for view 1.
        h.SettleData[0][22] = static_cast<int16_t>(n * 50);
        h.SettleData[1][22] = static_cast<int16_t>(n * 50);
        h.SettleData[1][30] = 2;
        s.Detail[0].money = n * 1000;
        // Empties the score window's eight lists so each hand's detail is written fresh.
        for (int i = 0; i < 8; ++i) score().State(i).Clear();
        // ResultArmed must be set for ShowResult to display the hand. The result display clears it
        // after one showing, as the idle-timer test checks.
        client->tableState().ResultArmed = true;
        client->settlement().ShowResult();
    }
    // Presses (or double-clicks) row `row` of a list as the pointer does.
    static void pressRow(ui::ListBox& list, int row, QEvent::Type type = QEvent::MouseButtonPress) {
        // Aims at the row's on-screen centre, so the row must be laid out inside the viewport.
        const QPoint p = list.visualItemRect(list.item(row)).center();
        QMouseEvent e(type, QPointF(p), list.viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        // The press goes to the viewport, which takes mouse input for a Qt item view. A release
        // always follows, even after a double-click event.
        QApplication::sendEvent(list.viewport(), &e);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(p), list.viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &up);
    }
    // Centre of an element's design rectangle in window coordinates, used as a pointer position.
    static QPointF centre(const ui::Element& e) { return e.rect().center(); }
};

// Table-driven over both windows. Each starts hidden, opaque and off the taskbar, with its close
// picture at index 1 sized 18x18 and four stretched portraits in one row.
TEST_F(RecordWindows, TheirDesigns) {
    const struct {
        table_window::RecordBoard* board;
        const char* caption;
        QSize size;
        QPoint close;
        std::array<int, 4> portraitLefts;
        int portraitTop;
    } cases[] = {
        {&score(), "战绩板", {662, 506}, {639, 5}, {68, 230, 392, 552}, 40},
        {&hero(), "英雄榜", {666, 482}, {644, 4}, {183, 313, 443, 575}, 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        auto& b = *c.board;
        EXPECT_EQ(b.caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(b.size(), c.size);
        EXPECT_FALSE(b.showInTaskbar());
        EXPECT_FALSE(b.isVisible());
        EXPECT_EQ(b.alpha(), 255);
        EXPECT_EQ(b.picture().source(), ui::designSource(b.objectName(), "Picture"));
        EXPECT_EQ(b.Image1(1).rect(), QRectF(c.close, QSize(18, 18)));
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(b.Tou[v].rect(), QRectF(c.portraitLefts[static_cast<size_t>(v)], c.portraitTop, 35, 35)) << v;
            EXPECT_TRUE(b.Tou[v].stretch());
            EXPECT_TRUE(b.Tou[v].visible());
        }
        // Centred over the table window when loaded.
        const auto& m = client->mainForm();
        // Integer division centres the window. For example, a form 1040 wide and the 662-wide
        // score window would give an x offset of (1040 - 662) / 2 = 189.
        EXPECT_EQ(b.pos(), QPoint(m.x() + (m.width() - b.width()) / 2, m.y() + (m.height() - b.height()) / 2));
    }
    // The score window's close picture starts on resource 1865 with tag "0". The record window's
    // comes from its design instead.
    EXPECT_EQ(score().Image1(1).pictureSource(), "res:1865");
    EXPECT_EQ(score().Image1(1).tag, "0");
    EXPECT_EQ(hero().Image1(1).pictureSource(), "design:Hero/Image1");
    EXPECT_EQ(hero().Label1.caption(), "点击查看明细");
    EXPECT_EQ(hero().sumScore[2].rect(), QRectF(408, 424, 113, 25));
    EXPECT_EQ(hero().sumScore[2].foreColor(), 0x0000FFu);
    EXPECT_EQ(hero().Grade(3).geometry(), QRect(533, 95, 119, 315));
    EXPECT_EQ(hero().Num.geometry(), QRect(13, 95, 120, 315));
    // Image1 has only index 1; asking for index 0 throws.
    EXPECT_THROW(score().Image1(0), platform::RuntimeError);
}

TEST_F(RecordWindows, TheClosePictureHoversAndHides) {
    for (table_window::RecordBoard* b : std::initializer_list<table_window::RecordBoard*>{&score(), &hero()}) {
        SCOPED_TRACE(b->objectName().toStdString());
        b->show();
        auto& close = b->Image1(1);
        // Hovering the close picture swaps it to resource 1866 and sets tag "1".
        testsupport::hover(*b, centre(close));
        EXPECT_EQ(close.pictureSource(), "res:1866");
        EXPECT_EQ(close.tag, "1");
        close.clearPicture();
        // After the picture is cleared, a second move inside it leaves it null. A move within an
        // already hovered picture therefore loads nothing.
        testsupport::hover(*b, centre(close) + QPointF(1, 1));  // within the picture: no reload
        EXPECT_TRUE(close.picture().isNull());
        // Moving off to bare surface restores resource 1865 and tag "0". A click on the picture
        // then hides the window.
        testsupport::hover(*b, QPointF(300, 20));
        EXPECT_EQ(close.pictureSource(), "res:1865");
        EXPECT_EQ(close.tag, "0");
        testsupport::click(*b, centre(close));
        EXPECT_FALSE(b->isVisible());
    }
}

// Each case presses at one spot and counts the system move requests it causes. The two windows
// differ: names, portraits and the caption drag the record window but not the score window. Close
// pictures and lists drag neither.
TEST_F(RecordWindows, WhichPressesDragTheWindow) {
    score().show();
    hero().show();
    const struct {
        const char* name;
        table_window::RecordBoard* board;
        std::function<void()> press;
        bool drags;
    } cases[] = {
        {"score surface", &score(), [&] { testsupport::mouse(score(), QEvent::MouseButtonPress, {300, 20}, 2); }, true},
        {"score name", &score(), [&] { testsupport::mouse(score(), QEvent::MouseButtonPress, centre(score().ID[1])); }, false},
        {"score portrait", &score(), [&] { testsupport::mouse(score(), QEvent::MouseButtonPress, centre(score().Tou[2])); }, false},
        {"score close picture", &score(), [&] { testsupport::mouse(score(), QEvent::MouseButtonPress, centre(score().Image1(1))); }, false},
        {"score list", &score(), [&] { testsupport::mouse(*score().State(0).viewport(), QEvent::MouseButtonPress, {5, 5}); }, false},
        {"hero surface", &hero(), [&] { testsupport::mouse(hero(), QEvent::MouseButtonPress, {300, 20}); }, true},
        {"hero name", &hero(), [&] { testsupport::mouse(hero(), QEvent::MouseButtonPress, centre(hero().ID[1])); }, true},
        {"hero portrait", &hero(), [&] { testsupport::mouse(hero(), QEvent::MouseButtonPress, centre(hero().Tou[3])); }, true},
        {"hero caption", &hero(), [&] { testsupport::mouse(hero(), QEvent::MouseButtonPress, centre(hero().Label1)); }, true},
        {"hero close picture", &hero(), [&] { testsupport::mouse(hero(), QEvent::MouseButtonPress, centre(hero().Image1(1))); }, false},
        {"hero list", &hero(), [&] { testsupport::mouse(*hero().Grade(1).viewport(), QEvent::MouseButtonPress, {5, 5}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts from the value before the press, because earlier cases in the loop have already
        // raised the counter.
        const int before = c.board->systemMoveRequests();
        c.press();
        // Releases before the next case so no press is left held.
        testsupport::mouse(*c.board, QEvent::MouseButtonRelease, {300, 20});
        EXPECT_EQ(c.board->systemMoveRequests() - before, c.drags ? 1 : 0);
    }
}

TEST_F(RecordWindows, TheRecordWindowsRowsOpenTheirHands) {
    // Three hands give three rows in the number list and in each view's list.
    for (int16_t n = 1; n <= 3; ++n) playHand(n);
    auto& h = hero();
    h.show();
    ASSERT_EQ(h.Num.ListCount(), 3);
    for (int v = 0; v < 4; ++v) ASSERT_EQ(h.Grade(v).ListCount(), 3) << v;
    // Rows are right-aligned. The hand number fills 12 characters, and an amount fills 9
    // characters before its unit, e.g. "     -150" for view 1 in hand 3.
    EXPECT_EQ(h.Num.List(1), "           2");
    EXPECT_EQ(h.Grade(0).List(1), "      100金条");
    EXPECT_EQ(h.Grade(1).List(2), "     -150金条");
    // View 0's total is 50 + 100 + 150 = 300.
    EXPECT_EQ(h.sumScore[0].caption(), "300金条");
    // Saves an image of the filled window for inspection.
    testsupport::grabToPng(h, "hero-three-hands");

    // A press on a row selects it in all five lists.
    pressRow(h.Grade(2), 2);
    // A press on a Grade row moves the number list and every Grade list to that index. The press
    // on Num below moves the Grade lists in turn.
    EXPECT_EQ(h.Num.ListIndex(), 2);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(h.Grade(v).ListIndex(), 2) << v;
    pressRow(h.Num, 0);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(h.Grade(v).ListIndex(), 0) << v;

    // A double click on the second row shows hand 2, centred over the table picture.
    score().hide();
    // Row 1 is hand 2, so the score window shows the own gold before it: 2 x 1000 = 2000.
    pressRow(h.Grade(1), 1, QEvent::MouseButtonDblClick);
    EXPECT_TRUE(score().isVisible());
    EXPECT_EQ(score().State(0).List(0), "初始：2000");
    const auto& m = client->mainForm();
    const auto& pic = m.Pic1;
    // Centred over Pic1 using the score window's design size 662x506, not over the whole form.
    EXPECT_EQ(score().x(), m.x() + pic.x() + (pic.width() - 662) / 2);
    EXPECT_EQ(score().y(), m.y() + pic.y() + (pic.height() - 506) / 2);

    // A list longer than its window shows its last row when the window loads.
    for (int k = 0; k < 40; ++k) h.Grade(3).AddItem("row");
    ASSERT_EQ(h.Grade(3).TopIndex(), 0);
    // Reloading scrolls the list to its end, so the top row moves and the last row lies inside the
    // viewport.
    h.Form_Load();
    auto& g = h.Grade(3);
    EXPECT_GT(g.TopIndex(), 0);
    EXPECT_TRUE(g.viewport()->rect().contains(g.visualItemRect(g.item(g.ListCount() - 1))));
}

// With every record list empty, a double-click still shows the score window but leaves its lists
// untouched, so "kept" survives.
TEST_F(RecordWindows, ADoubleClickInAnEmptyListLoadsNothing) {
    playHand(1);
    for (int i = 0; i < 8; ++i) score().State(i).Clear();
    hero().Num.Clear();
    for (int v = 0; v < 4; ++v) hero().Grade(v).Clear();
    score().State(0).AddItem("kept");
    hero().show();
    const QPoint p(20, 20);
    // No row lies under (20, 20) in the empty list, so no hand can be chosen.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), QPointF(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hero().Grade(0).viewport(), &dbl);
    EXPECT_TRUE(score().isVisible());
    EXPECT_EQ(score().State(0).ListCount(), 1);
    EXPECT_EQ(score().State(0).List(0), "kept");
}

// showRecordSeat writes the name exactly as given, markup included, and loads the portrait
// resource. An empty name with portrait 0 leaves the picture null.
TEST_F(RecordWindows, SeatsNamesAndPortraits) {
    const int portrait = client->imageIds().FacePicIds(4);
    for (Side board : {Side::Score, Side::Hero}) {
        tw().showRecordSeat(board, 3, "<b>zhu</b>", portrait);
        // Both sides are RecordBoards, as TheirDesigns also treats them, so the cast holds for
        // each.
        auto& b = static_cast<table_window::RecordBoard&>(tw().window(board));
        EXPECT_EQ(b.ID[3].caption(), "<b>zhu</b>");
        EXPECT_EQ(b.Tou[3].pictureSource(), ui::resourceSource(portrait));
        tw().showRecordSeat(board, 3, "", 0);
        EXPECT_TRUE(b.Tou[3].picture().isNull());
    }
}

}  // namespace
