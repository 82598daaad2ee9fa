// The own turn in the real client, against scenarios played by the table-server: an own
// prompt that the client answers by itself, the prompt's buttons and clock read back from
// the screen, a jing hand whose prompts the client answers when their clocks run out,
// and, on an X server with a real pointer, a hand tile and the 过 button clicked, and a
// peng claimed with the 碰 button and laid out by its broadcast.

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <functional>
#include <vector>

#include "e2e/installed_client.h"
#include "e2e/scenario_server.h"
#include "support/grab.h"
#include "support/inspect.h"
#include "support/screen_config.h"

using testsupport::ScreenReading;
using testsupport::waitUntil;

namespace {

class OwnTurn : public e2e::InstalledClient {
  protected:
    void TearDown() override {
        InstalledClient::TearDown();
        server.stop();
        if (xvfb.state() != QProcess::NotRunning) {
            xvfb.kill();
            xvfb.waitForFinished(3000);
        }
    }

    // The table-server on tests/e2e/<scenario>, then the client with a launch line for
    // it (account alice) and the screen readings on request.
    void play(const char* scenario) {
        playFile(DUNMARRA_SOURCE_DIR "/tests/e2e/" + QString::fromUtf8(scenario), "alice");
    }
    void playFile(const QString& scenario, const QString& account) {
        ASSERT_TRUE(server.start(scenario));
        env.insert("DUNMARRA_INSPECT", readings);
        start(join({account, "T1ck3t", "127.0.0.1", server.port(), "Room", "0", "10.9.9.9", "1080", "pu", "pw", "0",
                    "", "", "0", "0", "1", base}));
    }

    // An X server on a free display for the client, which then runs on it; false without
    // Xvfb or xdotool.
    bool startX() {
        const QString xvfbBin = QStandardPaths::findExecutable("Xvfb");
        xdotool = QStandardPaths::findExecutable("xdotool");
        if (xvfbBin.isEmpty() || xdotool.isEmpty()) return false;
        // The server names the display it took on its standard output.
        xvfb.start(xvfbBin, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        EXPECT_TRUE(xvfb.waitForStarted());
        QByteArray number;
        EXPECT_TRUE(waitUntil([&] { return (number += xvfb.readAllStandardOutput()).contains('\n'); }, 10000));
        display = ":" + QString::fromUtf8(number.trimmed());
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    // xdotool with `args` on that display; its output.
    QString x(const QStringList& args) {
        QProcess p;
        auto e = QProcessEnvironment::systemEnvironment();
        e.insert("DISPLAY", display);
        p.setProcessEnvironment(e);
        p.start(xdotool, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The pointer pressed and released with the left button at the centre of control `c`
    // of the last reading, in the table window as the X server knows it.
    void clickAt(const QJsonObject& c) {
        if (window.isEmpty()) window = x({"search", "--onlyvisible", "--name", "^Dunmarra$"}).split('\n').value(0);
        ASSERT_FALSE(window.isEmpty());
        const QPointF pic1(control("Pic1")["left"].toDouble() / 15, control("Pic1")["top"].toDouble() / 15);
        const QPointF at = pic1 + QPointF(c["left"].toDouble() + c["width"].toDouble() / 2,
                                          c["top"].toDouble() + c["height"].toDouble() / 2);
        x({"mousemove", "--window", window, QString::number(qRound(at.x())), QString::number(qRound(at.y()))});
        x({"click", "1"});
    }

    // Until the scenario has reported `text`.
    bool reached(const char* text) { return server.waitFor(text, 30000); }

    // Reads the screen until `shown` holds, every 0.2 s for at most `seconds`.
    bool readUntil(const std::function<bool(const ScreenReading&)>& shown, int seconds = 4) {
        reading.reset();
        for (int tries = 0; tries < 5 * seconds && !(reading && shown(*reading)); ++tries) {
            if (tries > 0) waitUntil([] { return false; }, 200);
            reading = testsupport::inspectProcess(proc.processId(), readings, ++taken, [&] { return output(); });
            if (!reading) return false;
        }
        return reading && shown(*reading);
    }
    QJsonObject control(const QString& name) { return reading->control("MainForm", name); }
    bool visible(const QString& name) { return control(name)["visible"].toBool(); }

    // Keeps the reading's picture of the table window under test-artifacts/.
    void keepPicture(const QString& name) {
        ASSERT_EQ(reading->pictures.count("MainForm"), 1u);
        const QString kept = testsupport::artifactDir() + "/" + name;
        QFile::remove(kept);
        EXPECT_TRUE(QFile::copy(reading->pictures.at("MainForm"), kept));
    }

    QString report() { return QString::fromUtf8(server.report()); }

    e2e::ScenarioServer server;
    QProcess xvfb;
    QString xdotool, display, window;
    QString readings = root.path() + "/readings";
    std::optional<ScreenReading> reading;
    int taken = 0;
};

TEST_F(OwnTurn, ThePromptAnswersItselfOrShowsTheButtonsAndTheClock) {
    env.insert("QT_QPA_PLATFORM", testsupport::offscreenWithScreen(root.path(), {1280, 1024}));
    play("own_prompt.scn");

    // With the own hand empty the pass and the empty discard leave without a click, and
    // nothing shows.
    ASSERT_TRUE(reached("expect cmd=2 seat=4 seq=17 echo=1234")) << report().toStdString();
    EXPECT_TRUE(report().contains("ok   line 17: expect cmd=2")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading&) { return true; })) << output().toStdString();
    for (int k = 0; k <= 5; ++k) EXPECT_FALSE(visible(QStringLiteral("Operation(%1)").arg(k))) << k;
    EXPECT_FALSE(visible("Time_Img"));
    EXPECT_FALSE(visible("Number"));

    // After the deal and the own draw the prompt shows the buttons and its 15 s.
    ASSERT_TRUE(reached("send cmd=6 seat=4 seq=18")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) {
        return r.control("MainForm", "Operation(5)")["visible"].toBool();
    })) << output().toStdString();
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(visible(QStringLiteral("Operation(%1)").arg(k))) << k;
    EXPECT_FALSE(visible("Operation(0)"));
    EXPECT_TRUE(visible("Time_Img"));
    EXPECT_TRUE(visible("Number"));
    EXPECT_EQ(control("Number")["text"].toString(), "15");
    keepPicture("own-prompt.png");
    EXPECT_TRUE(reached("ok   line 45: expect-silence")) << report().toStdString();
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
    ASSERT_TRUE(reached("b15=$T echo=1234")) << report().toStdString();
    ASSERT_TRUE(readUntil([&](const ScreenReading& r) {
        return r.control("MainForm", tile)["width"].toDouble() == 36;
    })) << output().toStdString();
    const auto laid = control(tile);
    EXPECT_EQ(laid["left"].toDouble(), (1024 - 48) / 2.0);
    EXPECT_EQ(laid["top"].toDouble(), (768 - 78) / 2.0);
    EXPECT_EQ(laid["height"].toDouble(), 50);
    EXPECT_EQ(laid["picture"].toString(), QStringLiteral("res:%1").arg(standing - 144));
    keepPicture("own-discard-click.png");

