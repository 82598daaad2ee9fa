// The seat draw (command 3) and the watching client's seat arrangement from the first
// four player-information frames.

#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "connection/launch_line.h"
#include "dispatch_rig.h"
#include "support/clock_driver.h"

using dispatch_rig::TableDispatchTest;
using testsupport::CmdSeatDraw;

namespace {

// Fixture whose helpers read all four views' seat masks and names into arrays, so that one
// EXPECT_EQ checks every view at once.
class SeatDraw : public TableDispatchTest {
  protected:
    std::array<uint8_t, 4> seats() {
        std::array<uint8_t, 4> out{};
        // View v's seat mask as the rig's seat(v) holds it, for v from 0 to 3.
        for (int v = 0; v < 4; ++v) out[static_cast<size_t>(v)] = seat(v).seat;
        return out;
    }
    std::array<QString, 4> names() {
        std::array<QString, 4> out;
        for (int v = 0; v < 4; ++v) out[static_cast<size_t>(v)] = seat(v).name;
        return out;
    }
};

// Each case starts with views 0..3 at seats 1, 2, 4 and 8 named me, x, y, z, then feeds one
// seat-draw frame per drawn name with seat mask 1 << s. With own name at seat 4, the views get
// seats 4, 2, 1, 8: the own seat first, then halving and wrapping round. When the own name comes
// twice, the later frame (seat 8) wins. With no own name, the seeded seats and names are kept.
// With only three frames, nothing is arranged and the button stays unlatched.
TEST_F(SeatDraw, TheOwnNamesSeatGivesEveryViewItsSeat) {
    const struct {
        const char* name;
        std::vector<std::string> drawn;  // by seat 0..3; fewer than four: fewer frames
        std::array<uint8_t, 4> seats;
        std::array<QString, 4> names;
        // True when the fourth frame arrives; the second button then latches and NameCount is back
        // to 0.
        bool latched;
    } cases[] = {
        {"own name at seat 2", {"ann", "bob", "me", "cy"}, {4, 2, 1, 8}, {"me", "bob", "ann", "cy"}, true},
        {"own name at seats 1 and 3", {"ann", "me", "bob", "me"}, {8, 4, 2, 1}, {"me", "bob", "me", "ann"}, true},
        {"only three frames", {"ann", "bob", "me"}, {1, 2, 4, 8}, {"me", "x", "y", "z"}, false},
        {"no own name", {"ann", "bob", "cy", "dee"}, {1, 2, 4, 8}, {"me", "x", "y", "z"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // layOut(false) resets the table, so no case sees the state of the case before it.
        layOut(false);
        auto& f = form();
        auto& t = table();
        // Kept to show that without a fourth frame the button keeps whatever picture it had.
        const QString buttonBefore = f.AnNiu[2].pictureSource();
        // Cleared so that a latch left by an earlier case cannot make this case pass.
        t.AnNiuPressed[2] = false;
        const std::array<QString, 4> earlier = {"me", "x", "y", "z"};
        // Distinct masks and names make any rearrangement, or the lack of one, visible in the
        // final arrays.
        for (int v = 0; v < 4; ++v) {
            seat(v).seat = static_cast<uint8_t>(1 << v);
            seat(v).name = earlier[static_cast<size_t>(v)];
        }
        for (size_t s = 0; s < c.drawn.size(); ++s) {
            // Set just before its frame, so the loop below proves that this very frame hid the
            // mark and cleared the flag.
            f.OK[static_cast<int>(s)].setVisible(true);
            seat(static_cast<int>(s)).zhuang = true;
            feed(CmdSeatDraw(1 << s, c.drawn[s]));
            // Every frame hides the ready marks and clears the dealer flags.
            for (int v = 0; v < 4; ++v) {
                EXPECT_FALSE(f.OK[v].visible());
                EXPECT_FALSE(seat(v).zhuang);
            }
        }
        EXPECT_EQ(seats(), c.seats);
        EXPECT_EQ(names(), c.names);
        // Three frames leave the count at 3; a fourth frame completes the draw and resets it to 0.
        EXPECT_EQ(shared().hand.NameCount, c.latched ? 0 : 3);
        EXPECT_TRUE(shared().hand.SeatsArranged);
        EXPECT_TRUE(t.BuyDeferred && t.SeatBubbleOn);
        EXPECT_EQ(t.AnNiuPressed[2], c.latched);
        // res:107 is the latched picture; the three-frame case must still show the picture
        // recorded before the frames.
        EXPECT_EQ(f.AnNiu[2].pictureSource(), c.latched ? QStringLiteral("res:107") : buttonBefore);
    }
}

// After a complete draw that latches button 2, a connected and logged-in client sends no frame on
// a click and shows no ready mark for view 0.
TEST_F(SeatDraw, TheLatchedButtonIgnoresClicks) {
    seatDraw({"ann", "bob", "me", "cy"});
    // Connected and logged in, so that only the latch can stop the click from sending.
    socket->st = platform::TcpSocket::StateConnected;
    client->pumpState().LoggedIn = true;
    client->tableWindow().AnNiu_Click(2);
    state::WireFrame out{};
    EXPECT_FALSE(client->connection().TakeSendFrame(out));
    EXPECT_FALSE(form().OK[0].visible());
}

// Runs the same frame once while playing and once while watching, each after a login verdict that
// enables the keep-alive timer.
TEST_F(SeatDraw, TheHeartbeatStopsAtTheTableButNotWhileWatching) {
    for (bool watching : {false, true}) {
        SCOPED_TRACE(watching ? "watching" : "playing");
        layOut(false);
        shared().launch.WatchMode = watching;
        socket->st = platform::TcpSocket::StateConnected;
        feed(testsupport::loginVerdict(1));
        auto& beat = form().TimerKeepAlive;
        ASSERT_TRUE(beat.enabled());
        // Both flags are set first, so that the seat-draw frame's effect on them can be seen.
        table().ElapsedCheckOn = true;
        table().SeatChangeB = true;

        feed(CmdSeatDraw(1, "ann"));
        EXPECT_FALSE(table().SeatChangeB);
        // While playing, the seat draw stops both the timer and the elapsed check; while watching,
        // both keep running.
        EXPECT_EQ(beat.enabled(), watching);
        EXPECT_EQ(table().ElapsedCheckOn, watching);
        // Twelve seconds on the fake clock yields a keep-alive frame only if the timer survived;
        // byte 3 of the frame holds its command.
        fakes.clock->advance(12000);
        state::WireFrame out{};
        EXPECT_EQ(client->connection().TakeSendFrame(out), watching);
        if (watching) {
            EXPECT_EQ(out[3], state::CmdKeepAlive);
        }
    }
}

TEST_F(SeatDraw, ThePlugInForgetsTheOtherSeatsOnlyWhileItRuns) {
    // Plug-in states 2, 0 and -1: only a positive state gets a ClearUser call for each of views 1
    // to 3, and 0 or -1 gets no call at all.
    for (int state : {2, 0, -1}) {
        SCOPED_TRACE(state);
        layOut(false);
        pluginRunning(true);
        client->prop().Prop_GameDllState = static_cast<int16_t>(state);
        seatDraw({"ann", "bob", "me", "cy"});
        std::vector<testsupport::RecordingPropPlugin::Call> expected;
        if (state > 0)
            for (int k = 1; k <= 3; ++k) expected.push_back({"ClearUser", 0, false, true, k});
        EXPECT_EQ(plugin->calls, expected);
    }
}

// ---- Watching mode ----

class Watching : public TableDispatchTest {
  protected:
    // Every Watching test starts with a watching launch line whose watched user id is 4242.
    void SetUp() override {
        TableDispatchTest::SetUp();
        watchUserId(QStringLiteral("4242"));
    }

    // The watching launch line: five fields and the watched user id after them.
    void watchUserId(const QString& id) {
        const auto launch = connection::ReadLaunchLine("w$t$127.0.0.1$9$Room$" + id);
        // An ASSERT in this void helper ends only the helper, so callers go on even after a
        // failure here.
        ASSERT_EQ(launch.kind, connection::LaunchResult::Kind::Ok);
        connection::ApplyLaunch(launch, shared());
        shared().launch.LobbyCaption = QStringLiteral("Pelko山庄");
        ASSERT_TRUE(shared().launch.WatchMode);
    }

    // One string serves as account, name and nickname, so the captions below repeat it.
    testsupport::CmdPlayerInfo watched(int mask, const std::string& account, uint64_t userId) {
        auto p = player(mask, account, QString::fromStdString(account), QString::fromStdString(account));
        p.userId = userId;
        return p;
    }

    // What the table shows: each visible element with its caption or picture.
    QStringList screen() {
        QStringList out;
        for (const auto* e : form().Pic1.elements()) {
            if (!e->visible()) continue;
            QString line = e->name();
            if (const auto* l = dynamic_cast<const platform::ui::Label*>(e)) line += " " + l->caption();
            line += " " + e->pictureSource();
            out << line;
        }
        return out;
    }

    // Feeds four frames with the players of the given masks; the watched one is `at`.
    void fourFrames(std::array<int, 4> masks, size_t at, uint64_t watchedId = 4242) {
        for (size_t i = 0; i < 4; ++i) {
            // The account is p followed by the seat mask, so a test can recover the seat from the
            // account (see account.mid(1)).
            const std::string account = "p" + std::to_string(masks[i]);
            // Each player other than the watched one gets id 1000 + i, which never equals the
            // watched id.
            feed(watched(masks[i], account, i == at ? watchedId : 1000 + i).frame());
        }
    }
};

TEST_F(Watching, TheFirstThreeFramesChangeNothingOnTheScreen) {
    const QStringList before = screen();
    const auto records = shared().Detail;
    // Three frames for seats 4, 1 and 8, with the watched id at seat 1.
    for (int mask : {4, 1, 8}) feed(watched(mask, "p", mask == 1 ? 4242 : 7).frame());
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(shared().Detail[1].username, records[1].username);
    // The third frame is stored with byte 3 equal to 20, while the fourth slot is still all zero.
    EXPECT_EQ(shared().proto.WatchFrames[2][3], 20);
    EXPECT_EQ(shared().proto.WatchFrames[3][3], 0);
}

// Views follow the watched seat with the same halving order as the seat draw: watched seat 1 gives
// 1, 8, 4, 2, and watched seat 8 gives 8, 4, 2, 1.
TEST_F(Watching, TheFourthFramePlacesThePlayersAroundTheWatchedOne) {
    const struct {
        const char* name;
        std::array<int, 4> masks;
        size_t watchedAt;
        std::array<QString, 4> accounts;  // by view
    } cases[] = {
        {"watched seat 1", {4, 1, 8, 2}, 1, {"p1", "p8", "p4", "p2"}},
        {"watched seat 8", {1, 2, 8, 4}, 2, {"p8", "p4", "p2", "p1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(false);
        watchUserId(QStringLiteral("4242"));
        fourFrames(c.masks, c.watchedAt);
        for (int v = 0; v < 4; ++v) {
            SCOPED_TRACE(v);
            const QString& account = c.accounts[static_cast<size_t>(v)];
            EXPECT_EQ(seat(v).name, account);
            // The seat mask recovered from the account's digits, e.g. p8 gives 8.
            EXPECT_EQ(seat(v).seat, account.mid(1).toInt());
            EXPECT_EQ(detail(v).uid, account);
            // Caption format "[account] nickname"; here both are the account.
            EXPECT_EQ(form().Nid[v].caption(), "[" + account + "] " + account);
            EXPECT_EQ(form().Tou[v].pictureSource(), "res:192");
        }
        // View 0's detail always carries the watched user id, whichever frame position it came in.
        EXPECT_EQ(detail(0).userId, 4242);
    }
}

TEST_F(Watching, TheDealerStartsTheWall) {
    auto& h = shared().hand;
    // The dealer is seat 1, the watched seat, so view 0 takes the dealer flag.
    h.DealerSeatMask = 1;
    h.DealerDice = {6, 5};
    fourFrames({4, 1, 8, 2}, 1);
    EXPECT_TRUE(seat(0).zhuang);
    // Dice 6 and 5 give head 124 and tail 122; the tail is two below the head in both runs.
    EXPECT_EQ(h.WallHead, 124);
    EXPECT_EQ(h.WallTail, 122);
    // Dice outside 1-6 that would give a negative remainder still give a place on the
    // wall: (13 - 16) mod 4 is taken as 1, not -3.
    layOut(false);
    watchUserId(QStringLiteral("4242"));
    shared().hand.DealerSeatMask = 1;
    shared().hand.DealerDice = {16, 0};
    fourFrames({4, 1, 8, 2}, 1);
    EXPECT_EQ(shared().hand.WallHead, 66);
    EXPECT_EQ(shared().hand.WallTail, 64);
}

// A fifth frame for seat 2 leaves the four stored frames untouched but rewrites view 3's caption
// with the new nickname, and the process goes on.
TEST_F(Watching, AFifthFrameIsNotKeptButShown) {
    fourFrames({4, 1, 8, 2}, 1);
    const auto kept = shared().proto.WatchFrames;
    auto p = watched(2, "p2", 1003);
    p.nickname = QStringLiteral("新");
    feed(p.frame());
    EXPECT_EQ(shared().proto.WatchFrames, kept);
    EXPECT_EQ(form().Nid[3].caption(), QStringLiteral("[p2] 新"));
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(Watching, UserIdsBeyondADoubleAreComparedExactly) {
    // 2^53 + 1 has no exact double, so comparing through a double would also match id - 1.
    const uint64_t id = (uint64_t{1} << 53) + 1;
    for (uint64_t inFrame : {id, id - 1}) {
        SCOPED_TRACE(inFrame);
        layOut(false);
        watchUserId(QStringLiteral("9007199254740993"));
        fourFrames({4, 1, 8, 2}, 1, inFrame);
        // A matching id arranges the seats (view 0 at seat 1, view 1 p8); a non-matching one
        // leaves view 0 at seat 0 and view 1 unnamed.
        EXPECT_EQ(seat(0).seat, inFrame == id ? 1 : 0);
        EXPECT_EQ(seat(1).name, inFrame == id ? QStringLiteral("p8") : QString());
    }
    // A launch id with a fraction is compared as a number.
    layOut(false);
    // "4242.0" still matches the frame's id 4242.
    watchUserId(QStringLiteral("4242.0"));
    fourFrames({4, 1, 8, 2}, 1);
    EXPECT_EQ(seat(0).seat, 1);
}

TEST_F(Watching, AViewNoFrameFilledShowsNoPortrait) {
    // The watched player at seat 1, the others all at seat 2: views 1 and 2 stay empty.
    for (int v : {1, 2}) common::LoadResToControl(195, "GIF", form().Tou[v]);
    fourFrames({2, 1, 2, 2}, 1);
    EXPECT_FALSE(fakes.process->ended());
    for (int v : {1, 2}) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(form().Tou[v].picture().isNull());
        // An unfilled view shows empty brackets, an empty name and zero coins.
        EXPECT_EQ(form().Nid[v].caption(), QStringLiteral("[] "));
        EXPECT_EQ(form().Cash[v].caption(), QStringLiteral("0金币"));
    }
    EXPECT_EQ(form().Tou[3].pictureSource(), "res:192");
}

}  // namespace
