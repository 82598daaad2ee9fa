// Emoticons: the picker's sender (more than 1000 gold, one per 7 s) and the four cells
// over the seats that play them.

#include <cmath>

#include "chat/chat.h"

namespace chat {

namespace {

constexpr double kMinGold = 1000;
constexpr uint32_t kEmoticonGapMs = 7000;

struct Cell {
    double left, top;
};
// The cells of views 0..3 in pixels of the 1024 x 768 table, 65 x 65.
constexpr Cell kCells[4] = {{510, 441}, {197, 341}, {452, 165}, {752, 262}};
constexpr double kCellSize = 65;

}  // namespace

void Chat::placeEmoticonCells() {
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;
    for (int v = 0; v < 4; ++v) {
        auto& cell = links_.form.ucAni_BBQS(v);
        const Cell& c = kCells[v];
        cell.Move(c.left * sx, c.top * sy, kCellSize * sx, kCellSize * sy);
        cell.raise();
    }
}

void Chat::ucAni_DBQ_Click(int c) {
    auto& s = links_.shared;
    auto& t = links_.table;
    if (s.Detail[0].money <= kMinGold) {
        links_.sys.AddSysMsg(QStringLiteral("您的金币低于1000，不能发送表情!"));
        return;
    }
    // The gap as the unsigned difference of two tick readings never goes negative.
    const uint32_t now = links_.clock.tickCount();
    if (t.DBQ_click_time && now - *t.DBQ_click_time < kEmoticonGapMs) return;
    t.DBQ_click_time = now;
    const int n = 8 * (t.curpage[0] - 1) + c + 1;
    if (n < 1 || n > 18) return;

    auto& tw = links_.window;
    state::MsgRecord rec;
    rec.cmd = state::CmdChat;
    rec.seat = s.custom[0].seat;
    rec.Value[0] = ChatDBQ;
    rec.Value[1] = tw.ChatPrefix.isEmpty() ? 0 : tw.ChatToSeat;
    rec.Value[3] = static_cast<int16_t>(n);
    s.proto.ChatText = QString(QChar(0));
    tw.ChatPrefix.clear();

    auto& own = links_.form.ucAni_BBQS(0);
    const double sx = t.ScaleX, sy = t.ScaleY;
    own.Move(kCells[0].left * sx, kCells[0].top * sy, kCellSize * sx, kCellSize * sy);
    own.raise();
    own.SetAnimatedGIF({});
    own.hide();
    t.DBQS_flag = true;
    t.DBQS_Num = 0;

    links_.connection.SendMsg(rec);
    if (auto* picker = tw.windowIfLoaded(table_window::Side::frmBiaoqing)) picker->hide();
}

}  // namespace chat
