/*
 * Builds the fixture the item tests share. SetUp lays out a client, names the own player "alice",
 * gives 1150 gold with 200 kept back for the table, and puts cigarettes at 200 in the catalogue
 * with none held. It then drains the frames queued during setup, so each test's takeQueued sees
 * only its own frames. takeQueued copies whole frames out of the send ring in send order, feed
 * pushes a frame through decoding and dispatch, and itemOp builds the frame a test expects the
 * items code to queue.
 */
#include "items_rig.h"

#include "support/frames.h"
#include "support/table_lines.h"

namespace items_rig {

void ItemsTest::SetUp() {
    ClientFixture::SetUp();
    startLaidOut();
    client->shared().custom[0].name = QStringLiteral("alice");
    setGold(1150);
    setSmoke(200, 0);
    takeQueued();
}

void ItemsTest::setSmoke(int32_t price, int32_t owned) {
    auto& goods = client->goods();
    // Entry 0 stays a blank, so catalogue entries start at 1 and AllGoodsNum counts without it: 1
    // with cigarettes, 0 without.
    goods.AllGoods.resize(1);
    if (price > 0) {
        items::GoodsInfo smoke;
        smoke.id = items::SmokeItemId;
        smoke.price = price;
        smoke.na = QStringLiteral("香烟");
        smoke.un = QStringLiteral("支");
        goods.AllGoods.push_back(smoke);
    }
    goods.AllGoodsNum = int16_t(goods.AllGoods.size() - 1);
    goods.MyGoods.assign(1, {});
    if (owned > 0) goods.MyGoods.push_back({items::SmokeItemId, owned, 1});
}

void ItemsTest::setGold(double money, double roomBase) {
    client->shared().Detail[0].money = money;
    client->shared().hand.RoomBase = roomBase;
}

std::vector<state::WireFrame> ItemsTest::takeQueued() {
    auto& r = client->shared().rings;
    std::vector<state::WireFrame> out;
    // Only whole frames are taken, and a shorter tail stays in the ring; reads wrap modulo
    // kRingSize.
    while (r.sendWaiting() >= state::kFrameSize) {
        state::WireFrame f{};
        for (int i = 0; i < state::kFrameSize; ++i) f[size_t(i)] = r.SendRing[size_t((r.SendRead + i) % state::kRingSize)];
        r.SendRead = (r.SendRead + state::kFrameSize) % state::kRingSize;
        // The echo bytes are the queue's, not the request's.
        f[260] = f[261] = 0;
        out.push_back(f);
    }
    return out;
}

QStringList ItemsTest::sysLines() {
    return testsupport::sysmsgLines(form());
}

void ItemsTest::feed(std::string_view frameText) {
    client->shared().rings.TunnelUp = true;
    client->connection().Winsock1_DataArrival(testsupport::frame(frameText));
    // ASSERT_TRUE returns from feed on failure, so a frame that fails to decode is never
    // dispatched.
    ASSERT_TRUE(client->connection().DecodeFrame());
    client->dispatcher().DispatchMsg(client->shared().proto.Rinfo);
}

state::WireFrame itemOp(uint8_t op, int32_t qty) {
    state::WireFrame f{};
    f[3] = 93;
    f[16] = op;
    f[17] = uint8_t(items::SmokeItemId);
    // For example, a qty of 12 gives bytes 0x0C, 0, 0, 0 at 21..24; a negative qty goes through
    // uint32_t, so -1 gives four 0xFF bytes.
    for (int k = 0; k < 4; ++k) f[size_t(21 + k)] = uint8_t(uint32_t(qty) >> (8 * k));
    return f;
}

}  // namespace items_rig
