// The own turn in the real client, against scenarios played by the table-server: an own
// prompt that the client answers by itself, the prompt's buttons and clock read back from
// the screen, a jing hand whose prompts the client answers when their clocks run out,
// and, on an X server with a real pointer, a hand tile and the 过 button clicked, a peng
// claimed with the 碰 button and laid out by its broadcast, and a kong and a win claimed
// with 杠 and 胡, after which two named wall tiles are clicked open.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "e2e/played_client.h"
#include "e2e/x_pointer.h"
#include "support/grab.h"
#include "support/inspect.h"
#include "support/screen_config.h"

using testsupport::ScreenReading;
using testsupport::waitUntil;

namespace {

class OwnTurn : public e2e::PlayedClient {
  protected:
    void TearDown() override {
        PlayedClient::TearDown();
        pointer.stop();
    }

    // The client on an X server of its own, where a real pointer presses its controls;
    // false without Xvfb or xdotool.
    bool startX() { return pointer.start(env); }
    // The pointer clicks the centre of control `c` of the last reading.
    void clickAt(const QJsonObject& c) { ASSERT_TRUE(pointer.clickAt(*reading, c)); }

    e2e::XPointer pointer;
};

TEST_F(OwnTurn, ThePromptAnswersItselfOrShowsTheButtonsAndTheClock) {
    env.insert("QT_QPA_PLATFORM", testsupport::offscreenWithScreen({1280, 1024}));
    play("own_prompt.scn");

    // With the own hand empty the pass and the empty discard leave without a click, and
    // nothing shows.
    ASSERT_TRUE(held("answered")) << report().toStdString();
    EXPECT_TRUE(report().contains("ok   line 17: expect cmd=2")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading&) { return true; })) << output().toStdString();
    for (int k = 0; k <= 5; ++k) EXPECT_FALSE(visible(QStringLiteral("Operation(%1)").arg(k))) << k;
    EXPECT_FALSE(visible("Time_Img"));
    EXPECT_FALSE(visible("Number"));
    release("answered");

    // After the deal and the own draw the prompt shows the buttons and its 15 s.
    ASSERT_TRUE(reached("send cmd=6 seat=4 seq=18")) << report().toStdString();
    QElapsedTimer sincePrompt;
    sincePrompt.start();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) {
        return r.control("MainForm", "Operation(5)")["visible"].toBool();
    })) << output().toStdString();
    // The clock starts at 15 and counts a second at a time: by this reading it has run
    // for no longer than the test has waited since the prompt was sent.
    const int shownSeconds = control("Number")["text"].toString().toInt();
    EXPECT_LE(shownSeconds, 15);
    EXPECT_GE(shownSeconds, 15 - 1 - static_cast<int>(sincePrompt.elapsed() / 1000));
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(visible(QStringLiteral("Operation(%1)").arg(k))) << k;
    EXPECT_FALSE(visible("Operation(0)"));
    EXPECT_TRUE(visible("Time_Img"));
    EXPECT_TRUE(visible("Number"));
    keepPicture("own-prompt.png");
    EXPECT_TRUE(reached("ok   line 46: expect-silence")) << report().toStdString();
    EXPECT_FALSE(report().contains("FAIL")) << report().toStdString();
}

