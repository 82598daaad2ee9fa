// The chat of the real client on an X server of its own: a line typed into the chat line
// reaches the scenario server byte for byte, a second Enter within 800 ms sends nothing;
// another seat's quick phrase shows in its bubble beside that seat and its emoticon over
// it; a click on the history toggle shows the history with its lines.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>

#include "e2e/installed_client.h"
#include "e2e/scenario_server.h"
#include "e2e/x_pointer.h"
#include "platform/gbk.h"
#include "support/frames.h"
#include "support/grab.h"
#include "support/inspect.h"
#include "support/wait.h"

using testsupport::ScreenReading;
using testsupport::waitUntil;

namespace {

class ChatRun : public e2e::InstalledClient {
  protected:
    void TearDown() override {
        InstalledClient::TearDown();
        server.stop();
        pointer.stop();
    }

    // The scenario: alice (nickname abc) at seat 4, zhu at seat 8 (the right view), lan and
    // mei at seats 1 and 2; the typed line expected, held until the test has seen the second
    // Enter refused, then silence, then zhu's quick phrase 2 of list 2 and emoticon 5, and
    // the connection kept while the test reads the screen.
    QString scenario() const {
        testsupport::CmdPlayerInfo own;
        own.seat = 15;
        own.nickname = QStringLiteral("abc");
        own.account = "alice";
        own.face = "m2";
        own.money = 5000;
        own.echo = 0x1234;
        testsupport::CmdPlayerInfo zhu = own;
        zhu.seat = 0;
        zhu.nickname = QStringLiteral("Zhu");
        zhu.account = "zhu";
        zhu.voiceDialect = "27";
        zhu.voiceSpeaker = "10";
        zhu.sex = 1;
        testsupport::CmdPlayerInfo lan = zhu, mei = zhu;
        lan.nickname = QStringLiteral("Lan");
        lan.account = "lan";
        mei.nickname = QStringLiteral("Mei");
        mei.account = "mei";
        const auto hex = [](const QString& s) {
            const QByteArray b = platform::gbk::encode(s);
            return scenario::toHex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.constData()),
                                                            static_cast<size_t>(b.size())));
        };
        QStringList lines = {
            "accept within 120000",
            "expect cmd=18 seat=0 seq=0 v=0,0,0,256 ignore 16-31 32-259 within 120000",
            "send cmd=18 v=3,15,0,1 echo=1234",
            "skip cmd=24",
            QString::fromStdString("send " + own.text()),
            QString::fromStdString("send " + lan.text()),
            QString::fromStdString("send " + mei.text()),
            QString::fromStdString("send " + zhu.text()),
            "send cmd=3 seat=1 b16=6C616E echo=1234",
            "send cmd=3 seat=2 b16=6D6569 echo=1234",
            "send cmd=3 seat=4 b16=616C696365 echo=1234",
            "send cmd=3 seat=8 b16=7A6875 echo=1234",
            "# abc&说道: hi",
            "expect cmd=19 seat=4 b16=" + QString::fromStdString(hex(QStringLiteral("abc&说道: hi"))) +
                " echo=1234 within 120000",
            "hold typed",
            "expect-silence 1500",
            "# Zhu说道: 快一点嘛",
            QString::fromStdString(
                "send " + testsupport::chatFrameText(8, 2, 2, QStringLiteral("Zhu说道: 快一点嘛"), "zhu") + " echo=1234"),
            QString::fromStdString("send " + testsupport::chatFrameText(8, 3, 5, QString(), "zhu") + " echo=1234"),
            "hold end",
        };
        return lines.join('\n') + '\n';
    }

    // Reads the screen until `shown` holds, for at most the wait cap.
    bool readUntil(const std::function<bool(const ScreenReading&)>& shown,
                   testsupport::Pace pace = testsupport::Pace::Spaced) {
        return testsupport::readUntil(
            reading, [&] { return testsupport::inspectProcess(proc.processId(), readings, ++taken, [&] { return output(); }); },
            shown, pace);
    }
    void keep(const QString& window, const QString& name) {
        ASSERT_EQ(reading->pictures.count(window), 1u) << window.toStdString();
        const QString kept = testsupport::artifactDir() + "/" + name;
        QFile::remove(kept);
        EXPECT_TRUE(QFile::copy(reading->pictures.at(window), kept));
    }
    QString report() { return QString::fromUtf8(server.report()); }

    e2e::ScenarioServer server;
    e2e::XPointer pointer;
    QString readings = root.path() + "/readings";
    std::optional<ScreenReading> reading;
    int taken = 0;
};

