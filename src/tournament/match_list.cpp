// The tournament interface's set-up, the instances' prize tables, the shown match list
// with its paging and the finished match's card, the match panel's detail half, and the
// hiding of the tournament controls by the table reset.

#include <cmath>

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "tournament/time_text.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {

namespace ui = platform::ui;

using common::kGif;
// The jade marker of a prize text, followed by the factor's text.
const QString kJadeMarker = QStringLiteral("翡翠奖励×");

using match_list::kRows;
using match_list::kDetailLines;

// An image button in its resting state: tag "0" and this picture.
void restImage(ui::Image& img, int picture) {
    // Every image button's resting state is the tag "0" plus its picture, so later code can read
    // the tag to tell the resting state apart.
    img.tag = QStringLiteral("0");
    common::LoadResToControl(picture, kGif, img);
}

// The number a text starts with, as whole numbers (an empty or non-numeric text gives 0).
int64_t leadingWhole(const QString& text) {
    // Val yields a double; it is clamped to ±9e18 before the cast so the conversion stays within
    // int64's range, and infinity or NaN gives 0.
    const double v = common::Val(text);
    return std::isfinite(v) ? static_cast<int64_t>(std::clamp(v, -9e18, 9e18)) : 0;
}

// Whether a rank text ("第2名", "第2-3名") covers the place.
bool rankCovers(const QString& rank, int place) {
    // The first and last characters are dropped and the rest is read as one place or as a
    // "low-high" range. For "第2-3名" the inner part is "2-3", so places 2 and 3 are covered and 4
    // is not. A text with more than one dash covers nothing.
    if (rank.size() <= 2) return false;
    const QString inner = rank.mid(1, rank.size() - 2);
    if (inner.isEmpty()) return false;
    const QStringList parts = inner.split(u'-');
    if (parts.size() == 1) return leadingWhole(parts[0]) == place;
    if (parts.size() == 2) return leadingWhole(parts[0]) <= place && leadingWhole(parts[1]) >= place;
    return false;
}

// The prize of the place in a prize table: the first column whose rank text covers it.
QString prizeOfPlace(const PrizeGrid& table, int place) {
    // Row 0 of the grid holds the rank texts and row 1 the prizes in the same column. An empty
    // text comes back when no column covers the place.
    for (size_t j = 0; j < table[0].size(); ++j)
        if (rankCovers(table[0][j], place)) return table[1][j];
    return {};
}

}  // namespace

void Tournament::initMatchUI() {
    auto& f = links_.form;
    const auto& t = links_.table;
    auto& showMatch = f.ImgShowMatch;
    auto& showSort = f.ImgShowSort;
    auto& open = f.ImgOpenMatchBtn;

    // The styling of the two side buttons and their first placement run only while ImgMatch has a
    // count of 1. The repositioning below runs on every call.
    if (f.ImgMatch.count() == 1) {
        initMatchDetailUI();
        initSortDetailUI();
        struct Side {
            widgets::inode_pic& button;
            int normal, over;
            QString caption;
        };
        // Each side button gets its resting and hover pictures and a caption. Only the show button
        // also gets a font size and a colour.
        for (const Side& s : {Side{showMatch, 1510, 1511, nameCaption({})}, Side{showSort, 1512, 1513, QStringLiteral(" ")}}) {
            s.button.init();
            s.button.setiState(0);
            if (auto p = common::LoadResPicture(s.normal, kGif)) s.button.setMouseOriPic(*p);
            if (auto p = common::LoadResPicture(s.over, kGif)) s.button.setMouseInPic(*p);
            s.button.setiCaption(s.caption);
            if (&s.button == &showMatch) {
                showMatch.setiFontSize(12);
                showMatch.setiColor(0x32CCFF);
            }
            s.button.tag = QStringLiteral("0");
            s.button.refresh();
        }
        showMatch.move(2 * t.ScaleX, 237 * t.ScaleY);
        open.move(showMatch.Left() + 94, showMatch.Top());
        // The sort button is placed just under the show button, using the show button's left edge
        // at this moment. The show button's x is moved again below.
        showSort.move(showMatch.Left() + 1, showMatch.Top() + showMatch.Height() + 2 * t.ScaleY);
        showMatch.hide();
        showSort.hide();
        showSort.QWidget::raise();
        showMatch.QWidget::raise();
    }

    // This move overrides the x set above on every call. The open button always follows the show
    // button 94 pixels to its right.
    showMatch.move(3 * t.ScaleX, 237 * t.ScaleY);
    open.move(showMatch.Left() + 94, showMatch.Top());
    open.setVisible(false);
    open.setEnabled(false);
    resetMatchDetailUI();
    resetSortDetailUI();
    f.moveWord1.move(156 * t.ScaleX, 97 * t.ScaleY, 728 * t.ScaleX, 25 * t.ScaleY);
    // The scrolling text uses the smaller font when the table is scaled below 1.
    f.moveWord1.setFontSize(t.ScaleX < 1 ? 10 : 12);
}

