/*
 * Sets up a laid-out client for the tournament tests and gives them helpers. One helper pushes a
 * frame through receive, decode and dispatch, one drains the frames queued for sending, and one
 * prints the state a frame may change. SetUp must run before any helper: it restarts the fake
 * process and sets the own nickname alice, an open tunnel and the echo bytes 12 34 that outgoing
 * frames carry. observable gathers tournament, table, goods and form state into one text, so a
 * test can compare two calls to prove that a frame changed nothing.
 */
#include "match_rig.h"

#include <sstream>

namespace match_rig {

void MatchTest::SetUp() {
    ClientFixture::SetUp();
    startLaidOut();
    // The start-up stopped at the missing launch line; the frames here must not end it.
    fakes.process->restart();
    // alice is the nickname that ranking rows are matched against exactly when the own place is
    // looked up.
    client->shared().custom[0].name = QStringLiteral("alice");
    client->shared().rings.TunnelUp = true;
    // These two bytes show up as echo=1234 in the sign-up frame that the road test checks.
    client->shared().proto.EchoBytes = {0x12, 0x34};
}

void MatchTest::initPanels() {
    auto& t = tournament();
    t.initMatchDetailUI();
    t.initSortDetailUI();
    t.resetMatchDetailUI();
    t.resetSortDetailUI();
}

void MatchTest::feed(std::string_view frameText) {
    client->connection().Winsock1_DataArrival(testsupport::frame(frameText));
    // Fails the test when the appended bytes do not decode to a whole frame, so a malformed helper
    // frame never reaches the dispatcher.
    ASSERT_TRUE(client->connection().DecodeFrame());
    client->dispatcher().DispatchMsg(client->shared().proto.Rinfo);
}

std::vector<state::WireFrame> MatchTest::takeQueued() {
    std::vector<state::WireFrame> out;
    state::WireFrame f{};
    while (client->connection().TakeSendFrame(f)) out.push_back(f);
    return out;
}

std::vector<std::pair<int32_t, int32_t>> MatchTest::owned() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    const auto& mine = client->goods().MyGoods;
    for (size_t k = 1; k < mine.size(); ++k) out.emplace_back(mine[k].id, mine[k].count);
    return out;
}

void MatchTest::catalogue(int n) {
    auto& goods = client->goods();
    // Entry 0 is an empty placeholder, so the goods with id k sits at index k.
    goods.AllGoods.assign(1, {});
    for (int id = 1; id <= n; ++id) {
        items::GoodsInfo g;
        g.id = id;
        g.price = 100;
        g.na = QStringLiteral("物品%1").arg(id);
        goods.AllGoods.push_back(g);
    }
    // The count excludes the placeholder at entry 0.
    goods.AllGoodsNum = static_cast<int16_t>(n);
}

std::string MatchTest::observable() {
    std::ostringstream o;
    auto& t = tournament();
    auto& tab = table();
    auto& f = form();
    o << "server " << t.ServerTime << " lead " << t.MatchLeadTime << " req " << t.TimeReqTick.value_or(0) << " reply "
      << t.TimeReplyTick << " clock " << t.ClockTick << "\n";
    for (const auto& [id, count] : owned()) o << "goods " << id << "x" << count << "\n";
    o << "shown " << client->goodsWindow().ShowGoods.size() << "\n";
    for (const auto& d : client->shared().Detail) o << "money " << d.money << "\n";
    o << "pool " << tab.PrizePool << " " << tab.PoolAniOn << " " << tab.MyPrize << " " << tab.PrizeAniOn << " skip "
      << tab.ChipSkipOnce << " wealth " << client->shared().hand.WealthText.toStdString() << "\n";
    o << "bank " << f.Bank.visible() << f.Bank.enabled() << " smoke " << f.Lb_mysmoke.caption().toStdString()
      << " chip " << f.Txt_chip.Text().toStdString() << " lbwealth " << f.lbwealth.caption().toStdString() << "\n";
    for (int v = 0; v < 4; ++v)
        if (f.Cash.isLoaded(v)) o << "cash " << f.Cash[v].caption().toStdString() << "\n";
    // Prints all twelve prize labels, 0 to 11, on one line separated by commas.
    for (int i = 0; i <= 11; ++i) o << f.Lb_prize(i).caption().toStdString() << ",";
    o << "\n";
    for (const auto& line : testsupport::sysmsgLines(f)) o << "sys " << line.toStdString() << "\n";
    for (const auto& m : testsupport::marqueeQueue(f.moveWord1)) o << "marquee " << m.text.toStdString() << "\n";
    o << "queued " << client->shared().rings.sendWaiting() << "\n";
    return o.str();
}

}  // namespace match_rig
