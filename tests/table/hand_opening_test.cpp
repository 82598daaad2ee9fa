// The hand-start animations (the shuffle and the dice) and the seat-wind draw with the
// compass: what they show, what they wait and pause for, and what they tell the lobby.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>
#include <set>

#include "common/picture_loaders.h"
#include "connection/lobby_link.h"
#include "support/wait.h"
#include "table_rig.h"

namespace {

using testsupport::FakeLobby;
namespace ui = platform::ui;

QString res(int id) {
    return ui::resourceSource(id);
}

// The number in "res:<id>", or 0 for none.
int resId(const ui::Element& e) {
    const QString s = e.pictureSource();
    return s.startsWith("res:") ? s.mid(4).toInt() : 0;
}

bool rolling(int id) {
    return id >= 167 && id <= 176;
}

// The jade congratulation and banner keep their frame timers running while hidden. These
// tests count the turns of the event loop in each wait, so the table opens with those
// timers stopped.
class HandStartAnimations : public tabletest::RunningTableTest {
  protected:
    void openTable(QSize screen, const QString& window = QStringLiteral("Pelko山庄"),
                   const QString& lobbyCaption = QStringLiteral("Pelko山庄")) {
        RunningTableTest::openTable(screen, window, lobbyCaption);
        form().APNG_Jadefinish.Pause();
        form().APNG_JadeKuang.Pause();
    }
};

// ---- The shuffle ----

TEST_F(HandStartAnimations, TheShuffleStandsEveryWallStackByStack) {
    openTable({1280, 1024});
    auto& f = form();
    auto& h = hand();
    setup().ResetWall();
    // Whatever the sprites showed before.
    const auto odd = common::LoadResPicture(330, "GIF").value();
    for (int i = 0; i <= 135; i += 5) {
        f.MJ_Image[i].setPicture(odd);
        f.MJ_Image[i].setEnabled(false);
    }
    h.WallSlotA.fill(3);
    h.WallSlotB.fill(3);
    h.WallSlotC.fill(3);
    h.WallSlotN = 2;
    h.ResetArr2 = {1, 2};
    h.SeatCount2.fill(4);
    h.OwnMeldCount = 2;
    h.SettleRows = 4;
    h.TailTiles.fill(0x21);
    h.TailPos.fill(9);
    h.TailCount = 3;

    // At each wait with events running, the walls have grown by one more stack each.
    std::vector<int> shownAtWaits;
    fakes.clock->eventHook = [&] {
        int n = 0;
        for (int i = 0; i <= 135; ++i) n += f.MJ_Image[i].visible();
        shownAtWaits.push_back(n);
    };
    const uint32_t start = fakes.clock->tickCount();
    setup().XiPai();
    fakes.clock->eventHook = nullptr;

    std::vector<int> expected;
    for (int k = 1; k <= 16; ++k) expected.push_back(8 + 8 * k);
    EXPECT_EQ(shownAtWaits, expected);
    EXPECT_GE(fakes.clock->tickCount() - start, 160u);
    const int backs[4] = {209, 245, 281, 317};
    for (int i = 0; i <= 135; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(f.MJ_Image[i].visible());
        ASSERT_TRUE(f.MJ_Image[i].enabled());
        ASSERT_EQ(f.MJ_Image[i].pictureSource(), res(backs[i / 34]));
    }
    // The stacks share the first stack's pictures instead of loading them again.
    EXPECT_EQ(f.MJ_Image[40].picture().image().cacheKey(), f.MJ_Image[34].picture().image().cacheKey());
    EXPECT_EQ(f.MJ_Image[133].picture().image().cacheKey(), f.MJ_Image[103].picture().image().cacheKey());

    EXPECT_EQ(h.WallSlotA, decltype(h.WallSlotA){});
    EXPECT_EQ(h.WallSlotB, decltype(h.WallSlotB){});
    EXPECT_EQ(h.WallSlotC, decltype(h.WallSlotC){});
    EXPECT_EQ(h.WallSlotN, 0);
    EXPECT_EQ(h.ResetArr2, decltype(h.ResetArr2){});
    EXPECT_EQ(h.SeatCount2, decltype(h.SeatCount2){});
    EXPECT_EQ(h.OwnMeldCount, 0);
    EXPECT_EQ(h.SettleRows, 0);
    EXPECT_EQ(h.TailTiles, decltype(h.TailTiles){});
    EXPECT_EQ(h.TailPos, decltype(h.TailPos){});
    EXPECT_EQ(h.TailCount, 0);
    EXPECT_EQ(plays("xipai.wav"), 1);
}

TEST_F(HandStartAnimations, TheShuffleTellsTheLobbyOnlyThroughANamedCaption) {
    const struct {
        const char* name;
        QString window, lobbyCaption;
        bool told;
    } cases[] = {
        {"the lobby's caption", "Pelko山庄", "Pelko山庄", true},
        {"no window of that caption", "另一个", "Pelko山庄", false},
        // A blank caption names nobody, not even a window whose caption is blank too.
        {"blank caption", "", "", false},
        {"caption of blanks", "  ", "  ", false},
    };
    constexpr uint32_t kMarker = 0x999;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openTable({1280, 1024}, c.window, c.lobbyCaption);
        setup().ResetWall();
        hand().TailCount = 2;
        setup().XiPai();
        // A marker posted afterwards arrives after anything the shuffle posted.
        const auto window = fakes.bus->find(c.window);
        ASSERT_TRUE(window);
        ASSERT_TRUE(fakes.bus->post(*window, kMarker));
        ASSERT_TRUE(lobby->waitForMessages(c.told ? 2 : 1));
        const auto messages = lobby->messages();
        ASSERT_EQ(messages.size(), c.told ? 2u : 1u);
        if (c.told) {
            EXPECT_EQ(messages[0].kind, FakeLobby::kPost);
            EXPECT_EQ(messages[0].msg, connection::LmHandStart);
            EXPECT_EQ(messages[0].wParam, 0u);
            EXPECT_EQ(messages[0].lParam, 0u);
        }
        EXPECT_EQ(messages.back().msg, kMarker);
        // The hand goes on either way.
        EXPECT_FALSE(fakes.process->ended());
        EXPECT_TRUE(form().MJ_Image[135].visible());
        EXPECT_EQ(hand().TailCount, 0);
    }
}