// The instance's prize table is rebuilt from the configured one by turning each jade factor into a
// count. With 40 players and a factor text "1.5", "翡翠奖励×1.5" becomes "60个翡翠" (the product is
// truncated). The player count is the given count, or the record's base CNum when the count is 0.
// It returns false, leaving the record untouched, when the match or its configuration is not
// found.
bool Tournament::GetMatchPrize(int32_t matchId, int32_t count, std::optional<int32_t> startSecs) {
    if (matchId < 1) return false;
    const int16_t i = FindCurMatch(matchId);
    if (i < 1) return false;
    MatchRecord& r = CurMatch[static_cast<size_t>(i)];
    // When a start is given it must equal the current instance's start. A reply about another
    // instance does not overwrite the current prizes.
    if (startSecs && startSecs != r.StratSecs) return false;
    const int a = r.AllIndex;
    if (a < 1 || static_cast<size_t>(a) >= AllMatch.size()) return false;

    PrizeGrid table = AllMatch[static_cast<size_t>(a)].MPrizeTable;
    const double players = count != 0 ? count : r.CNum;
    for (size_t j = 0; j < table[2].size(); ++j) {
        const QString& factorText = table[2][j];
        const double factor = common::Val(factorText);
        // A zero, negative or NaN factor is skipped; the negated test is what lets NaN through to
        // the skip.
        if (!(factor > 0)) continue;
        // A product beyond every number (a factor of hundreds of digits) leaves the text.
        const double jade = std::trunc(players * factor);
        if (!std::isfinite(jade)) continue;
        // Only the exact text of the marker plus the factor as written is replaced, ignoring case.
        // A prize text that spells the factor differently is left unchanged.
        table[1][j].replace(kJadeMarker + factorText, QString::number(jade, 'f', 0) + QStringLiteral("个翡翠"),
                            Qt::CaseInsensitive);
    }
    r.PrizeTable = std::move(table);
    return true;
}

// CurMatchShow is rebuilt 1-based with an empty slot 0. A record with a start gives a current row.
// A record that also has a last start and CLastFlg set gives a second, finished row carrying that
// last start, with its states and sign-up count zeroed. So one match can fill two rows.
void Tournament::splitMatchInfo() {
    CurMatchShowNum = 0;
    CurMatchShow.assign(1, MatchRecord{});
    const size_t last = std::min<size_t>(static_cast<size_t>(std::max<int16_t>(CurMatchNum, 0)), CurMatch.size() - 1);
    for (size_t i = 1; i <= last; ++i) {
        const MatchRecord& m = CurMatch[i];
        if (!m.StratTime.isEmpty()) {
            CurMatchShow.push_back(m);
            CurMatchShow.back().CLastFlg = false;
        }
        if (!m.LStratTime.isEmpty() && m.CLastFlg) {
            MatchRecord row = m;
            row.StratTime = m.LStratTime;
            row.StratSecs = m.LStratSecs;
            row.CLastFlg = true;
            row.CPstate = 0;
            row.CMstate = 0;
            row.SignNum = 0;
            CurMatchShow.push_back(std::move(row));
        }
    }
    CurMatchShowNum = static_cast<int16_t>(CurMatchShow.size() - 1);
}

