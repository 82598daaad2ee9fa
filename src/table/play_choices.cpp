// The chi and kong choices: the client works out which of its concealed tiles complete
// the offered claim. A single candidate is claimed at once; several are shown as small
// standing tiles stacked upwards beside the operation buttons with a 5 s countdown, and
// a click on one claims it.

#include <array>

#include "common/picture_loaders.h"
#include "common/tiles.h"
#include "state/checked.h"
#include "table/play.h"
#include "table/tile_sizes.h"

namespace table {

namespace {

constexpr int kChoiceSeconds = 5;
// A choice picture is this part of the own standing tile, and each row above overlaps
// the one below it by the rest.
constexpr double kChoiceScale = 0.8;
// The kong pictures; the hand may give more candidates than there are pictures.
constexpr int kGangPictures = 5;
// The chi choice's tile sizes; the top seat's width is its own (37).
constexpr const ViewSizes& kChiChoiceTile = kWideTopStandingTile;

enum class KongKind { KaiGang, Gang, AnGang };

}  // namespace

void Play::Select_ChiPai(int16_t tile) {
    auto& s = links_.shared;
    auto& h = s.hand;
    auto& f = links_.form;
    const auto& c = s.custom[0];
    SetTileSizes(h, kChiChoiceTile, links_.table.ScaleX, links_.table.ScaleY);
    ArrangeHand(0, c.sum);

    // Ranks 1 to 9 of the offered tile's suit in the hand: how many, and the highest slot.
    const int suit = common::SuitOf(tile);
    const int rank = common::RankOf(tile);
    std::array<int, 9> count{};
    std::array<int16_t, 9> slotOf{};
    for (int i = c.first; i <= c.first + c.sum - 1; ++i) {
        const int16_t code = slot(0, i).tile;
        if (common::SuitOf(code) != suit) continue;
        ++state::at(count, common::RankOf(code) - 1);
        state::at(slotOf, common::RankOf(code) - 1) = static_cast<int16_t>(i);
    }
    auto present = [&](int r) { return state::at(count, r - 1) > 0; };
    int used = 0;
    auto add = [&](int lo, int hi) {
        if (!present(lo) || !present(hi)) return;
        state::at(h.ChiOptions, used++) = state::at(slotOf, lo - 1);
        state::at(h.ChiOptions, used++) = state::at(slotOf, hi - 1);
    };
    // Any two other winds with a wind, the two other dragons with a dragon.
    auto honours = [&](int from, int to) {
        for (int r = from; r <= to; ++r)
            for (int r2 = r + 1; r2 <= to; ++r2)
                if (r != rank && r2 != rank) add(r, r2);
    };
    if (suit == common::Honours) {
        if (rank >= 1 && rank <= 4) honours(1, 4);
        if (rank >= 5 && rank <= 7) honours(5, 7);
    } else {
        if (rank + 2 <= 9) add(rank + 1, rank + 2);
        if (rank - 2 >= 1) add(rank - 2, rank - 1);
        if (rank - 1 >= 1 && rank + 1 <= 9) add(rank - 1, rank + 1);
    }

    if (used == 0) {
        // No pair completes the chi: the prompt is answered with a pass, as 过 would.
        sendPassOnce();
        return;
    }
    if (used == 2) {
        f.Operation[BtnTing].setVisible(false);
        Send_ChiPai(h.ChiOptions[0], h.ChiOptions[1]);
        return;
    }
    for (int k = BtnChi; k <= BtnHu; ++k) f.Operation[k].setEnabled(false);
    for (int i = 0; i < used; ++i) {
        auto& pic = f.Chi[i];
        const int16_t code = slot(0, h.ChiOptions[static_cast<size_t>(i)]).tile;
        common::LoadResToControl(links_.ids.TilePicIds(common::OwnStandingFace(code)), QStringLiteral("GIF"), pic);
        pic.setHeight(kChoiceScale * h.TileH[0]);
        pic.setWidth(kChoiceScale * h.TileW[0]);
        pic.setTop(f.Operation[BtnTing].top() - (i / 2) * kChoiceScale * pic.height());
        pic.setLeft(f.Operation[BtnChi].left() + (i % 2) * pic.width());
        pic.setVisible(true);
        pic.zOrder(0);
        pic.setEnabled(true);
    }
    startCountdown(kChoiceSeconds);
}

void Play::Chi_Click(int index) {
    auto& h = links_.shared.hand;
    auto& f = links_.form;
    if (h.AnswerState == 3 || !links_.pump.LoggedIn) return;
    links_.table.CountdownOn = false;
    links_.table.CountdownStamp = links_.clock.tickCount();
    // Both pictures of a row name its pair.
    const int first = index - index % 2;
    const int16_t a = state::at(h.ChiOptions, first), b = state::at(h.ChiOptions, first + 1);
    h.ChiOptions[0] = a;
    h.ChiOptions[1] = b;
    Send_ChiPai(a, b);
    for (int i = 0; i <= 5; ++i) {
        f.Chi[i].setEnabled(false);
        f.Chi[i].setVisible(false);
    }
    f.Operation[BtnTing].setVisible(false);
}

void Play::Select_GangPai() {
    auto& s = links_.shared;
    auto& h = s.hand;
    auto& f = links_.form;
    const auto& c = s.custom[0];
    const int end = c.first + c.sum;  // the slot after the last concealed tile
    int count = 0;
    KongKind firstKind = KongKind::Gang;
    auto candidate = [&](int slotIndex, KongKind kind) {
        if (count == kGangPictures) return;
        if (count == 0) firstKind = kind;
        state::at(h.GangOptions, count) = static_cast<int16_t>(slotIndex);
        const int16_t code = slot(0, slotIndex).tile;
        common::LoadResToControl(links_.ids.TilePicIds(common::OwnStandingFace(code)), QStringLiteral("GIF"), f.Gang[count]);
        ++count;
    };

    if (h.OfferedGang & OpKaiGang) {
        // The fourth tile of a peng, and while an own peng was just made only of that one.
        for (int i = 1; i <= c.meldEnd - 5; i += 3) {
            const auto& meld = slot(0, i);
            if (meld.kind != state::TilePeng) continue;
            for (int j = c.first; j <= end - 1; ++j) {
                if (slot(0, j).tile != meld.tile) continue;
                if (h.OfferBits == 0 || (h.OfferBits == -1 && (meld.tile & 0xFF) == (h.OfferTile & 0xFF)))
                    candidate(j, KongKind::KaiGang);
                break;
            }
        }
    }
    if (h.OfferedGang & OpGang) {
        for (int i = c.first; i <= end - 3; ++i) {
            if (slot(0, i).tile == h.LastDiscard && slot(0, i + 2).tile == h.LastDiscard) {
                candidate(i, KongKind::Gang);
                break;
            }
        }
    }
    if (h.OfferedGang & OpAnGang) {
        for (int i = c.first; i <= end - 4; ++i) {
            const int16_t code = slot(0, i).tile;
            if (code == slot(0, i + 3).tile && code != h.DealPhase) candidate(i, KongKind::AnGang);
        }
    }

    if (count == 1) {
        const int16_t only = h.GangOptions[0];
        switch (firstKind) {
            case KongKind::KaiGang:
                Send_KaiGang(only);
                break;
            case KongKind::Gang:
                Send_GangPai(only);
                break;
            case KongKind::AnGang:
                Send_AnGang(only);
                break;
        }
        return;
    }
    for (int k = BtnTing; k <= BtnHu; ++k) f.Operation[k].setVisible(false);
    for (int n = 0; n < count; ++n) {
        auto& pic = f.Gang[n];
        pic.setHeight(h.TileH[0] * kChoiceScale);
        pic.setWidth(h.TileW[0] * kChoiceScale);
        pic.setTop(f.Operation[BtnTing].top() - n * pic.height() * kChoiceScale);
        pic.setLeft(f.Operation[BtnGang].left());
        pic.setVisible(true);
        pic.zOrder(0);
        pic.setEnabled(true);
    }
    startCountdown(kChoiceSeconds);
}

void Play::Gang_Click(int index) {
    auto& s = links_.shared;
    auto& h = s.hand;
    auto& f = links_.form;
    if (h.AnswerState == 3 || !links_.pump.LoggedIn) return;
    links_.table.CountdownOn = false;
    links_.table.CountdownStamp = links_.clock.tickCount();
    for (int n = 0; n <= 4; ++n) {
        f.Gang[n].setEnabled(false);
        f.Gang[n].setVisible(false);
    }
    hideOperationButtons();

    const int16_t c = state::at(h.GangOptions, index);
    const auto& own = s.custom[0];
    const int end = own.first + own.sum;
    const QString voice = QStringLiteral("03.wav");
    if (h.OfferedGang & OpKaiGang) {
        playVoice(0, voice);
        // A tile beside an equal one belongs to a kong of the hand, not to a peng.
        const int neighbour = c + 1 >= end ? c - 1 : c + 1;
        if (slot(0, c).tile != slot(0, neighbour).tile) {
            h.GangOptions[0] = c;
            Send_KaiGang(c);
            return;
        }
    }
    if (c + 3 < end && (h.OfferedGang & OpAnGang) && slot(0, c).tile == slot(0, c + 3).tile) {
        playVoice(0, voice);
        h.GangOptions[0] = c;
        Send_AnGang(c);
        return;
    }
    if (c + 2 < end && (h.OfferedGang & OpGang) && slot(0, c).tile == slot(0, c + 2).tile) {
        playVoice(0, voice);
        h.GangOptions[0] = c;
        Send_GangPai(c);
    }
}

}  // namespace table
