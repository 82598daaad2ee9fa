// The ranking panel's handlers (the ranking button, the refresh button) and the closing
// and paging of both tournament panels. They run as window events, outside the frame
// dispatch: nothing in them may raise.

#include "common/picture_loaders.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {
namespace ui = platform::ui;

using common::kGif;
constexpr int kRefreshHover = 1553;
constexpr int kRefreshWaiting = 1554;
constexpr int kCloseHover = 1515;
// The hover pictures of the paging buttons: match panel, ranking panel.
constexpr int kUpHover[2] = {1536, 1530};
constexpr int kDownHover[2] = {1539, 1533};
constexpr float kPanelW = 620;
constexpr float kPanelH = 400;
// Rows per ranking page: page p begins at place (p - 1) x 10 + 1, so page 3 covers places 21 to
// 30.
constexpr int kPageRows = 10;

// The hover picture loaded once while the pointer stays over the button.
void hover(ui::Image& button, int picture) {
    // The tag "1" marks the hover picture as loaded, so later moves over the button do not reload
    // it. Any other tag, such as refreshWaiting's "2" or the "0" written at a match start, lets
    // the next move load it again.
    if (button.tag == QStringLiteral("1")) return;
    button.tag = QStringLiteral("1");
    common::LoadResToControl(picture, kGif, button);
}

// The refresh button waiting for a ranking: its picture, disabled.
void refreshWaiting(ui::Image& button) {
    button.tag = QStringLiteral("2");
    common::LoadResToControl(kRefreshWaiting, kGif, button);
    button.setEnabled(false);
}
}  // namespace

// Each member of the close and paging arrays gets handlers that carry its own index, so one
// handler serves both panels: index 0 the match panel, 1 the ranking panel.
void Tournament::bindSortHandlers() {
    auto& f = links_.form;
    f.ImgShowSort.MouseDown = [this](ui::MouseArgs&) { ImgShowSort_MouseDown(); };
    f.ImgRefresh.onClick = [this] { ImgRefresh_Click(); };
    f.ImgRefresh.onMouseMove = [this](const ui::MouseArgs&) { ImgRefresh_MouseMove(); };
    f.ImgCloseList.bindMembers([this](ui::Image& b, int i) {
        b.onClick = [this, i] { ImgCloseList_Click(i); };
        b.onMouseMove = [this, i](const ui::MouseArgs&) { ImgCloseList_MouseMove(i); };
    });
    f.ImgUppage.bindMembers([this](ui::Image& b, int i) {
        b.onClick = [this, i] { ImgUppage_Click(i); };
        b.onMouseMove = [this, i](const ui::MouseArgs&) { ImgUppage_MouseMove(i); };
    });
    f.ImgDownpage.bindMembers([this](ui::Image& b, int i) {
        b.onClick = [this, i] { ImgDownpage_Click(i); };
        b.onMouseMove = [this, i](const ui::MouseArgs&) { ImgDownpage_MouseMove(i); };
    });
}