// ---- The dice ----

// What a run of the dice showed: the rolling frames at the waits of each roll, the faces
// at each pause (or at mode 1's wait), the pauses' lengths, and the clicks queued on the
// table at each roll frame and each pause with when they were handled.
struct DiceRun {
    std::vector<std::vector<std::pair<int, int>>> rolls{{}};
    std::vector<std::pair<int, int>> faces;
    std::vector<uint32_t> pauses;
    struct Click {
        uint32_t postedAt;
        uint32_t pause;  // length of the pause it was queued in, 0 for a roll frame
        std::optional<uint32_t> handledAt;
        bool diceShown = false;
    };
    std::vector<Click> clicks;
};

class Dice : public HandStartAnimations {
  protected:
    // Runs ZhiSe, watching it as DiceRun says. Each roll frame's pictures are taken off
    // the dice once seen, so a frame that did not change a die shows up as 0.
    DiceRun roll(std::array<int16_t, 4>& dice, int mode) {
        auto& f = form();
        auto& clock = *fakes.clock;
        DiceRun run;
        const QPointF bare = bareSpot();
        size_t next = 0;  // the next click to be handled
        auto saved = f.Pic1.onClick;
        f.Pic1.onClick = [&] {
            auto& click = run.clicks.at(next++);
            click.handledAt = clock.tickCount();
            click.diceShown = f.Sai_Image[0].visible();
        };
        auto queueClick = [&](uint32_t pause) {
            run.clicks.push_back({clock.tickCount(), pause, std::nullopt, false});
            for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(&f.Pic1, new QMouseEvent(type, bare, f.Pic1.mapToGlobal(bare),
                                                                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        };
        clock.eventHook = [&] {
            testsupport::pumpEvents();
            const int a = resId(f.Sai_Image[0]), b = resId(f.Sai_Image[1]);
            if (rolling(a) || rolling(b) || a == 0 || b == 0) {
                run.rolls.back().push_back({a, b});
                f.Sai_Image[0].clearPicture();
                f.Sai_Image[1].clearPicture();
                queueClick(0);
            } else {
                run.faces.push_back({a, b});
            }
        };
        clock.onSleep = [&](uint32_t ms) {
            run.faces.push_back({resId(f.Sai_Image[0]), resId(f.Sai_Image[1])});
            run.pauses.push_back(ms);
            run.rolls.emplace_back();
            queueClick(ms);
        };
        setup().ZhiSe(0, dice, mode);
        clock.eventHook = nullptr;
        clock.onSleep = nullptr;
        testsupport::pumpEvents();
        f.Pic1.onClick = saved;
        if (run.rolls.back().empty()) run.rolls.pop_back();
        return run;
    }

    // A point of the table with no element over it.
    QPointF bareSpot() {
        for (int y = 5; y < 700; y += 20)
            for (int x = 5; x < 1000; x += 20)
                if (!form().Pic1.elementAt(QPointF(x, y))) return QPointF(x, y);
        ADD_FAILURE() << "no bare spot on the table";
        return {};
    }
};

TEST_F(Dice, EveryRollHas21To25FramesEachChangingBothDice) {
    openTable({1280, 1024});
    std::set<size_t> lengths;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        client->services().random->seed(seed);
        std::array<int16_t, 4> dice{3, 4, 2, 5};
        const DiceRun run = roll(dice, 2);
        ASSERT_EQ(run.rolls.size(), 2u);
        for (const auto& frames : run.rolls) {
            EXPECT_GE(frames.size(), 21u);
            EXPECT_LE(frames.size(), 25u);
            lengths.insert(frames.size());
            for (auto [a, b] : frames) {
                EXPECT_TRUE(rolling(a)) << a;
                EXPECT_TRUE(rolling(b)) << b;
            }
        }
    }
    EXPECT_GT(lengths.size(), 1u);
}

TEST_F(Dice, ModesPairsAndPauses) {
    const struct {
        const char* name;
        int mode;
        std::array<int16_t, 4> dice;
        std::vector<std::pair<int, int>> faces;  // at each pause, or at mode 1's wait
        std::vector<uint32_t> pauses;
    } cases[] = {
        {"mode 2, two pairs", 2, {3, 4, 2, 5}, {{163, 164}, {162, 165}}, {600, 600}},
        {"mode 1, one pair and a wait", 1, {6, 1, 4, 4}, {{166, 161}}, {}},
        {"mode 0, one pair", 0, {1, 2, 6, 6}, {{161, 162}}, {600}},
    };
    openTable({1280, 1024});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.sound->clearCalls();
        auto dice = c.dice;
        const uint32_t start = fakes.clock->tickCount();
        const DiceRun run = roll(dice, c.mode);
        EXPECT_EQ(run.faces, c.faces);
        EXPECT_EQ(run.pauses, c.pauses);
        EXPECT_EQ(run.rolls.size(), c.mode == 2 ? 2u : 1u);
        if (c.mode == 1) {
            EXPECT_GE(fakes.clock->tickCount() - start, 2000u);
        }
        EXPECT_FALSE(form().Sai_Image[0].visible());
        EXPECT_FALSE(form().Sai_Image[1].visible());
        EXPECT_EQ(plays("zhise.wav"), 1);

        // A click queued in a pause waits for its end; one queued while the dice roll is
        // handled at the next roll frame or, after the last, within mode 1's wait, while
        // the dice still stand.
        for (const auto& click : run.clicks) {
            ASSERT_TRUE(click.handledAt);
            if (click.pause) {
                EXPECT_GE(*click.handledAt, click.postedAt + click.pause);
            }
        }
        const auto& last = run.clicks.back();
        EXPECT_EQ(last.diceShown, c.mode == 1);
        EXPECT_EQ(last.pause, c.mode == 1 ? 0u : 600u);
    }
}