TEST_F(ChatRun, TypedLineBubbleEmoticonAndHistory) {
    if (!pointer.start(env)) GTEST_SKIP() << "Xvfb or xdotool is missing";
    QFile phrases(install + "/chat.ini");
    ASSERT_TRUE(phrases.open(QIODevice::WriteOnly));
    phrases.write(platform::gbk::encode(QStringLiteral("[Phrase2]\r\nnum=2\r\n1=你好\r\n2=快一点嘛\r\n")));
    phrases.close();
    QFile scn(root.path() + "/chat.scn");
    ASSERT_TRUE(scn.open(QIODevice::WriteOnly));
    scn.write(scenario().toUtf8());
    scn.close();
    ASSERT_TRUE(server.start(scn.fileName()));
    env.insert("DUNMARRA_INSPECT", readings);
    start(join({"alice", "T1ck3t", "127.0.0.1", server.port(), "Room", "0", "10.9.9.9", "1080", "pu", "pw", "0", "",
                "", "0", "0", "1", base}));

    ASSERT_TRUE(server.waitFor("ok   line 12:")) << report().toStdString();
    // The pump hands the client one frame a tick: the typed line names the own seat once the
    // seat draw's fourth frame is handled, which turns the second button into 继续.
    ASSERT_TRUE(readUntil([](const ScreenReading& r) {
        return r.control("MainForm", "Chat")["visible"].toBool() &&
               r.control("MainForm", "AnNiu(2)")["picture"].toString() == "res:107";
    })) << output().toStdString();
    ASSERT_TRUE(pointer.clickAt(*reading, reading->control("MainForm", "Chat")));
    // Two lines typed by one xdotool run, so the second Enter comes well within the 800 ms
    // after the first (a second run's start alone can take longer on a busy machine).
    pointer.xdotool({"key", "--delay", "20", "h", "i", "Return", "h", "i", "Return"});
    // The line goes out; the second Enter is refused with a line in the history, and the
    // silence after the hold shows that it sent nothing.
    ASSERT_TRUE(server.waitFor("holds until typed is released")) << report().toStdString();
    EXPECT_TRUE(report().contains("ok   line 14: expect cmd=19")) << report().toStdString();
    const auto history = [](const ScreenReading& r) { return QString(QJsonDocument(r.control("Talk", "Text1")).toJson()); };
    EXPECT_TRUE(readUntil([&](const ScreenReading& r) { return history(r).contains(QStringLiteral("（发送消息太快！）")); }))
        << output().toStdString();
    server.release("typed");
    ASSERT_TRUE(server.waitFor("ok   line 16: expect-silence")) << report().toStdString();

    // The phrase in the bubble beside the right seat, the emoticon over that seat, each for
    // a few seconds.
    ASSERT_TRUE(readUntil(
        [](const ScreenReading& r) {
            return r.window("frmSpeakBox")["visible"].toBool() && r.control("MainForm", "ucAni_BBQS(3)")["visible"].toBool();
        },
        testsupport::Pace::Close))
        << output().toStdString();
    const QJsonObject box = reading->window("frmSpeakBox");
    EXPECT_EQ(box["caption"].toString(), QStringLiteral("speakbox"));
    EXPECT_EQ(reading->control("frmSpeakBox", "labPhrase")["text"].toString(), QStringLiteral("快一点嘛"));
    const QJsonObject form = reading->window("MainForm");
    EXPECT_GT(box["left"].toDouble(), form["left"].toDouble() + form["width"].toDouble() / 2);
    keep("frmSpeakBox", "chat-bubble.png");
    keep("MainForm", "chat-emoticon.png");

    // The history toggle shows the lines.
    ASSERT_TRUE(pointer.clickAt(*reading, reading->control("MainForm", "Lbchat")));
    ASSERT_TRUE(readUntil([](const ScreenReading& r) { return r.window("Talk")["visible"].toBool(); }))
        << output().toStdString();
    EXPECT_EQ(reading->window("Talk")["caption"].toString(), QStringLiteral("聊天"));
    const QString text1 = history(*reading);
    EXPECT_TRUE(text1.contains(QStringLiteral("（发送消息太快！）"))) << text1.toStdString();
    EXPECT_TRUE(text1.contains(QStringLiteral("Zhu说道: 快一点嘛"))) << text1.toStdString();
    keep("Talk", "chat-history.png");
    EXPECT_FALSE(report().contains("FAIL")) << report().toStdString();
}

}  // namespace