// Each record is linked to its configured match by id, and the step stops with false at the first
// id that has no configuration. Records before that one stay linked. The panel titles end up
// showing the last record's match name.
bool Tournament::prepareMatchList() {
    const size_t last = std::min<size_t>(static_cast<size_t>(CurMatchNum), CurMatch.size() - 1);
    auto& f = links_.form;
    for (size_t i = 1; i <= last; ++i) {
        const int16_t a = FindAllMatch(CurMatch[i].CId);
        CurMatch[i].AllIndex = a;
        if (a <= 0) return false;
        const MatchInfo& m = AllMatch[static_cast<size_t>(a)];
        MatchTitle = m.MName;
        f.ImgShowMatch.setiCaption(nameCaption(MatchTitle));
        f.ImgMatchListName.setiCaption(MatchTitle);
        f.ImgShowMatch.refresh();
        f.ImgMatchListName.refresh();
        CurMatch[i].CType = m.MType;
        // Every row of the finished instance's prize table is reset to as many empty texts as the
        // configuration has rank columns.
        for (auto& row : CurMatch[i].LPrizeTable) row.assign(m.MPrizeTable[0].size(), QString());
        GetMatchPrize(CurMatch[i].CId, 0, std::nullopt);
    }
    splitMatchInfo();
    return true;
}

// The page captions and buttons go back to their single-page resting state, and the finished card
// and all kRows rows are emptied and hidden. Showing the page again makes its rows visible.
void Tournament::clearShownList() {
    auto& f = links_.form;
    for (auto* arr : {&f.ImgUppage, &f.ImgDownpage}) (*arr)[0].setVisible(false);
    f.LblShowPage[0].setVisible(false);
    f.LblShowPage[0].setCaption(QStringLiteral("1/1"));
    f.ImgUppage[0].setEnabled(false);
    f.ImgDownpage[0].setEnabled(false);
    restImage(f.ImgUppage[0], 1537);
    restImage(f.ImgDownpage[0], 1540);

    f.LMatchShow.hide();
    for (int j = 0; j <= f.LblInfoLMatch.ubound(); ++j) {
        if (!f.LblInfoLMatch.isLoaded(j)) continue;
        f.LblInfoLMatch[j].setCaption({});
        f.LblInfoLMatch[j].setVisible(false);
    }
    for (int r = 0; r < kRows; ++r) {
        f.LblMathName[r].tag.clear();
        for (auto* arr : {&f.LblMathName, &f.LblMathStart, &f.LblMathLeft, &f.LblMathNum}) (*arr)[r].setCaption({});
        f.LblMathStart[r].tag.clear();
        restImage(f.ImgMatch[r], 1522);
        f.ImgMatch[r].setVisible(false);
    }
    clearDetail();
}

void Tournament::clearDetail() {
    auto& f = links_.form;
    f.ImgShowSign.setVisible(false);
    f.ImgSign.setVisible(false);
    f.LblShowName.setCaption({});
    for (int k = 0; k < kDetailLines; ++k) f.LblShowInfo[k].setCaption({});
    for (int j = 0; j <= f.LblPrizeInfo.ubound(); ++j)
        if (f.LblPrizeInfo.isLoaded(j)) f.LblPrizeInfo[j].setCaption({});
    f.LblNote.setCaption({});
    f.LblShowLeftTime.setCaption({});
    f.LblShowLeftTime.setVisible(false);
}

// An out-of-range index yields a static empty record, so callers can read its fields without
// checking.
const MatchInfo& Tournament::configuredMatch(int16_t allIndex) const {
    static const MatchInfo none;
    return allIndex >= 1 && static_cast<size_t>(allIndex) < AllMatch.size() ? AllMatch[static_cast<size_t>(allIndex)]
                                                                           : none;
}

// The finished card is laid over row r's image. Label 1's tag keeps the row's index into
// CurMatchShow.
void Tournament::showFinishedCard(int r, int16_t k) {
    auto& f = links_.form;
    const MatchRecord& row = CurMatchShow[static_cast<size_t>(k)];
    const MatchInfo& m = configuredMatch(row.AllIndex);
    auto& card = f.LblInfoLMatch;
    f.LMatchShow.move(f.ImgMatch[r].left(), f.ImgMatch[r].top());
    card[0].tag = QString::number(m.MId);
    card[0].setCaption(nameCaption(m.MName));
    card[1].setCaption(row.EndStrTime);
    card[1].tag = QString::number(k);
    card[2].setCaption(QStringLiteral("已结束"));
    // The end reported for this instance is not its start: the player did not finish it.
    if (row.EndStrSecs != row.LStratSecs) {
        card[1].setCaption(row.LStratTime);
        card[3].setCaption(QStringLiteral("未参赛"));
        card[4].setCaption(QStringLiteral("未参赛"));
    } else {
        card[3].setCaption(QStringLiteral("第%1名").arg(row.MyPlace));
        card[4].setCaption(prizeOfPlace(row.LPrizeTable, row.MyPlace));
        if (card[4].caption().isEmpty()) card[4].setCaption(QStringLiteral("无"));
    }
    card[5].setCaption(row.LChampion);
    card[6].setCaption(row.LFirstPri);
    for (int j = 0; j <= 6; ++j) {
        card[j].setVisible(true);
        card[j].zOrder(0);
    }
    f.LMatchShow.show();
}