TEST_F(Dice, PlacesFacesAndDiceOutsideOneToSix) {
    const struct {
        const char* name;
        QSize screen;
        std::array<int16_t, 4> sent, after;
        QPointF die0, die1;
        int face0;  // 0: one of the rolling frames
        int face1;
    } cases[] = {
        {"normal layout, a die of 0 counts as 1", {1280, 1024}, {0, 2, 0, 5}, {1, 2, 1, 5}, {400, 344}, {560, 344},
         161, 162},
        {"small layout", {800, 600}, {6, 6, 1, 1}, {6, 6, 1, 1}, {312.5, 268.75}, {437.5, 268.75}, 166, 166},
        {"dice of 9 and 200 keep a rolling frame", {1280, 1024}, {9, 200, 0, 7}, {9, 200, 1, 7}, {400, 344},
         {560, 344}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openTable(c.screen);
        auto& f = form();
        std::vector<std::pair<int, int>> shown;
        fakes.clock->onSleep = [&](uint32_t) { shown.push_back({resId(f.Sai_Image[0]), resId(f.Sai_Image[1])}); };
        auto dice = c.sent;
        setup().ZhiSe(0, dice, 0);
        EXPECT_FALSE(fakes.process->ended());
        EXPECT_EQ(dice, c.after);
        ASSERT_EQ(shown.size(), 1u);
        if (c.face0) {
            EXPECT_EQ(shown[0].first, c.face0);
        } else {
            EXPECT_TRUE(rolling(shown[0].first)) << shown[0].first;
        }
        if (c.face1) {
            EXPECT_EQ(shown[0].second, c.face1);
        } else {
            EXPECT_TRUE(rolling(shown[0].second)) << shown[0].second;
        }
        EXPECT_EQ(f.Sai_Image[0].rect().topLeft(), c.die0);
        EXPECT_EQ(f.Sai_Image[1].rect().topLeft(), c.die1);
    }
}

// ---- The seat-wind draw and the compass ----

TEST_F(HandStartAnimations, TheWindDrawTurnsOneOfFourBacksToTheOwnWind) {
    const struct {
        const char* name;
        QSize screen;
        int wind;
        std::array<double, 4> lefts;
        double top, width, height;
        int face;
    } cases[] = {
        {"seat mask 8 on the full table", {1280, 1024}, 3, {440, 476, 512, 548}, 334, 36, 50, 345},
        {"seat mask 1 on the small table", {800, 600}, 0, {344, 372, 400, 428}, 261, 28, 39, 348},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openTable(c.screen);
        auto& f = form();
        ASSERT_EQ(f.Pic1.size(), c.screen.width() == 800 ? QSize(800, 600) : QSize(1024, 768));
        setup().ResetWall();
        struct Seen {
            uint32_t ms;
            std::array<int, 4> pictures;
            std::array<bool, 4> shown;
        };
        std::vector<Seen> pauses;
        fakes.clock->onSleep = [&](uint32_t ms) {
            Seen s{ms, {}, {}};
            for (int i = 0; i < 4; ++i) {
                s.pictures[static_cast<size_t>(i)] = resId(f.MJ_Image[i]);
                s.shown[static_cast<size_t>(i)] = f.MJ_Image[i].visible();
            }
            pauses.push_back(s);
        };
        std::set<int> turned;
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            client->services().random->seed(seed);
            pauses.clear();
            setup().MoFeng(c.wind);
            ASSERT_EQ(pauses.size(), 2u);
            EXPECT_EQ(pauses[0].ms, 500u);
            EXPECT_EQ(pauses[1].ms, 500u);
            EXPECT_EQ(pauses[0].pictures, (std::array<int, 4>{208, 208, 208, 208}));
            EXPECT_EQ(pauses[0].shown, (std::array<bool, 4>{true, true, true, true}));
            // One tile turned, showing the own wind whichever it is.
            int faces = 0;
            for (int i = 0; i < 4; ++i) {
                const int p = pauses[1].pictures[static_cast<size_t>(i)];
                if (p == c.face) {
                    ++faces;
                    turned.insert(i);
                } else {
                    EXPECT_EQ(p, 208);
                }
            }
            EXPECT_EQ(faces, 1);
        }
        EXPECT_GT(turned.size(), 1u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(f.MJ_Image[i].visible());
            EXPECT_DOUBLE_EQ(f.MJ_Image[i].left(), c.lefts[static_cast<size_t>(i)]);
            EXPECT_DOUBLE_EQ(f.MJ_Image[i].top(), c.top);
            EXPECT_DOUBLE_EQ(f.MJ_Image[i].width(), c.width);
            EXPECT_DOUBLE_EQ(f.MJ_Image[i].height(), c.height);
        }
        EXPECT_EQ(plays("qupai.wav"), 6);
    }
}