    // 过 after another seat's discard.
    ASSERT_TRUE(reached("send cmd=6 seat=4 seq=18")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) {
        return r.control("MainForm", "Operation(5)")["enabled"].toBool();
    })) << output().toStdString();
    clickAt(control("Operation(5)"));
    EXPECT_TRUE(reached("expect cmd=7 seat=4 seq=18 v=1,0,0,0 echo=1234 within 120000")) << report().toStdString();
    EXPECT_TRUE(reached("ok   line 48: expect-silence")) << report().toStdString();
    const QString r = report();
    for (const char* passed : {"ok   line 38: expect cmd=7 seat=4 seq=17", "ok   line 39: expect cmd=2 seat=4 seq=17",
                               "ok   line 40: send cmd=2 seat=4 b11=$F b15=$T", "ok   line 47: expect cmd=7 seat=4 seq=18"})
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
    ASSERT_TRUE(reached("ok   line 75: send cmd=7 seat=4 v=8,35,35,35")) << report().toStdString();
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

    EXPECT_TRUE(reached("ok   line 77: expect-silence")) << report().toStdString();
    EXPECT_FALSE(report().contains("FAIL")) << report().toStdString();
}

TEST_F(OwnTurn, AJingHandPlaysWithoutInput) {
    env.insert("QT_QPA_PLATFORM", testsupport::offscreenWithScreen(root.path(), {1280, 1024}));
    play("jing_hand.scn");

    // The reveal: the jing panel with the main and second jing standing, the main jing
    // lying face up on the lifted wall tile.
    ASSERT_TRUE(reached("send cmd=14 v=0,2,0,0")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) { return r.control("MainForm", "ZJ_image")["visible"].toBool(); },
                          15))
        << output().toStdString();
    EXPECT_TRUE(visible("Pelko"));
    EXPECT_EQ(control("ZJ_image")["picture"].toString(), "res:365");
    EXPECT_TRUE(visible("FJ_image"));
    EXPECT_EQ(control("FJ_image")["picture"].toString(), "res:360");
    EXPECT_EQ(control("MJ_Image(82)")["picture"].toString(), "res:293");
    EXPECT_TRUE(visible("MJ_Image(82)"));
    keepPicture("jing-reveal.png");

    // The own score: the 霸王 mark and the row of 3万 3万 东 in front of the own seat.
    ASSERT_TRUE(reached("send cmd=8 seat=4")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) { return r.control("MainForm", "img_bawang(0)")["visible"].toBool(); },
                          10))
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
    }, 10)) << output().toStdString();

    // The pass and the discard of the first prompt, and the pass alone of the second,
    // byte for byte; nothing else.
    ASSERT_TRUE(reached("ok   line 81: expect-silence")) << report().toStdString();
    const QString r = report();
    for (const char* passed : {"ok   line 48: expect cmd=7 seat=4 seq=17 v=1,0,0,0", "ok   line 49: expect cmd=2 seat=4 seq=17 b14=4016",
                               "ok   line 56: expect cmd=7 seat=4 seq=18 v=1,0,0,0", "ok   line 57: expect-silence"})
        EXPECT_TRUE(r.contains(passed)) << passed << "\n" << r.toStdString();
    EXPECT_FALSE(r.contains("FAIL")) << r.toStdString();
}

}  // namespace