TEST_F(OwnTurn, ThePointerDiscardsAHandTileAndPassesWithTheButton) {
    if (!startX()) GTEST_SKIP() << "Xvfb or xdotool is missing";
    play("own_turn_clicks.scn");

    ASSERT_TRUE(reached("send cmd=6 seat=4 seq=17")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) {
        return r.control("MainForm", "Operation(5)")["visible"].toBool();
    })) << output().toStdString();

    // The leftmost standing tile of the own hand.
    QString tile;
    QJsonObject tileControl;
    for (int i = 0; i <= 135; ++i) {
        const QString name = QStringLiteral("MJ_Image(%1)").arg(i);
        const auto c = control(name);
        if (!c["visible"].toBool() || c["top"].toDouble() != 564 || c["height"].toDouble() != 78) continue;
        if (tile.isEmpty() || c["left"].toDouble() < tileControl["left"].toDouble()) {
            tile = name;
            tileControl = c;
        }
    }
    ASSERT_FALSE(tile.isEmpty());
    const int standing = tileControl["picture"].toString().mid(4).toInt();
    ASSERT_GE(standing, 345);
    clickAt(tileControl);

    // The pass, then the discard, then its broadcast with the captured tile; meanwhile the
    // tile lies at the centre with its lying face.
    ASSERT_TRUE(held("discard")) << report().toStdString();
    ASSERT_TRUE(readUntil([&](const ScreenReading& r) {
        return r.control("MainForm", tile)["width"].toDouble() == 36;
    })) << output().toStdString();
    const auto laid = control(tile);
    EXPECT_EQ(laid["left"].toDouble(), (1024 - 48) / 2.0);
    EXPECT_EQ(laid["top"].toDouble(), (768 - 78) / 2.0);
    EXPECT_EQ(laid["height"].toDouble(), 50);
    EXPECT_EQ(laid["picture"].toString(), QStringLiteral("res:%1").arg(standing - 144));
    keepPicture("own-discard-click.png");
    release("discard");

    // 过 after another seat's discard.
    ASSERT_TRUE(reached("send cmd=6 seat=4 seq=18")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) {
        return r.control("MainForm", "Operation(5)")["enabled"].toBool();
    })) << output().toStdString();
    clickAt(control("Operation(5)"));
    EXPECT_TRUE(reached("expect cmd=7 seat=4 seq=18 v=1,0,0,0 echo=1234 within 120000")) << report().toStdString();
    EXPECT_TRUE(reached("ok   line 49: expect-silence")) << report().toStdString();
    const QString r = report();
    for (const char* passed : {"ok   line 38: expect cmd=7 seat=4 seq=17", "ok   line 39: expect cmd=2 seat=4 seq=17",
                               "ok   line 40: send cmd=2 seat=4 b11=$F b15=$T", "ok   line 48: expect cmd=7 seat=4 seq=18"})
        EXPECT_TRUE(r.contains(passed)) << passed << "\n" << r.toStdString();
    EXPECT_FALSE(r.contains("FAIL")) << r.toStdString();
}

TEST_F(OwnTurn, ThePengButtonClaimsTheDiscardAndItsBroadcastLaysTheMeld) {
    if (!startX()) GTEST_SKIP() << "Xvfb or xdotool is missing";
    playFile(DUNMARRA_SOURCE_DIR "/tools/table-server/scenarios/own-claims.scn", "demo");

    ASSERT_TRUE(reached("send cmd=6 seat=4 seq=17")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) {
        return r.control("MainForm", "Operation(2)")["enabled"].toBool();
    })) << output().toStdString();
    clickAt(control("Operation(2)"));

    // Exactly the claim, and then the server's broadcast of it.
    ASSERT_TRUE(held("peng")) << report().toStdString();
    EXPECT_TRUE(report().contains("ok   line 75: send cmd=7 seat=4 v=8,35,35,35")) << report().toStdString();
    EXPECT_TRUE(report().contains("ok   line 73: expect cmd=7 seat=4 seq=17 v=8,8227,8227,8227 echo=1234"))
        << report().toStdString();

    // The meld face up in the own row at 148, 191 and 234, the rest of the hand closed
    // up in slots 7 to 17.
    auto meldShown = [](const ScreenReading& r) {
        int n = 0;
        for (int i = 0; i <= 135; ++i) {
            const auto c = r.control("MainForm", QStringLiteral("MJ_Image(%1)").arg(i));
            n += c["visible"].toBool() && c["top"].toDouble() == 564 && c["height"].toDouble() == 60;
        }
        return n == 3;
    };
    ASSERT_TRUE(readUntil(meldShown)) << output().toStdString();
    std::vector<double> meld, hand;
    for (int i = 0; i <= 135; ++i) {
        const auto c = control(QStringLiteral("MJ_Image(%1)").arg(i));
        if (!c["visible"].toBool() || c["top"].toDouble() != 564) continue;
        if (c["height"].toDouble() == 60) {
            EXPECT_EQ(c["width"].toDouble(), 45) << i;
            EXPECT_EQ(c["picture"].toString(), "res:212") << i;
            meld.push_back(c["left"].toDouble());
        } else {
            EXPECT_EQ(c["height"].toDouble(), 78) << i;
            hand.push_back(c["left"].toDouble());
        }
    }
    std::sort(meld.begin(), meld.end());
    std::sort(hand.begin(), hand.end());
    EXPECT_EQ(meld, (std::vector<double>{148, 191, 234}));
    std::vector<double> places;
    for (int k = 7; k <= 17; ++k) places.push_back(19 + 48 * k);
    EXPECT_EQ(hand, places);
    keepPicture("own-peng.png");
    release("peng");

    EXPECT_TRUE(reached("ok   line 77: expect-silence")) << report().toStdString();
    EXPECT_FALSE(report().contains("FAIL")) << report().toStdString();
}