void Tournament::showCurrentRow(int r, int16_t k) {
    auto& f = links_.form;
    const MatchRecord& row = CurMatchShow[static_cast<size_t>(k)];
    const MatchInfo& m = configuredMatch(row.AllIndex);
    f.LblMathName[r].tag = QString::number(m.MId);
    f.LblMathName[r].setCaption(nameCaption(m.MName));
    f.LblMathStart[r].setCaption(row.StratTime);
    // The tag keeps the row's index into CurMatchShow. Row 0's tag is what the page's detail view
    // later reads back to pick its first row.
    f.LblMathStart[r].tag = QString::number(k);
    QString left, signedUp;
    // A countdown and a sign-up count appear only for a positive remaining time in state 0 (to the
    // start) or state 1 (to the end). Otherwise both texts stay empty.
    if (row.LeftSecs > 0 && (row.CMstate == 0 || row.CMstate == 1)) {
        left = (row.CMstate == 0 ? QStringLiteral("距离开赛时间：") : QStringLiteral("距离结束时间：")) +
               GetTimeText(row.LeftSecs, false);
        signedUp = QString::number(row.SignNum) + QStringLiteral("人已报名");
    }
    f.LblMathLeft[r].setCaption(left);
    f.LblMathNum[r].setCaption(signedUp);
    const std::array<ui::Label*, 4> texts{&f.LblMathName[r], &f.LblMathStart[r], &f.LblMathLeft[r], &f.LblMathNum[r]};
    for (ui::Label* l : texts) l->setVisible(true);
    for (ui::Label* l : texts) l->zOrder(0);
}

// The page is both an input and an output, and is corrected in place. The first record is linked
// to the configuration only when it is still unlinked.
bool Tournament::InitCurMatchShow(int16_t& page) {
    if (CurMatchNum == 0) return false;
    if (CurMatch.size() > 1 && CurMatch[1].AllIndex <= 0 && !prepareMatchList()) return false;

    auto& f = links_.form;
    clearShownList();
    if (CurMatchShowNum == 0) {
        f.Pic_matchDetail.tag.clear();
        return false;
    }

    if (page <= 0) page = 1;
    int first = 0;
    // A page whose first row lies past the list steps back one page at a time. A request for page
    // 3 with only two pages of rows ends on page 2. Page 1 is always kept.
    for (;;) {
        first = (page - 1) * kRows + 1;
        if (first <= CurMatchShowNum) break;
        if (page > 1) {
            --page;
        } else {
            page = 1;
            first = 1;
            break;
        }
    }
    // The detail picture's tag stores the page shown, which the list's redraw reads back.
    f.Pic_matchDetail.tag = QString::number(page);

    for (int r = 0; r < kRows; ++r) {
        const auto k = static_cast<int16_t>(first + r);
        f.ImgMatch[r].setVisible(true);
        if (CurMatchShow[static_cast<size_t>(k)].CLastFlg)
            showFinishedCard(r, k);
        else
            showCurrentRow(r, k);
        // The loop stops at the list's last row, so a short last page leaves its remaining rows
        // hidden by the clearing above.
        if (k >= CurMatchShowNum) break;
    }

    // This is a ceiling division: any remainder adds one page.
    const int pages = CurMatchShowNum / kRows + (CurMatchShowNum % kRows != 0 ? 1 : 0);
    auto& pageText = f.LblShowPage[0];
    pageText.tag = QString::number(pages);
    const bool paging = pages > 1;
    // The paging buttons are shown, enabled and given their active pictures only when there is
    // more than one page.
    for (auto [button, active] : {std::pair{&f.ImgUppage[0], 1535}, {&f.ImgDownpage[0], 1538}}) {
        button->setVisible(paging);
        button->setEnabled(paging);
        if (paging) restImage(*button, active);
    }
    pageText.setVisible(paging);
    pageText.setCaption(QStringLiteral("%1/%2").arg(page).arg(pages));
    return true;
}