TEST_F(HandStartAnimations, TheCompassTurnsToTheOwnSeat) {
    const struct {
        const char* name;
        QSize screen;
        uint8_t seat, seatAfter;
        int picture;
        QRectF place;
    } cases[] = {
        {"no seat yet counts as seat mask 1", {1280, 1024}, 0, 1, 565, {3, 122, 77, 77}},
        {"seat mask 8", {1280, 1024}, 8, 8, 568, {3, 122, 77, 77}},
        {"small layout", {800, 600}, 4, 4, 128, {2.34375, 95.3125, 60.15625, 60.15625}},
        // No compass picture for this seat: that step is skipped, the others run.
        {"a seat value without a compass", {1280, 1024}, 0x10, 0x10, 566, {3, 122, 77, 77}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openTable(c.screen);
        auto& f = form();
        common::LoadResToControl(566, "GIF", f.ZhiNan);
        f.ZhiNan.setVisible(false);
        seat(0).seat = c.seat;
        setup().ShowZhiNan();
        EXPECT_EQ(seat(0).seat, c.seatAfter);
        EXPECT_EQ(resId(f.ZhiNan), c.picture);
        EXPECT_TRUE(f.ZhiNan.visible());
        EXPECT_EQ(f.ZhiNan.rect(), c.place);
        EXPECT_FALSE(fakes.process->ended());
    }
}

}  // namespace