TEST_F(OwnTurn, TheKongButtonClaimsTheKongAndAfterTheWinTheWallsEndsTurnUp) {
    if (!startX()) GTEST_SKIP() << "Xvfb or xdotool is missing";
    playFile(DUNMARRA_SOURCE_DIR "/tools/table-server/scenarios/own-claims.scn", "demo");
    // The own prompt of sequence `seq` answered with Operation(`button`).
    auto answer = [this](int seq, int button) {
        const QString name = QStringLiteral("Operation(%1)").arg(button);
        ASSERT_TRUE(reached(QStringLiteral("send cmd=6 seat=4 seq=%1").arg(seq).toUtf8().constData()))
            << report().toStdString();
        ASSERT_TRUE(readUntil([&](const ScreenReading& r) { return r.control("MainForm", name)["enabled"].toBool(); }))
            << output().toStdString();
        clickAt(control(name));
    };
    // The first hand's peng, as the scenario asks for it.
    answer(17, 2);  // 碰
    release("peng");

    // The second hand: 杠 claims the kong of the discard exactly.
    answer(18, 3);  // 杠
    ASSERT_TRUE(reached("ok   line 114: send cmd=7 seat=4 v=16,35,35,35")) << report().toStdString();
    EXPECT_TRUE(report().contains("ok   line 111: expect cmd=7 seat=4 seq=18 v=16,8227,8227,8227 echo=1234"))
        << report().toStdString();

    // The three tiles face up at 148, 191 and 234 in the own row, the claimed discard on
    // the middle one 18 px higher.
    auto sprites = [](const ScreenReading& r, const std::function<bool(const QJsonObject&)>& which) {
        std::vector<QJsonObject> out;
        for (int i = 0; i <= 135; ++i) {
            const auto c = r.control("MainForm", QStringLiteral("MJ_Image(%1)").arg(i));
            if (c["visible"].toBool() && which(c)) out.push_back(c);
        }
        return out;
    };
    auto meldTile = [](const QJsonObject& c) { return c["height"].toDouble() == 60 && c["width"].toDouble() == 45; };
    ASSERT_TRUE(readUntil([&](const ScreenReading& r) { return sprites(r, meldTile).size() == 4; }))
        << output().toStdString();
    std::vector<QPointF> meld;
    for (const auto& c : sprites(*reading, meldTile)) {
        EXPECT_EQ(c["picture"].toString(), "res:212");
        meld.emplace_back(c["left"].toDouble(), c["top"].toDouble());
    }
    std::sort(meld.begin(), meld.end(), [](QPointF a, QPointF b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
    EXPECT_EQ(meld, (std::vector<QPointF>{{148, 564}, {191, 546}, {191, 564}, {234, 564}}));
    keepPicture("own-kong.png");

    // 胡 on the replacement tile; the win is noted in the score window, which stays hidden.
    answer(19, 4);  // 胡
    ASSERT_TRUE(held("walls")) << report().toStdString();
    EXPECT_TRUE(report().contains("ok   line 140: send cmd=15 seat=2 v=0,0,0,136")) << report().toStdString();
    EXPECT_TRUE(report().contains("ok   line 121: expect cmd=7 seat=4 seq=19 v=128,0,0,0 echo=1234"))
        << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) {
        return r.control("Score", "ID(0)")["foreColor"].toDouble() == 0xFF0000;
    })) << output().toStdString();
    EXPECT_FALSE(reading->window("Score")["visible"].toBool());
    EXPECT_EQ(reading->control("Score", "ID(1)")["foreColor"].toDouble(), 0xFF);

    // The other hands lie open once the last reveal frame is handled: no standing back
    // of another seat shows.
    ASSERT_TRUE(readUntil([&](const ScreenReading& r) {
        return sprites(r, [](const QJsonObject& c) {
                   const QString p = c["picture"].toString();
                   return p == "res:244" || p == "res:280" || p == "res:316";
               }).empty();
    })) << output().toStdString();

    // The back end's first named tile (position 23) and the front's (77): clicked where
    // nothing lies over them, they turn up in the row at the centre, entry 0 and entry 2.
    auto clickUncovered = [&](const QString& name) {
        const auto target = control(name);
        ASSERT_TRUE(target["visible"].toBool()) << name.toStdString();
        const QJsonArray all = reading->window("MainForm")["controls"].toArray();
        for (double fy : {0.5, 0.25, 0.75, 0.1, 0.9})
            for (double fx : {0.5, 0.25, 0.75, 0.1, 0.9}) {
                const QPointF p(target["left"].toDouble() + fx * target["width"].toDouble(),
                                target["top"].toDouble() + fy * target["height"].toDouble());
                bool covered = false;
                for (const auto& v : all) {
                    const auto c = v.toObject();
                    if (c["container"].toString() != "Pic1" || !c["visible"].toBool() ||
                        c["z"].toInt() <= target["z"].toInt())
                        continue;
                    covered |= QRectF(c["left"].toDouble(), c["top"].toDouble(), c["width"].toDouble(),
                                      c["height"].toDouble())
                                   .contains(p);
                }
                if (covered) continue;
                QJsonObject at;
                at["left"] = p.x();
                at["top"] = p.y();
                at["width"] = 0;
                at["height"] = 0;
                clickAt(at);
                return;
            }
        ADD_FAILURE() << name.toStdString() << " is covered";
    };
    clickUncovered("MJ_Image(23)");
    ASSERT_TRUE(readUntil([](const ScreenReading&) { return true; })) << output().toStdString();
    clickUncovered("MJ_Image(77)");
    ASSERT_TRUE(readUntil([](const ScreenReading& r) {
        return r.control("MainForm", "MJ_Image(77)")["top"].toDouble() == 340;
    })) << output().toStdString();
    for (const auto& [name, left, picture] : {std::tuple{"MJ_Image(23)", 400, "res:218"},
                                              std::tuple{"MJ_Image(77)", 490, "res:233"}}) {
        const auto c = control(name);
        EXPECT_EQ(QRectF(c["left"].toDouble(), c["top"].toDouble(), c["width"].toDouble(), c["height"].toDouble()),
                  QRectF(left, 340, 45, 60))
            << name;
        EXPECT_EQ(c["picture"].toString(), picture) << name;
        EXPECT_TRUE(c["visible"].toBool()) << name;
    }
    keepPicture("wall-reveal.png");
    release("walls");

    // The clicks sent nothing, neither while the scenario held nor in the silence after.
    EXPECT_TRUE(reached("ok   line 144: expect-silence")) << report().toStdString();
    EXPECT_FALSE(report().contains("FAIL")) << report().toStdString();
}

