// Routing of every command, the echo bytes and the failure path.

#include <gtest/gtest.h>

#include <map>

#include "dispatch_rig.h"
#include "support/clock_driver.h"

using dispatch_rig::DispatchTest;
using testsupport::frame;
using testsupport::frameMatches;

namespace {

// Checks where each of the 256 command values is routed. The fixed command table maps to
// Dispatcher handlers, 47 and 72 to 99 go to tournament decoders, and the rest reach the plug-in's
// Rec_MSG only while it runs. The tests also check which frames update the echo bytes the
// heartbeat carries, and that a chat frame keeps its decoded seat. Handler failures must end the
// process after one SC_RESTORE with nothing sent, while a throwing plug-in call disables the
// plug-in but not the table.
constexpr uint32_t kPost = testsupport::FakeLobby::kPost;
using testsupport::kSend;

using dispatch::Dispatcher;

// The command table: the handler of each table command.
const std::map<int, std::pair<std::string, Dispatcher::Handler>> kHandlers = {
    {1, {"OnDraw", &Dispatcher::OnDraw}},
    {2, {"OnDiscard", &Dispatcher::OnDiscard}},
    {3, {"OnSeatDraw", &Dispatcher::OnSeatDraw}},
    {4, {"OnHandStart", &Dispatcher::OnHandStart}},
    {5, {"OnDrawExtra", &Dispatcher::OnDrawExtra}},
    {6, {"OnPrompt", &Dispatcher::OnPrompt}},
    {7, {"OnAction", &Dispatcher::OnAction}},
    {8, {"OnJingScore", &Dispatcher::OnJingScore}},
    {9, {"OnSettleRow", &Dispatcher::OnSettleRow}},
    {10, {"OnHandRefresh", &Dispatcher::OnHandRefresh}},
    {13, {"OnCountdownStart", &Dispatcher::OnCountdownStart}},
    {14, {"OnJingReveal", &Dispatcher::OnJingReveal}},
    {15, {"OnMeldLayout", &Dispatcher::OnMeldLayout}},
    {16, {"OnContinue", &Dispatcher::OnContinue}},
    {17, {"OnHandResult", &Dispatcher::OnHandResult}},
    {18, {"OnLogin", &Dispatcher::OnLogin}},
    {19, {"OnChat", &Dispatcher::OnChat}},
    {20, {"OnPlayerInfo", &Dispatcher::OnPlayerInfo}},
    {21, {"OnPlayerLeft", &Dispatcher::OnPlayerLeft}},
    {22, {"OnNotice", &Dispatcher::OnNotice}},
    {23, {"OnReady", &Dispatcher::OnReady}},
    {29, {"OnReconnectResult", &Dispatcher::OnReconnectResult}},
    {40, {"OnDeal", &Dispatcher::OnDeal}},
    {41, {"OnDealerWinds", &Dispatcher::OnDealerWinds}},
};

// Where a command without a table handler goes.
std::vector<std::string> expectedTargets(int cmd, bool pluginRuns) {
    // 47 is checked before the 72 to 99 range and before the plug-in, so it never reaches Rec_MSG.
    // With the plug-in off, any other command goes nowhere.
    if (cmd == 47) return {"MsgDecode_47"};
    if (cmd >= 72 && cmd <= 99) return {"MsgDecode_Match"};
    if (pluginRuns) return {"Rec_MSG"};
    return {};
}

// A frame of command cmd whose other bytes are not 0, so that a copy can be told apart.
scenario::Frame commandFrame(int cmd) {
    // Bytes 16 to 259 get i ^ cmd and byte 270 gets the command, so each command's frame is
    // distinct and any altered copy fails the equality checks.
    auto f = frame("cmd=" + std::to_string(cmd) + " seat=2 v=1,2,3,4 echo=5A5A");
    for (size_t i = 16; i < 260; ++i) f[i] = static_cast<uint8_t>(i ^ cmd);
    f[270] = static_cast<uint8_t>(cmd);
    return f;
}

}  // namespace

