// The video request's latches as the frames drive them: the own portrait shown in front
// at the first hand start or draw of a hand, again after a settlement or after leaving
// the table, and never by a player-information frame or a discard.

#include <gtest/gtest.h>

#include "dispatch_rig.h"

namespace {

class VideoLatches : public dispatch_rig::TableDispatchTest {
  protected:
    void SetUp() override {
        TableDispatchTest::SetUp();
        seatsAround(1);
        socket->st = platform::TcpSocket::StateConnected;
        putAway();
    }
    platform::ui::Image& tou() { return form().Tou[0]; }
    // The portrait hidden at the back of the table.
    void putAway() {
        tou().setVisible(false);
        tou().zOrder(1);
    }
    // Shown, and in front of a picture that stood in front of it and that the hand's
    // opening leaves where it is.
    bool shownInFront() {
        const auto& e = form().Pic1.elements();
        auto z = [&](const platform::ui::Element* x) {
            return std::find(e.begin(), e.end(), x) - e.begin();
        };
        return tou().visible() && z(&tou()) > z(&form().imgLocation);
    }
    void handStart() {
        feed(testsupport::CmdHandStart(1, {3, 4, 2, 5}));
        ASSERT_FALSE(fakes.process->ended());
    }
};

TEST_F(VideoLatches, TheFirstHandStartOrDrawOfAHandShowsTheOwnPortrait) {
    handStart();
    EXPECT_TRUE(shownInFront());
    putAway();
    feed(testsupport::CmdDraw(1, {0x41, 0x42, 0x43, 0x44}));
    feed(testsupport::CmdDiscard(2, 0x29));
    handStart();
    EXPECT_FALSE(tou().visible()) << "once a hand";

    // A player-information frame changes no latch.
    const auto latches = table().VideoStep;
    feed(player(1, "me", QStringLiteral("我"), QStringLiteral("自己")).frame());
    EXPECT_EQ(table().VideoStep, latches);

    // The settlement ends the hand's latches: the next draw shows the portrait again.
    client->play().VideoOnSettle();
    feed(testsupport::CmdDraw(1, {0x45, 0x46, 0x47, 0x48}));
    EXPECT_TRUE(shownInFront());
    // And so does the next hand start.
    putAway();
    client->play().VideoOnSettle();
    handStart();
    EXPECT_TRUE(shownInFront());
}

TEST_F(VideoLatches, LeavingTheTableShowsThePortraitAgainAtTheNextHand) {
    handStart();
    putAway();
    client->release().LeaveTable();
    handStart();
    EXPECT_TRUE(shownInFront());
}

}  // namespace