TEST_F(OwnTurn, AJingHandPlaysWithoutInput) {
    env.insert("QT_QPA_PLATFORM", testsupport::offscreenWithScreen({1280, 1024}));
    play("jing_hand.scn");

    // The reveal: the jing panel with the main and second jing standing, the main jing
    // lying face up on the lifted wall tile.
    ASSERT_TRUE(held("reveal")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) { return r.control("MainForm", "ZJ_image")["visible"].toBool(); }))
        << output().toStdString();
    EXPECT_TRUE(visible("Pelko"));
    EXPECT_EQ(control("ZJ_image")["picture"].toString(), "res:365");
    EXPECT_TRUE(visible("FJ_image"));
    EXPECT_EQ(control("FJ_image")["picture"].toString(), "res:360");
    EXPECT_EQ(control("MJ_Image(82)")["picture"].toString(), "res:293");
    EXPECT_TRUE(visible("MJ_Image(82)"));
    keepPicture("jing-reveal.png");
    release("reveal");

    // The own score: the 霸王 mark and the row of 3万 3万 东 in front of the own seat, for
    // five seconds.
    ASSERT_TRUE(reached("send cmd=8 seat=4")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) { return r.control("MainForm", "img_bawang(0)")["visible"].toBool(); },
                          Pace::Close))
        << output().toStdString();
    const char* const row[3] = {"res:221", "res:221", "res:201"};
    for (int k = 1; k <= 3; ++k) {
        const auto tile = control(QStringLiteral("img0_jing(%1)").arg(k));
        EXPECT_TRUE(tile["visible"].toBool()) << k;
        EXPECT_EQ(tile["picture"].toString(), row[k - 1]) << k;
        EXPECT_EQ(tile["top"].toDouble(), 430) << k;
    }
    keepPicture("jing-score.png");
    // Five seconds after the first score the rows and marks are gone.
    EXPECT_TRUE(readUntil([](const ScreenReading& r) {
        return !r.control("MainForm", "img_bawang(0)")["visible"].toBool() && r.control("MainForm", "img0_jing(1)").isEmpty();
    })) << output().toStdString();

    // The pass and the discard of the first prompt, and the pass alone of the second,
    // byte for byte; nothing else.
    ASSERT_TRUE(reached("ok   line 82: expect-silence")) << report().toStdString();
    const QString r = report();
    for (const char* passed : {"ok   line 49: expect cmd=7 seat=4 seq=17 v=1,0,0,0", "ok   line 50: expect cmd=2 seat=4 seq=17 b14=4016",
                               "ok   line 57: expect cmd=7 seat=4 seq=18 v=1,0,0,0", "ok   line 58: expect-silence"})
        EXPECT_TRUE(r.contains(passed)) << passed << "\n" << r.toStdString();
    EXPECT_FALSE(r.contains("FAIL")) << r.toStdString();
}

}  // namespace