TEST_F(DispatchTest, EveryCommandReachesItsTargetWithAndWithoutThePlugIn) {
    // A table command runs its handler and goes nowhere else; no other command has one.
    for (int cmd = 0; cmd <= 255; ++cmd) {
        const auto it = kHandlers.find(cmd);
        // A command missing from kHandlers must have no handler at all.
        const Dispatcher::Handler want = it == kHandlers.end() ? nullptr : it->second.second;
        EXPECT_TRUE(Dispatcher::handlerOf(cmd) == want)
            << "cmd " << cmd << (it == kHandlers.end() ? " has a handler" : " is not " + it->second.first);
    }
    // Every other command reaches the tournament decoders or the plug-in.
    for (bool runs : {false, true}) {
        pluginRunning(runs);
        for (int cmd = 0; cmd <= 255; ++cmd) {
            if (kHandlers.count(cmd)) continue;
            SCOPED_TRACE("cmd " + std::to_string(cmd) +
                         (runs ? " plug-in at 2" : " plug-in at -1"));
            tournamentLog.calls.clear();
            tournamentLog.frames.clear();
            if (plugin) {
                plugin->calls.clear();
                plugin->frames.clear();
            }
            // Cleared before each frame; only command 46 with the plug-in running may set it.
            client->tableState().PropScoreCmd = false;
            bool scoreSetFirst = false;
            if (plugin)
                plugin->onRecMsg = [&] { scoreSetFirst = client->tableState().PropScoreCmd; };

            const auto f = commandFrame(cmd);
            feed(f);

            std::vector<std::string> got = tournamentLog.calls;
            if (runs)
                for (const auto& c : plugin->calls) got.push_back(c.name.toStdString());
            EXPECT_EQ(got, expectedTargets(cmd, runs));
            // The hand-overs pass the identical 272 bytes.
            for (const auto& copy : tournamentLog.frames) EXPECT_EQ(copy, f);
            if (runs) {
                for (const auto& copy : plugin->frames) EXPECT_EQ(copy, f);
            }
            EXPECT_EQ(client->tableState().PropScoreCmd, runs && cmd == 46);
            if (runs && cmd == 46) {
                EXPECT_TRUE(scoreSetFirst);
            }
            EXPECT_FALSE(fakes.process->ended());
        }
    }
}

// Byte 2 is set to 5, yet the frame still acts as command 18 and posts 0x303 to the lobby.
TEST_F(DispatchTest, CommandIsByteThreeAlone) {
    auto f = frame("cmd=18 v=0,0,0,1");
    f[2] = 5;
    // Taken as an accepted entry.
    feed(f);
    ASSERT_TRUE(waitForLobby(1));
    EXPECT_EQ(lobbyLog(), (std::vector<std::pair<uint32_t, uint32_t>>{{kPost, 0x303}}));
}

