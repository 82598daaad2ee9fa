// Claims: the turn prompt (6), a seat's operation (7), a seat's whole concealed hand sent
// at the end of a hand (10), and another seat's hidden tiles revealed four at a time with
// the tiles at the wall's ends (15).
//
// An own prompt lights the offered operation buttons, allows the discard when the hand
// calls for one, keeps the ready-hand tiles and starts the own countdown; an own hand
// without tiles and without a kong or win on offer answers by itself (a pass, then an
// empty discard unless peng is offered). Another seat's prompt starts that seat's
// countdown beside it. Any seat's operation closes an open own prompt before it is shown.

#include "common/picture_loaders.h"
#include "common/tiles.h"
#include "dispatch/dispatcher.h"
#include "platform/runtime_error.h"
#include "state/checked.h"

namespace dispatch {

namespace {

constexpr int kSeqByte = 7;
constexpr int kTingOfferByte = 16;  // 1: a ready-hand declaration is on offer
constexpr int kTingCountByte = 19;  // the number of ready-hand tiles from byte 20
constexpr int kTingTilesByte = 20;
constexpr int kOtherSecondsByte = 100;
constexpr int kOwnSecondsByte = 255;
// An operation's tile count, handed to its display.
constexpr int kActionCountByte = 17;
// The wall's ends in a reveal frame: the next two tiles of its back end, then the next
// three of its front; 0 for none.
constexpr int kTailTilesByte = 16;
using common::kWallSize;
// The own countdown when the frame's is below 2 seconds.
constexpr int kDefaultSeconds = 8;

// The button each offer bit lights (bit 1 lights none), lowest bit first.
constexpr std::array<int, 8> kOfferButton = {table::BtnPass, -1, table::BtnChi, table::BtnPeng,
                                             table::BtnGang, table::BtnGang, table::BtnGang, table::BtnHu};

}  // namespace

void Dispatcher::OnPrompt(state::MsgRecord& info) {
    auto& s = links_.shared;
    auto& h = s.hand;
    auto& t = links_.table;
    auto& f = links_.form;
    const auto& msg = s.proto.Msg;

    resetTurnDisplay();
    h.isMyClickMJ = 0;
    h.HuSent = false;

    const auto& own = s.custom[0];
    if ((info.seat & 0xF) == (own.seat & 0xF)) {
        s.proto.TurnSeq = state::frameByte(msg, kSeqByte);
        const int offer = info.Value[0] & 0xFF;
        h.SendPass = false;
        h.AnswerState = 0;
        h.Oper_Click.fill(0);
        auto light = [&](int k) {
            auto& op = f.Operation[k];
            op.setEnabled(true);
            common::LoadResToControl(links_.ids.ActPicIds(3 * k + 1), QStringLiteral("GIF"), op);
            state::at(h.Oper_Click, k) = 2;
        };
        for (int bit = 0; bit < 8; ++bit) {
            if (!(offer & (1 << bit)) || kOfferButton[static_cast<size_t>(bit)] < 0) continue;
            light(kOfferButton[static_cast<size_t>(bit)]);
            if (kOfferButton[static_cast<size_t>(bit)] == table::BtnGang) h.OfferedGang = info.Value[0];
        }
        if ((own.sum - 2) % 3 == 0) h.Click_MJ = true;
        if (state::frameByte(msg, kTingOfferByte) == 1) {
            light(table::BtnTing);
            const int n = state::frameByte(msg, kTingCountByte);
            // The tiles must lie within the frame.
            if (kTingTilesByte + n > state::kFrameSize)
                throw platform::RuntimeError(platform::RuntimeError::SubscriptOutOfRange, "ting tile count");
            h.TingTiles.assign(static_cast<size_t>(n) + 1, 0);
            for (int k = 0; k < n; ++k) h.TingTiles[static_cast<size_t>(k)] = state::frameByte(msg, kTingTilesByte + k);
        }

        const bool kongOrWin = h.Oper_Click[table::BtnGang] == 2 || h.Oper_Click[table::BtnHu] == 2;
        if (own.sum > 0 || (own.sum == 0 && kongOrWin)) {
            for (int k = 0; k <= 5; ++k) {
                f.Operation[k].setVisible(true);
                f.Operation[k].zOrder(0);
            }
            const bool pengOrKong = h.Oper_Click[table::BtnPeng] == 2 || h.Oper_Click[table::BtnGang] == 2;
            int seconds;
            if (!pengOrKong && h.TingShown) {
                seconds = 0;
            } else if (t.BossKey) {
                seconds = 1;
            } else {
                seconds = state::frameByte(msg, kOwnSecondsByte);
                if (seconds < 2) seconds = kDefaultSeconds;
            }
            t.SeatChangeD = true;
            startCountdownBeside(0, true, seconds);
        } else {
            // Nothing to show: the prompt answers itself.
            links_.play.resetOperationButtons(false);
            links_.play.sendPassOnce();
            if (h.Oper_Click[table::BtnPeng] == 0 && own.sum == 0) {
                h.FlowerCount[0] = state::add16(h.FlowerCount[0], 1);
                state::MsgRecord rec;
                rec.cmd = state::CmdDiscard;
                rec.seat = own.seat;
                links_.connection.SendMsg(rec);
            }
            h.Oper_Click[table::BtnPeng] = 0;
        }
    } else {
        const int v = viewOf(info.seat);
        info.seat = static_cast<uint8_t>(v);
        t.SeatChangeD = false;
        startCountdownBeside(v, false, t.BossKey ? 1 : state::frameByte(msg, kOtherSecondsByte));
    }
    // The ready-hand offer stays recorded while its button does not show.
    f.Operation[table::BtnTing].setVisible(false);
}

void Dispatcher::startCountdownBeside(int v, bool own, int seconds) {
    auto& f = links_.form;
    auto& t = links_.table;
    const double sx = t.ScaleX, sy = t.ScaleY;
    auto& clock = f.Time_Img;
    if (own) {
        clock.move(f.Imgwealth.left(), f.Imgwealth.top() + 200 * sy);
    } else if (v == 1) {
        clock.move(f.Host.left(), f.Host.top() + f.Host.height() + 20 * sy);
    } else if (v == 2) {
        clock.move(f.Tou[2].left() - 20 * sx, f.Host.top() - 40 * sy);
    } else if (v == 3) {
        clock.move(f.Pelko.left(), f.Pelko.top() + f.Pelko.height());
    }
    f.Number.move(clock.left() + 48 * sx, clock.top() + 5 * sy);
    links_.play.startCountdown(seconds);
}

void Dispatcher::OnHandRefresh(state::MsgRecord& info) {
    info.seat &= 0xF;
    links_.play.LoadSeatHand(info.seat);
}

void Dispatcher::OnAction(state::MsgRecord& info) {
    auto& h = links_.shared.hand;
    resetTurnDisplay();
    h.DrawnTileIndex = -1;
    h.isMyClickMJ = 0;
    std::array<int16_t, 3> tiles = {info.Value[1], info.Value[2], info.Value[3]};
    if (!links_.shared.launch.WatchMode) {
        // A copy: the display may change it, the frame stays as it came.
        int16_t count = state::frameByte(links_.shared.proto.Msg, kActionCountByte);
        links_.play.ShowTableAction(info.Value[0], info.seat, tiles, count);
    } else {
        links_.setup.ShowMeld(info.Value[0], info.seat, tiles);
    }
}

void Dispatcher::OnMeldLayout(state::MsgRecord& info) {
    auto& h = links_.shared.hand;
    info.seat &= 0xF;
    links_.play.RelayoutSeatMelds(info.seat, info.Value);
    // The wall's ends are recorded once a hand, by the first frame that names a tile.
    if (h.TailCount != 0) return;
    uint8_t count = 0;
    for (int i = 0; i <= 4; ++i) {
        const uint8_t tile = state::frameByte(links_.shared.proto.Msg, kTailTilesByte + i);
        state::at(h.TailTiles, i) = tile;
        if (tile != 0) ++count;
    }
    // The back end's next two positions: the stack's other tile, or the next stack's.
    h.TailPos[0] = h.WallTail;
    h.TailPos[1] = static_cast<int16_t>(h.WallTail % 2 == 0 ? (h.WallTail + 1) % kWallSize
                                                             : (h.WallTail - 3 + kWallSize) % kWallSize);
    // Each front tile keeps the position of its own byte, whichever bytes before it are 0;
    // an entry without a tile has no position.
    for (int i = 2; i <= 4; ++i)
        h.TailPos[static_cast<size_t>(i)] =
            h.TailTiles[static_cast<size_t>(i)] != 0 ? static_cast<int16_t>((h.WallHead + i - 2) % kWallSize) : -1;
    h.TailCount = count;
}

}  // namespace dispatch
