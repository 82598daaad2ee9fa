// The desk clearing and the per-hand reset, which prepare a hand together with the wall
// layout. The clearing empties every tile sprite and tile code, the per-hand tables of the
// play code and the ready-hand state, hides the jing displays and the last hand's effect
// pictures, and puts every voice back to the local dialect; the reset returns the seat
// records and the per-hand variables to their start, leaving the seats' identities, their
// table positions and (until the next clearing) their tile codes.

#include "table/table_setup.h"

namespace table {

void TableSetup::ClearDesk() {
    auto& f = links_.form;
    auto& t = links_.table;
    auto& h = links_.shared.hand;
    const double sx = t.ScaleX, sy = t.ScaleY;

    t.LastDiscardImg = -1;
    t.BlinkTileIndex = -1;

    setLyingTileSizes();

    for (int i = 0; i <= 135; ++i) {
        f.MJ_Image[i].setVisible(false);
        f.MJ_Image[i].clearPicture();
    }

    for (auto& seat : links_.shared.custom)
        for (auto& slot : seat.mj) slot.tile = 0;

    for (int i = 0; i <= 5; ++i) {
        f.Operation[i].setEnabled(false);
        f.Operation[i].setVisible(false);
    }

    for (auto& row : h.SeatTiles) row.fill(0);
    h.SeatMeldCount.fill(0);
    h.KoupaiShown = false;
    h.PerHand16c.fill(0);
    h.PerHand16d.fill(0);
    h.OwnMeldCount = 0;
    h.PerHandInt3 = 0;
    links_.shared.proto.SeatNames.fill(QString());

    // Ready-hand marks: the left one's place depends on the layout.
    f.imgTing[1].move((sx < 1 ? 70 : 95) * sx, 300 * sy);
    f.imgTing[2].move(460 * sx, 175 * sy);
    f.imgTing[3].move(770 * sx, 300 * sy);
    f.imgTing[0].move(440 * sx, 550 * sy);
    for (int v = 0; v <= 3; ++v) f.imgTing[v].setVisible(false);

    for (auto& d : links_.shared.Detail) d.voiceDialect = QStringLiteral("27");
    links_.sound.VoiceDir = links_.sound.LocalVoiceDir();

    f.QX_Image.setVisible(false);

    // In watching mode the dealer's wind stays.
    if (!links_.shared.launch.WatchMode) f.Zhuang.setCaption({});

    h.TingTiles.assign(1, 0);
    h.TingTiles2.assign(1, 0);
    links_.shared.proto.g_readyTing = 0;

    for (int i = 0; i <= 135; ++i) f.MJ_Image[i].setEnabled(true);

    f.hideJingTiles();
    links_.play.ClearJingTiles();

    for (int i = 0; i <= 3; ++i) {
        f.img_bawang[i].setVisible(false);
        f.img_chongguan[i].setVisible(false);
    }

    h.JingTile1 = h.JingTile2 = h.JingTile3 = h.JingTile4 = 0;
    h.HuSent = false;
}

void TableSetup::ResetHandState() {
    auto& h = links_.shared.hand;
    for (int v = 0; v < 4; ++v) {
        auto& seat = links_.shared.custom[static_cast<size_t>(v)];
        seat.score = 0;
        seat.zhuang = false;
        for (auto& slot : seat.mj) {
            slot.kind = state::TileEmpty;
            slot.ind = -1;
        }
        seat.first = 4;
        seat.sum = 0;
        seat.chiPick = 0;
        seat.zhongCount = 0;
        seat.dealPhaseCount = 0;
        seat.meldEnd = v == 0 ? 3 : 4;
        // Only element 16 of each settlement row; the next hand's rows overwrite the rest.
        h.SettleData[static_cast<size_t>(v)][16] = 0;
        h.SeatTotal[static_cast<size_t>(v)] = 0;
        links_.shared.proto.SeatNames[static_cast<size_t>(v)].clear();
    }
    h.DealPhase = -1;
    h.DrawFromHead = true;
    h.Click_MJ = false;
    h.NameCount = 0;
    h.handSnapshot.clear();
    h.RiverTiles.fill(0);
    h.MeldKind = 0;
    for (auto& row : h.SeatOpCount) row.fill(0);
    h.WinSeat = -1;
    h.HandStateCount = 0;
    links_.table.InGame = false;
    if (links_.HideJadeTask) links_.HideJadeTask();
}

}  // namespace table