// The login verdict sets the echo to 1234. Frames with cmd 29, 71 and 85 leave it unchanged, while
// cmd 200 and 0 replace it. The heartbeat is cmd 24 and carries seat 0 until a seat is set.
TEST_F(DispatchTest, EchoBytesFollowEveryFrameButTheReconnectVerdictAnd71To99) {
    socket->st = platform::TcpSocket::StateConnected;
    auto& form = client->mainForm();
    feed(testsupport::loginVerdict(1, 0, 0, {}, 0x1234));
    const struct {
        const char* frame;
        const char* echo;
    } cases[] = {
        {nullptr, "1234"},
        {"cmd=29 v=0,0,0,1 echo=AAAA", "1234"},
        {"cmd=85 echo=BBBB", "1234"},
        {"cmd=71 echo=7171", "1234"},
        {"cmd=200 echo=CCDD", "CCDD"},
        {"cmd=0 echo=EEFF", "EEFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame ? c.frame : "login");
        if (c.frame) feed(frame(c.frame));
        // Runs exactly one keep-alive tick, so each case queues one heartbeat.
        ASSERT_EQ(testsupport::runTicks(*fakes.clock, form.TimerKeepAlive, 1), 1);
        state::WireFrame out{};
        ASSERT_TRUE(client->connection().TakeSendFrame(out));
        EXPECT_TRUE(frameMatches(std::string("cmd=24 seat=0 echo=") + c.echo, out));
    }
    // After a seat draw the heartbeat carries the own seat mask.
    client->shared().custom[0].seat = 4;
    ASSERT_EQ(testsupport::runTicks(*fakes.clock, form.TimerKeepAlive, 1), 1);
    state::WireFrame out{};
    ASSERT_TRUE(client->connection().TakeSendFrame(out));
    EXPECT_TRUE(frameMatches("cmd=24 seat=4 echo=EEFF", out));
}

// Decodes a chat frame for mask 8 while the own seat is 2 and dispatches it by hand. The seat in
// Rinfo stays as decoded, and the echo bytes 01 02 are taken.
TEST_F(DispatchTest, ChatFrameKeepsTheSeatTheDecoderLeft) {
    client->shared().custom[0].seat = 2;
    client->connection().Winsock1_DataArrival(frame("cmd=19 seat=8 echo=0102"));
    ASSERT_TRUE(client->connection().DecodeFrame());
    auto& rinfo = client->shared().proto.Rinfo;
    const uint8_t decoded = rinfo.seat;
    dispatcher().DispatchMsg(rinfo);
    EXPECT_EQ(rinfo.seat, decoded);
    EXPECT_EQ(client->shared().proto.EchoBytes, (std::array<uint8_t, 2>{1, 2}));
}

namespace {

// Handlers that fail part-way: a settlement amount beyond the 32-bit range, a jing score
// beyond it. Each frame is the own seat's (mask 1) with one byte set.
struct FailureCase {
    const char* name;
    const char* frame;
    // Offset of the frame byte overwritten with value to push the handler out of range.
    size_t byte;
    uint8_t value;
    // When false, the lobby window is unregistered and the lobby log is not checked.
    bool lobbyThere;
};

class FailurePath : public DispatchTest, public ::testing::WithParamInterface<FailureCase> {};

}  // namespace

TEST_P(FailurePath, RestoresTheLobbyAndEndsWithNothingElseDone) {
    const FailureCase& c = GetParam();
    socket->st = platform::TcpSocket::StateConnected;
    client->shared().custom[0].seat = 1;
    if (!c.lobbyThere) lobby->unregister();
    auto f = frame(c.frame);
    // Byte 23 is the top byte of the eight amount bytes starting at 16, so a 1 there gives 2^56,
    // far past the 32-bit range.
    f[c.byte] = c.value;
    feed(f);

    EXPECT_TRUE(fakes.process->ended());
    // The echo step ran before the handler.
    EXPECT_EQ(client->shared().proto.EchoBytes, (std::array<uint8_t, 2>{0x12, 0x34}));
    if (c.lobbyThere) {
        ASSERT_TRUE(waitForLobby(1));
        EXPECT_EQ(lobbyLog(),
                  (std::vector<std::pair<uint32_t, uint32_t>>{{kSend, platform::SC_RESTORE}}));
    }
    // Nothing was queued or sent; the pump stops at the ended process.
    client->pump().TimerBong_Timer();
    state::WireFrame out{};
    EXPECT_FALSE(client->connection().TakeSendFrame(out));
    EXPECT_TRUE(socket->sent.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, FailurePath,
    ::testing::Values(FailureCase{"SettlementAmountOverflows", "cmd=9 seat=1 echo=1234", 23, 1, true},
                      FailureCase{"JingScoreBeyondRange", "cmd=8 seat=1 echo=1234", 25, 0x80, true},
                      FailureCase{"NoLobbyWindow", "cmd=9 seat=1 echo=1234", 23, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A Rec_MSG that throws error 438 sets Prop_GameDllState to -1. The next frame, 45, is not passed
// to the plug-in, and nothing goes to the lobby.
TEST_F(DispatchTest, FailingPlugInCallMarksThePluginUnusableAndTheTableGoesOn) {
    pluginRunning(true);
    plugin->onRecMsg = [] { throw platform::RuntimeError(438, "no such method"); };
    feed(frame("cmd=44 echo=0001"));
    EXPECT_FALSE(fakes.process->ended());
    EXPECT_EQ(client->prop().Prop_GameDllState, -1);
    feed(frame("cmd=45 echo=0002"));
    EXPECT_EQ(plugin->calls.size(), 1u) << "no call after the failure";
    EXPECT_TRUE(lobbyLog().empty());
}
