/*
 * Shared helpers for the table play tests. PlayTest opens a table, gives each view its seat mask,
 * resets the desk, wall and hand state, and reads sprite pictures and slot contents back. TurnTest
 * adds a logged-in own turn. It fills or lays out the own hand, feeds server frames through the
 * connection's decoder to the dispatcher, drains queued outgoing frames, and clicks or hovers over
 * Pic1. The hand helpers draw through Play::MoPai from the wall that open resets.
 */
#include "play_rig.h"

#include <QFileInfo>

#include "common/tiles.h"
#include "common/utils.h"
#include "support/mouse_events.h"

namespace playtest {

void PlayTest::SetUp() {
    RunningTableTest::SetUp();
    open(false);
}

void PlayTest::open(bool small) {
    openTable(small ? QSize(800, 600) : QSize(1280, 1024));
    // View v gets Pow2((4 - v) % 4): view 0 gets 1, view 1 gets 8, view 2 gets 4 and view 3 gets
    // 2.
    for (int v = 0; v < 4; ++v) seat(v).seat = static_cast<uint8_t>(common::Pow2((4 - v) % 4));
    setup().ClearDesk();
    setup().ResetWall();
    setup().ResetHandState();
}

int PlayTest::resOf(int i) {
    const QString s = sprite(i).pictureSource();
    // A source such as "res:223" yields 223; any other source yields 0.
    return s.startsWith("res:") ? s.mid(4).toInt() : 0;
}

std::vector<int> PlayTest::pictures(int v, int from, int n) {
    std::vector<int> out;
    for (int k = from; k < from + n; ++k) out.push_back(resOf(seat(v).mj.at(static_cast<size_t>(k)).ind));
    return out;
}

void PlayTest::dealSteps(int v, const std::vector<int16_t>& codes) {
    for (size_t i = 0; i < codes.size(); i += 4) {
        std::array<int16_t, 4> four{};
        // Codes keep their order in each step. A short last group is zero-padded, yet it is still
        // drawn as four tiles: six codes give {a,b,c,d} and then {e,f,0,0}.
        for (size_t j = 0; j < 4 && i + j < codes.size(); ++j) four[j] = codes[i + j];
        play().MoPai(mask(v), 4, four);
    }
}

void PlayTest::pending(int v, int16_t index, int16_t tile) {
    hand().LastDiscard = tile;
    hand().LastDiscarder = static_cast<uint8_t>(v);
    client->tableState().LastDiscardImg = index;
}

std::vector<QString> PlayTest::snapshot() {
    std::vector<QString> out;
    // Covers sprites 0 to 135, one string each, so comparing two snapshots compares every sprite's
    // place, size, picture and visibility at once.
    for (int i = 0; i <= 135; ++i) {
        const auto& s = sprite(i);
        out.push_back(QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                          .arg(i)
                          .arg(s.left())
                          .arg(s.top())
                          .arg(s.width())
                          .arg(s.height())
                          .arg(s.pictureSource())
                          .arg(s.visible()));
    }
    return out;
}

QString PlayTest::name(int i) {
    return platform::ui::indexedName("MJ_Image", i);
}

QStringList PlayTest::slotNames(int v, int from, int to) {
    QStringList out;
    // Counts up when from <= to and down otherwise, so (0, 16, 4) lists slots 16 down to 4.
    for (int k = from; from <= to ? k <= to : k >= to; from <= to ? ++k : --k)
        out << name(seat(v).mj.at(static_cast<size_t>(k)).ind);
    return out;
}

QStringList PlayTest::without(QStringList names, const QStringList& drop) {
    for (const auto& n : drop) names.removeAll(n);
    return names;
}

int PlayTest::lyingFace(int16_t tile, int v) {
    // Lying faces are numbered from 201 plus TileFace's offset for the tile and view.
    return 201 + common::TileFace(tile, v);
}

void TurnTest::SetUp() {
    PlayTest::SetUp();
    turnState();
}

void TurnTest::open(bool small) {
    PlayTest::open(small);
    turnState();
}

void TurnTest::turnState() {
    client->pumpState().LoggedIn = true;
    client->tableState().AnNiuPressed[2] = true;
    client->shared().rings.TunnelUp = true;
    hand().JingTile1 = 0x19;
    hand().WallHead = 0;
    auto& d = client->shared().Detail[0];
    d.voiceDialect = "27";
    d.voiceSpeaker = "10";
    d.sex = 1;
    d.voiceSet = 3;
}

void TurnTest::ownHand(const std::vector<int16_t>& held, int16_t drawn) {
    hand().WallHead = 0;
    size_t i = 0;
    // Whole groups of four go in as four-tile steps, and the rest go in one by one in the array's
    // last place: 13 tiles make three steps and one single.
    for (; i + 4 <= held.size(); i += 4) play().MoPai(mask(0), 4, {held[i], held[i + 1], held[i + 2], held[i + 3]});
    for (; i < held.size(); ++i) play().MoPai(mask(0), 1, {0, 0, 0, held[i]});
    play().ArrangeHand(0, seat(0).sum);
    // Cleared so that only the optional draw below sets the drawn sprite.
    hand().DrawnTileIndex = -1;
    if (drawn) play().MoPai(mask(0), 1, {0, 0, 0, drawn});
}

void TurnTest::layOwnHand(const std::vector<int16_t>& pengs, const std::vector<int16_t>& codes) {
    auto& c = seat(0);
    c.mj.fill({});
    // With one peng, its tiles fill slots 1 to 3, meldEnd is 6 and concealed tiles start at 7.
    // With none, they start at 4, as ownHand leaves them.
    c.meldEnd = static_cast<int16_t>(3 + 3 * pengs.size());
    c.first = static_cast<int16_t>(c.meldEnd + 1);
    c.sum = static_cast<int16_t>(codes.size());
    int16_t next = 0;
    // Sprites are handed out 0 onward in call order and placed at handX + k * 48, whatever the
    // slot holds.
    auto put = [&](size_t k, int16_t kind, int16_t code) {
        auto& slot = c.mj.at(k);
        slot = {kind, code, next};
        auto& s = sprite(next++);
        s.move(c.handX + static_cast<double>(k) * 48, c.handY, 48, 78);
        s.setVisible(true);
        s.setEnabled(true);
    };
    for (size_t m = 0; m < pengs.size(); ++m)
        for (size_t k = 0; k < 3; ++k) put(1 + 3 * m + k, state::TilePeng, pengs[m]);
    for (size_t k = 0; k < codes.size(); ++k) put(static_cast<size_t>(c.first) + k, state::TileConcealed, codes[k]);
}

void TurnTest::serverSends(const scenario::Frame& f) {
    client->connection().Winsock1_DataArrival(f);
    // A failed decode ends only this helper and skips the dispatch.
    ASSERT_TRUE(client->connection().DecodeFrame());
    client->dispatcher().DispatchMsg(client->shared().proto.Rinfo);
}

void TurnTest::ownPrompt(int offer) {
    serverSends(testsupport::CmdPrompt{.seat = 1, .seq = 0x11, .offer = offer, .ownSeconds = 15, .echo = 0x1234}.frame());
}

std::vector<scenario::Frame> TurnTest::queued() {
    std::vector<scenario::Frame> out;
    // Taking frames empties the queue, so the next call sees only newer frames.
    state::WireFrame f{};
    while (client->connection().TakeSendFrame(f)) out.push_back(f);
    return out;
}

void TurnTest::clickSprite(int i, int button) {
    testsupport::click(form().Pic1, sprite(i).rect().center(), button);
}

void TurnTest::hoverSprite(int i) {
    testsupport::hover(form().Pic1, sprite(i).rect().center());
}

void TurnTest::clickTable(int button) {
    // A point 2 pixels in from the top-right corner. The assert keeps the click from landing on a
    // control.
    const QPointF bare(form().Pic1.width() - 2, 2);
    ASSERT_EQ(form().Pic1.elementAt(bare), nullptr);
    testsupport::click(form().Pic1, bare, button);
}

std::vector<int16_t> TurnTest::ownCodes(int from, int n) {
    std::vector<int16_t> out;
    for (int k = from; k < from + n; ++k) out.push_back(seat(0).mj.at(static_cast<size_t>(k)).tile);
    return out;
}

bool TurnTest::anyButtonShown() {
    for (int k = 0; k <= 5; ++k)
        if (form().Operation[k].visible()) return true;
    return false;
}

void TurnTest::otherHand(int v, int16_t tile) {
    hand().WallHead = 0;
    // Twelve zero codes make three four-tile steps, and the single draw below brings the count to
    // 13.
    dealSteps(v, std::vector<int16_t>(12));
    play().MoPai(mask(v), 1, {});
    pending((v + 1) % 4, 100, tile);
}

void PlayTest::expectFailurePath() {
    EXPECT_TRUE(fakes.process->ended());
    EXPECT_TRUE(lobby->waitForMessages(1));
    EXPECT_EQ(restoreRequests(), 1u);
}

std::vector<QString> TurnTest::voices() {
    std::vector<QString> out;
    for (const auto& c : fakes.sound->callsOf("create")) {
        const QString name = QFileInfo(c.path).fileName();
        if (name.startsWith("v")) out.push_back(name);
    }
    // Clearing the recorded calls lets the next call see only newer clips.
    fakes.sound->clearCalls();
    return out;
}

}  // namespace playtest