void Tournament::ImgShowSort_MouseDown() {
    // ShowSortBusy holds the tick of a press still being handled. Each early exit clears it, and
    // the opening path clears it only in the zoom's done callback, so presses during the zoom are
    // ignored.
    if (ShowSortBusy) return;
    ShowSortBusy = links_.clock.tickCount();
    auto& f = links_.form;
    // The button toggles the panel.
    if (!f.Pic_sortDetail.isHidden()) {
        f.Pic_sortDetail.hide();
        ShowSortBusy.reset();
        return;
    }
    MatchRecord* record = sortedRecord();
    if (!record) {
        ShowSortBusy.reset();
        return;
    }
    MatchRecord& r = *record;
    auto& info = f.LblSortInfo;
    info[2].setCaption(sortGapText(r));
    const auto all = static_cast<size_t>(r.AllIndex);
    // The rule is shown only for an index from 1 to AllMatchNum that also lies inside AllMatch; 0
    // or any other index gives an empty rule.
    const bool configured = all >= 1 && all < AllMatch.size() && r.AllIndex <= AllMatchNum;
    info[4].setCaption(QStringLiteral("比赛规则：") + (configured ? AllMatch[all].MRule : QString()));
    auto& refresh = f.ImgRefresh;
    // CMstate 1 is a running match. A ranking is asked for only when none is waiting (SortReqTick
    // empty), and the cleared info[0] tag reads as page 0 until a page is drawn.
    if (r.CMstate == 1) {
        if (!SortReqTick) {
            SortReqTick = links_.clock.tickCount();
            info[0].tag.clear();
            Send79(r.CId);
        }
        refreshWaiting(refresh);
        refresh.setVisible(true);
        f.LblSortTime.setCaption(r.StratTime);
    } else {
        // Not running: any waiting ranking request is forgotten, the refresh button stays hidden
        // and the label shows the previous instance's start.
        SortReqTick.reset();
        refreshWaiting(refresh);
        refresh.setVisible(false);
        f.LblSortTime.setCaption(r.EndStrTime);
    }
    f.LblSortTime.setVisible(true);
    f.LblSortTime.zOrder(0);
    info[3].setCaption({});
    info[3].setVisible(false);
    // One of the two panels is open at a time.
    if (!f.Pic_matchDetail.isHidden()) f.Pic_matchDetail.hide();

    // Page 1 is drawn once the zoom has ended, whose clearing would erase it.
    const int32_t id = r.CId;
    // The panel is centred in Pic1: a width of 800 gives x = (800 - 620) / 2 = 90. The zoom grows
    // from the ranking button's corner.
    const float x = (static_cast<float>(f.Pic1.width()) - kPanelW) / 2;
    const float y = (static_cast<float>(f.Pic1.height()) - kPanelH) / 2;
    ShowMatchPanel(f.Pic_sortDetail, kPanelW, kPanelH, x, y, static_cast<float>(f.ImgShowSort.Left()),
                   static_cast<float>(f.ImgShowSort.Top()), [this, id] {
                       // The record is found again by its id when the zoom ends rather than kept
                       // by reference. If the match is gone no page is drawn, but the busy mark is
                       // still cleared.
                       const auto k = static_cast<size_t>(FindCurMatch(id));
                       if (k > 0) showSortPage(CurMatch[k], 1);
                       ShowSortBusy.reset();
                   });
}

void Tournament::ImgRefresh_Click() {
    MatchRecord* record = sortedRecord();
    // Unlike the ranking button, a click asks again even while a request is waiting, restarting
    // SortReqTick.
    if (!record || record->CMstate != 1) return;
    auto& f = links_.form;
    SortReqTick = links_.clock.tickCount();
    f.LblSortInfo[0].tag.clear();
    Send79(record->CId);
    refreshWaiting(f.ImgRefresh);
}

void Tournament::ImgRefresh_MouseMove() {
    hover(links_.form.ImgRefresh, kRefreshHover);
}

void Tournament::ImgCloseList_Click(int index) {
    // The panel keeps its contents for the next showing.
    auto& f = links_.form;
    (index == 0 ? f.Pic_matchDetail : f.Pic_sortDetail).hide();
}

void Tournament::ImgUppage_Click(int index) {
    auto& f = links_.form;
    // An empty or non-numeric tag reads as page 0, so neither panel pages back from it.
    if (index == 0) {
        const int16_t page = tagNumber(f.Pic_matchDetail.tag);
        if (page > 1) showListPage(static_cast<int16_t>(page - 1));
        return;
    }
    const MatchRecord* record = sortedRecord();
    if (!record) return;
    const int16_t page = tagNumber(f.LblSortInfo[0].tag);
    // Page p - 1 starts at place (p - 2) x 10 + 1: from page 3 the drawing starts at place 11.
    if (page > 1) showSortPage(*record, static_cast<int16_t>((page - 2) * kPageRows + 1));
}

void Tournament::ImgDownpage_Click(int index) {
    auto& f = links_.form;
    // The page count is kept in LblShowPage's tag, member 0 for the match panel and 1 for the
    // ranking panel. From ranking page 3 the next page starts at place 31.
    if (index == 0) {
        const int16_t page = tagNumber(f.Pic_matchDetail.tag);
        if (page < tagNumber(f.LblShowPage[0].tag)) showListPage(static_cast<int16_t>(page + 1));
        return;
    }
    const MatchRecord* record = sortedRecord();
    if (!record) return;
    const int16_t page = tagNumber(f.LblSortInfo[0].tag);
    if (page < tagNumber(f.LblShowPage[1].tag))
        showSortPage(*record, static_cast<int16_t>(page * kPageRows + 1));
}

void Tournament::ImgCloseList_MouseMove(int index) {
    hover(links_.form.ImgCloseList[index], kCloseHover);
}

void Tournament::ImgUppage_MouseMove(int index) {
    // Index 0 loads the match panel's hover picture; any other index loads the ranking panel's.
    hover(links_.form.ImgUppage[index], kUpHover[index == 0 ? 0 : 1]);
}

void Tournament::ImgDownpage_MouseMove(int index) {
    hover(links_.form.ImgDownpage[index], kDownHover[index == 0 ? 0 : 1]);
}

}  // namespace tournament
