#pragma once
// A Client on fake services whose dispatcher sees recording neighbours, a fake lobby on
// the client's window bus, a socket the test connects by hand and the recording test
// plug-in. Frames go in as the pump hands them over: appended to the receive ring,
// decoded, dispatched.

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/dispatcher.h"
#include "support/client_fixture.h"
#include "support/fake_lobby.h"
#include "support/frames.h"
#include "support/hand_socket.h"
#include "support/test_plugin.h"

namespace dispatch_rig {

// A socket whose state the test sets; what is sent is kept.
using HandSocket = testsupport::HandSocket;

// Records the dispatcher's calls on its neighbours, in order, by name.
class RecordingNeighbours : public dispatch::TournamentCalls,
                            public dispatch::TournamentPanels,
                            public dispatch::AdPanel {
  public:
    void MsgDecode_47(state::WireFrame& f) override { record("MsgDecode_47", f); }
    void MsgDecode_Match(state::WireFrame& f) override { record("MsgDecode_Match", f); }
    void initMatchData() override { calls.push_back("initMatchData"); }
    void hideMatchPanels() override { calls.push_back("hideMatchPanels"); }
    void Navigate(const QString& url) override;
    void ZOrderFront() override { calls.push_back("ZOrderFront"); }
    void Show() override { calls.push_back("Show"); }

    size_t count(const std::string& name) const;

    std::vector<std::string> calls;
    std::vector<state::WireFrame> frames;  // of the decoder calls
    std::vector<QString> navigations;
    bool navigationFails = false;  // Navigate raises the run-time error

  private:
    void record(const char* name, const state::WireFrame& f) {
        calls.push_back(name);
        frames.push_back(f);
    }
};

class DispatchTest : public testsupport::ClientFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The dispatcher's neighbours for d: the recording doubles.
    dispatch::Neighbours doubles() { return {&hood, &hood, &hood}; }
    // Runs the plug-in at state 2 (the recording test plug-in) or sets state -1.
    void pluginRunning(bool on);
    // Appends f to the receive ring, decodes it and hands it to d, as the pump does.
    void feed(const scenario::Frame& f, dispatch::Dispatcher& d);
    void feed(const scenario::Frame& f) { feed(f, client->dispatcher()); }

    // The lobby's posts and sends (kind, message) in order.
    std::vector<std::pair<uint32_t, uint32_t>> lobbyLog() const;
    bool waitForLobby(size_t n) const;
    // The lines of Sysmsg(i).
    QStringList sysmsg(int i);
    void writeOperatorWeb(const QString& address);

    std::unique_ptr<testsupport::FakeLobby> lobby;
    RecordingNeighbours hood;
    dispatch::Neighbours clientHood;  // the Client's own wiring
    testsupport::RecordingPropPlugin* plugin = nullptr;
    HandSocket* socket = nullptr;
};

}  // namespace dispatch_rig
