#pragma once
// A Client on fake services whose tournament decoders are recorded, a fake lobby on
// the client's window bus, a socket the test connects by hand and the recording test
// plug-in. Frames go in as the pump hands them over: appended to the receive ring,
// decoded, dispatched.

#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/dispatcher.h"
#include "items/prop_dll.h"
#include "scenario/scenario.h"
#include "support/client_fixture.h"
#include "support/fake_lobby.h"
#include "support/frames.h"
#include "support/hand_socket.h"
#include "support/test_plugin.h"

namespace dispatch_rig {

// A scenario of the table-server's demo (a file name under tools/table-server/scenarios),
// parsed; one that cannot be read or parsed fails the test and comes back empty.
scenario::Scenario demoScenario(const char* file);

// A socket whose state the test sets; what is sent is kept.
using HandSocket = testsupport::HandSocket;

// The dispatcher's calls on the tournament module (through RecordingTournament), in
// order, by name.
class TournamentLog {
  public:
    size_t count(const std::string& name) const;

    std::vector<std::string> calls;
    std::vector<state::WireFrame> frames;  // of the decoder calls

    void record(const char* name, const state::WireFrame& f) {
        calls.push_back(name);
        frames.push_back(f);
    }
};

// The Client's tournament module as the dispatcher reaches it, with its decoders and
// reset recorded instead of run; its panels are hidden as the module hides them.
class RecordingTournament : public tournament::MatchFrames {
  public:
    RecordingTournament(tournament::Tournament& module, TournamentLog& log) : module_(module), log_(log) {}
    void MsgDecode_47(state::WireFrame& f) override { log_.record("MsgDecode_47", f); }
    void MsgDecode_Match(state::WireFrame& f) override { log_.record("MsgDecode_Match", f); }
    void initMatchData() override { log_.calls.push_back("initMatchData"); }
    void hideMatchPanels() override { module_.hideMatchPanels(); }

  private:
    tournament::Tournament& module_;
    TournamentLog& log_;
};

class DispatchTest : public testsupport::ClientFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the plug-in at state 2 (the recording test plug-in) or sets state -1.
    void pluginRunning(bool on);
    // Appends f to the receive ring, decodes it and hands it to d, as the pump does.
    void feed(const scenario::Frame& f, dispatch::Dispatcher& d);
    void feed(const scenario::Frame& f) { feed(f, dispatcher()); }
    // The dispatcher the frames go to: built as the Client's, with the tournament's
    // decoders recorded and, where a test records them, the plug-in's start and shut-down.
    dispatch::Dispatcher& dispatcher() { return *dispatcher_; }
    void buildDispatcher(items::PropDll* propDll = nullptr);

    // The lobby's posts and sends (kind, message) in order.
    std::vector<std::pair<uint32_t, uint32_t>> lobbyLog() const;
    bool waitForLobby(size_t n) const;
    // The lines of Sysmsg(i).
    QStringList sysmsg(int i);
    void writeOperatorWeb(const QString& address);

    std::unique_ptr<testsupport::FakeLobby> lobby;
    TournamentLog tournamentLog;
    std::unique_ptr<RecordingTournament> tournamentCalls;
    std::unique_ptr<dispatch::Dispatcher> dispatcher_;
    testsupport::RecordingPropPlugin* plugin = nullptr;
    HandSocket* socket = nullptr;
};

// Records the dispatcher's calls of the plug-in's start, per-hand reset and shut-down, with
// the plug-in's state at the moment of each call.
class RecordingPropDll : public items::PropDll {
  public:
    explicit RecordingPropDll(platform::PropHost& prop) : prop_(prop) {}
    struct Call {
        std::string name;
        int code = 0;
        int stateAtCall = 0;
        bool operator==(const Call&) const = default;
    };
    void LoadPropDll() override { calls.push_back({"LoadPropDll", 0, prop_.Prop_GameDllState}); }
    void ExitPropDll(int16_t code) override {
        calls.push_back({"ExitPropDll", code, prop_.Prop_GameDllState});
        if (onExit) onExit();
    }
    void PropNewHand() override { calls.push_back({"PropNewHand", 0, prop_.Prop_GameDllState}); }
    size_t count(const std::string& name) const {
        return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                                 [&](const Call& c) { return c.name == name; }));
    }
    std::vector<Call> calls;
    // Runs inside each ExitPropDll call.
    std::function<void()> onExit;

  private:
    platform::PropHost& prop_;
};

// A dispatch test on a laid-out table (full size unless a test lays it out again),
// whose plug-in start and shut-down are recorded.
class TableDispatchTest : public DispatchTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Lays a fresh client's table out at full size or on the small layout.
    void layOut(bool small);
    // The dispatcher's plug-in start and shut-down go to the table's own control again,
    // so that they reach the recording plug-in.
    void realPropControl() { buildDispatcher(); }

    table_window::MainForm& form() { return client->mainForm(); }
    state::Shared& shared() { return client->shared(); }
    state::TableState& table() { return client->tableState(); }
    state::PlayerDetail& detail(int v) { return shared().Detail.at(static_cast<size_t>(v)); }
    state::SeatRecord& seat(int v) { return shared().custom.at(static_cast<size_t>(v)); }
    // The message boxes asked so far, each as "title: text".
    std::vector<QString> boxes() const {
        std::vector<QString> out;
        for (const auto& r : fakes.prompter->asked) out.push_back(r.title + ": " + r.text);
        return out;
    }

    // A player with a name tag, nickname, account name, gold and a face code.
    static testsupport::CmdPlayerInfo player(int seat, const std::string& account,
                                             const QString& tag, const QString& nickname);
    // The own frame (seat 15, account "me") and three players of seat 0 ("ann", "bob",
    // "cy"), in that order.
    void gather();
    // Four seat-draw frames, seats 1, 2, 4 and 8 drawn by the names given.
    void seatDraw(const std::array<std::string, 4>& names);
    // The seat masks of the four views as the seat draw leaves them for the own seat `own`.
    void seatsAround(uint8_t own);
    // A hand the own seat deals: dealer and winds with the hand's QX tile and the tile
    // turned up after the deal, then the hand start with dice 3, 4, 2, 5 (WallHead 96,
    // WallTail 94). The lobby's hand-start message is awaited and then forgotten.
    void openHand(int qxTile, int wallTile);
    // The four frames of a deal, in order.
    void deal(const std::array<scenario::Frame, 4>& frames);
    // A hand the own seat deals as mask 1 (views 1, 2, 3 are masks 8, 4, 2), with the QX
    // tile &H27 and the wall tile &H45, on a connected socket.
    void openOwnHand();
    // The frames queued for the server since the last call, taken out.
    std::vector<scenario::Frame> queued();

    std::unique_ptr<RecordingPropDll> propDll;
};

// A hand opened by the own seat (mask 1), logged in.
class OwnHandTest : public TableDispatchTest {
  protected:
    void SetUp() override;
    // Thirteen tiles dealt to the seat with mask m (the own ones 1 万 .. 9 万, 1 .. 4 条).
    void dealTo(int m);
    // The resource number of an image's picture, 0 without one.
    static int picture(const platform::ui::Image& i);
    const platform::ui::Image& sprite(int i) { return form().MJ_Image[i]; }
};

}  // namespace dispatch_rig
