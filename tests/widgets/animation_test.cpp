/*
 * Tests widgets::Animation with a manual clock, a timer tied to it, and three pictures on one
 * surface as its frames. SetControl hands over the timer and frames. Play switches the timer and
 * sets its interval. Each tick calls Render, which shows the next frame and returns 1 while a run
 * goes on, or 2 once a single run is past its last frame.
 */
#include "widgets/animation.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/ui.h"

using platform::ui::Image;

namespace {

struct AnimationTest : ::testing::Test {
    platform::ManualClock clock;
    platform::Timer timer{clock, "TimerAni", "MainForm"};
    platform::ui::Surface surface{nullptr, "Pic1"};
    Image p1{&surface, "Ani1"}, p2{&surface, "Ani2"}, p3{&surface, "Ani3"};
    widgets::Animation anim;

    // Builds a fresh control set on each call, with the frames always in the order p1, p2, p3.
    widgets::AnimationControls controls() { return {.timer = &timer, .frames = {&p1, &p2, &p3}}; }
    // The pictures on show, by number.
    std::string shown() const {
        std::string s;
        if (p1.visible()) s += '1';
        if (p2.visible()) s += '2';
        if (p3.visible()) s += '3';
        return s;
    }
};

}  // namespace

TEST_F(AnimationTest, RenderBeforeSetControlReturnsOneAndChangesNothing) {
    p2.setVisible(false);
    EXPECT_EQ(anim.Render(), 1);
    EXPECT_EQ(shown(), "13");
    anim.Play(true, 1500, false);  // no controls yet: nothing to switch
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(anim.Render(), 1);
    EXPECT_EQ(shown(), "13");
}

TEST_F(AnimationTest, SetControlPlacesHidesAndStretchesPicturesButLeavesTheTimer) {
    timer.setInterval(77);
    timer.setEnabled(true);
    for (bool pAuto : {true, false}) {
        for (Image* p : {&p1, &p2, &p3}) p->setVisible(true);
        // The call takes top before left, while QRectF takes x before y, so 458 and 370 change
        // places below.
        anim.SetControl(controls(), /*top*/ 370, /*left*/ 458, 111, 133, pAuto);
        for (Image* p : {&p1, &p2, &p3}) {
            EXPECT_EQ(p->rect(), QRectF(458, 370, 111, 133));
            EXPECT_FALSE(p->visible());
            EXPECT_EQ(p->stretch(), pAuto);
        }
        // SetControl neither starts, stops nor retimes the timer it is given.
        EXPECT_TRUE(timer.enabled());
        EXPECT_EQ(timer.interval(), 77u);
    }
}

TEST_F(AnimationTest, TimerTicksShowTheFramesInTurn) {
    struct Case {
        bool loop;
        std::vector<std::string> shown;
        std::vector<int> results;
    };
    // There are six ticks per case. A one-shot run holds frame 3 after the third tick and Render
    // then reports 2. A looping run wraps back to frame 1 and keeps returning 1.
    const Case cases[] = {
        {false, {"1", "2", "3", "3", "3", "3"}, {1, 1, 1, 2, 2, 2}},
        {true, {"1", "2", "3", "1", "2", "3"}, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop ? "looping" : "once");
        std::vector<std::string> seen;
        std::vector<int> results;
        timer.onTick = [&] {
            results.push_back(anim.Render());
            seen.push_back(shown());
        };
        anim.SetControl(controls(), 10, 20, 30, 40, true);
        anim.Play(true, 1500, c.loop);
        EXPECT_TRUE(timer.enabled());
        EXPECT_EQ(timer.interval(), 1500u);
        EXPECT_EQ(shown(), "");  // the first frame waits for the first tick
        // Ticks fall at 1500, 3000 … 9000 ms. The first advance of 1499 ms is one short of a tick,
        // and the further 7501 ms brings the total to 9000, which gives six ticks.
        clock.advance(1499);
        EXPECT_TRUE(seen.empty());
        clock.advance(1 + 5 * 1500);
        EXPECT_EQ(seen, c.shown);
        EXPECT_EQ(results, c.results);
        anim.Play(false, 1000, false);
    }
}

TEST_F(AnimationTest, FinishedRunStaysFinishedUntilSetControlAndStopHidesAll) {
    anim.SetControl(controls(), 0, 0, 10, 10, false);
    anim.Play(true, 1500, false);
    for (int i = 0; i < 4; ++i) anim.Render();
    // Once a run has finished, Render keeps returning 2, and a fresh Play does not restart it;
    // only SetControl does, as shown below.
    for (int i = 0; i < 40000; ++i) ASSERT_EQ(anim.Render(), 2);  // far past a 16-bit count
    anim.Play(true, 1500, false);
    EXPECT_EQ(anim.Render(), 2);
    EXPECT_EQ(shown(), "3");

    anim.SetControl(controls(), 0, 0, 10, 10, false);
    anim.Play(true, 1500, false);
    EXPECT_EQ(anim.Render(), 1);
    EXPECT_EQ(anim.Render(), 1);
    EXPECT_EQ(shown(), "2");
    // Play(false) must hide every picture, not only the current frame.
    for (Image* p : {&p1, &p3}) p->setVisible(true);  // however many are on show

    anim.Play(false, 1000, false);
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.interval(), 1000u);
    EXPECT_EQ(shown(), "");
}