// The detail half is emptied first. A row out of range, unlinked to the configuration, or finished
// then leaves it empty. LblShowName's tag records the row shown, and is left empty in those cases.
void Tournament::ShowMatchInfo(int16_t n) {
    auto& f = links_.form;
    f.ImgSign.setEnabled(true);
    clearDetail();
    f.LblShowName.tag.clear();

    if (n < 1 || n > CurMatchShowNum || static_cast<size_t>(n) >= CurMatchShow.size()) return;
    const MatchRecord& row = CurMatchShow[static_cast<size_t>(n)];
    if (row.AllIndex < 1 || row.AllIndex > AllMatchNum || static_cast<size_t>(row.AllIndex) >= AllMatch.size()) return;
    if (row.CLastFlg) return;
    const MatchInfo& m = AllMatch[static_cast<size_t>(row.AllIndex)];

    f.LblShowName.tag = QString::number(n);
    f.LblShowName.setCaption(nameCaption(m.MName));
    f.LblShowInfo[0].setCaption(row.StratTime);
    f.LblShowInfo[1].setCaption(QStringLiteral("%1-%2").arg(m.MUserMin).arg(m.MUserMax));
    f.LblShowInfo[2].setCaption(row.StrDuration);
    f.LblShowInfo[3].setCaption(m.MFee);
    f.LblNote.setCaption(m.MDes);
    f.LblNote.setVisible(true);
    f.LblNote.zOrder(0);
    for (int k = 0; k < kDetailLines; ++k) {
        for (ui::Label* l : {&f.LblShowTip[k], &f.LblShowInfo[k]}) {
            l->zOrder(0);
            l->setVisible(true);
        }
    }

    // A player who is signed up sees the signed marker. One who is not signed up sees the sign-up
    // button before the start, or another marker while the match runs. Any other state shows
    // neither.
    if (row.CPstate == 1) {
        common::LoadResToControl(1526, kGif, f.ImgShowSign);
        f.ImgShowSign.setVisible(true);
    } else if (row.CPstate == 0 && row.CMstate == 0) {
        common::LoadResToControl(1527, kGif, f.ImgSign);
        f.ImgSign.tag = QStringLiteral("0");
        f.ImgSign.setVisible(true);
    } else if (row.CPstate == 0 && row.CMstate == 1) {
        common::LoadResToControl(1542, kGif, f.ImgShowSign);
        f.ImgShowSign.setVisible(true);
    }

    // The instance's own prize lines come first, stopping at the first blank rank. When none were
    // written, the configured table is shown instead.
    showPrizeLines(row.PrizeTable, true);
    if (f.LblPrizeInfo[0].caption().isEmpty()) showPrizeLines(m.MPrizeTable, false);
}

void Tournament::showPrizeLines(const PrizeGrid& table, bool stopAtEmptyRank) {
    auto& lines = links_.form.LblPrizeInfo;
    for (size_t j = 0; j < table[0].size(); ++j) {
        const QString& rank = table[0][j];
        if (stopAtEmptyRank && rank.isEmpty()) return;
        const int i = static_cast<int>(j);
        // A missing line label is loaded on demand, 2 pixels under the one above. This relies on
        // label 0 already being loaded and on labels being filled in order.
        if (!lines.isLoaded(i)) {
            ui::Label& above = lines[i - 1];
            lines.load(i).move(lines[0].left(), above.top() + above.height() + 2);
        }
        lines[i].setCaption(rank + QStringLiteral(": ") + table[1][j]);
        lines[i].setVisible(true);
    }
}

void Tournament::hideMatchPanels() {
    auto& f = links_.form;
    f.ImgShowMatch.hide();
    f.ImgShowSort.hide();
    f.Pic_matchDetail.hide();
    f.Pic_sortDetail.hide();
}

void Tournament::hideControls() {
    auto& f = links_.form;
    hideMatchPanels();
    f.ImgOpenMatchBtn.setVisible(false);
    f.ImgOpenMatchBtn.setEnabled(false);
}

// The page is passed by value, so its corrected number is not returned here. The detail shown is
// that of the page's first row, which was stored in LblMathStart[0]'s tag.
void Tournament::showListPage(int16_t page) {
    InitCurMatchShow(page);
    ShowMatchInfo(tagNumber(links_.form.LblMathStart[0].tag));
}

}  // namespace tournament
