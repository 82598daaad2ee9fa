// The real client against the table-server: the server takes the login, completes a seat
// change carrying a reconnect id and closes the connection. The client's new connection
// opens with the reconnect frame; the server's verdict then keeps the player at the table
// (the line saying so, heartbeats with the login's echo bytes) or sends the player back to
// the lobby with a message.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <ostream>
#include <string>

#include "connection/lobby_link.h"
#include "e2e/installed_client.h"
#include "e2e/scenario_server.h"
#include "platform/window_bus.h"
#include "support/inspect.h"
#include "support/wait.h"

using testsupport::waitUntil;

namespace {

struct Case {
    const char* id;  // bytes 268..271 of the seat change, hex
    int verdict;     // byte 15 of the reconnect verdict
};

void PrintTo(const Case& c, std::ostream* os) { *os << "id " << c.id << ", verdict " << c.verdict; }

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.id) + "_" + std::to_string(info.param.verdict);
}

class ReconnectRun : public e2e::InstalledClient, public ::testing::WithParamInterface<Case> {
  protected:
    void TearDown() override {
        InstalledClient::TearDown();
        server.stop();
    }

    // Login accepted with the echo bytes 12 34; after the first heartbeat the seat change
    // (byte 15 = 2) with the id, then the connection closes. The new connection's first
    // frame must be the login frame as command 28 with the echo bytes and the id.
    QString scenario(const Case& c) const {
        const QString id = QString::fromLatin1(c.id);
        QStringList lines = {
            "accept within 120000",
            "expect cmd=18 seat=0 seq=0 v=0,0,0,256 capture LOGIN=16-259 within 120000",
            "send cmd=18 v=3,15,0,1 echo=1234",
            "expect cmd=24 seat=0 echo=1234 within 120000",
            // Away from the heartbeat's beat, so that none comes before the reconnect frame.
            "pause 2000",
            "send cmd=16 seat=1 v=0,0,0,2 b268=" + id + " echo=1234",
            "close",
            "accept within 120000",
            "expect cmd=28 seat=0 seq=0 v=0,0,0,256 b16=$LOGIN b268=" + id + " echo=1234 within 120000",
            QStringLiteral("send cmd=29 v=0,0,0,%1 echo=1234").arg(c.verdict),
        };
        if (c.verdict == 1)
            lines += {"expect cmd=24 seat=0 echo=1234 within 120000", "hold end"};
        else
            lines += "expect-close within 120000";
        return lines.join('\n') + '\n';
    }

    void run(const Case& c) {
        QFile scn(root.path() + "/reconnect.scn");
        ASSERT_TRUE(scn.open(QIODevice::WriteOnly));
        scn.write(scenario(c).toUtf8());
        scn.close();
        ASSERT_TRUE(server.start(scn.fileName()));
        env.insert("DUNMARRA_INSPECT", readings);
        start(join({"alice", "T1ck3t", "127.0.0.1", server.port(), "Room", "0", "", "0", "", "", "0", "", "", "0",
                    "0", "1", base}));
    }
    QString report() { return QString::fromUtf8(server.report()); }
    size_t restores() const {
        size_t n = 0;
        for (const auto& m : lobby->messages()) n += m.msg == platform::WM_SYSCOMMAND && m.wParam == platform::SC_RESTORE;
        return n;
    }

    e2e::ScenarioServer server;
    QString readings = root.path() + "/readings";
};

class Accepted : public ReconnectRun {};
class Refused : public ReconnectRun {};

TEST_P(Accepted, TheClientStaysAtTheTable) {
    run(GetParam());
    ASSERT_TRUE(server.waitFor("ok   line 9: expect cmd=28")) << report().toStdString();
    ASSERT_TRUE(server.waitFor("ok   line 10: send cmd=29")) << report().toStdString();
    // The line of the accepted verdict stands alone.
    std::optional<testsupport::ScreenReading> reading;
    auto lines = [&](int k) {
        return reading->control("MainForm", QStringLiteral("Sysmsg(%1)").arg(k))["items"].toArray();
    };
    int taken = 0;
    testsupport::readUntil(
        reading, [&] { return testsupport::inspectProcess(proc.processId(), readings, ++taken, [&] { return output(); }); },
        [&](const testsupport::ScreenReading&) { return lines(0) == QJsonArray{QStringLiteral("正在重连服务器，请等待...！")}; });
    ASSERT_TRUE(reading) << output().toStdString();
    EXPECT_EQ(lines(0), QJsonArray{QStringLiteral("正在重连服务器，请等待...！")});
    EXPECT_TRUE(lines(1).isEmpty());
    // Heartbeats go on with the login's echo bytes, and the client runs on.
    EXPECT_TRUE(server.waitFor("ok   line 11: expect cmd=24")) << report().toStdString();
    EXPECT_EQ(proc.state(), QProcess::Running);
    EXPECT_FALSE(report().contains("FAIL")) << report().toStdString();
    EXPECT_FALSE(output().contains("msgbox:")) << output().toStdString();
}

// An id whose last byte is 80 or more is carried back as it came.
INSTANTIATE_TEST_SUITE_P(Ids, Accepted, ::testing::Values(Case{"78563412", 1}, Case{"78563480", 1}),
                         caseName);

TEST_P(Refused, TheClientSaysSoRestoresTheLobbyAndEnds) {
    run(GetParam());
    ASSERT_TRUE(server.waitFor("ok   line 10: send cmd=29")) << report().toStdString();
    ASSERT_TRUE(finished()) << output().toStdString();
    EXPECT_TRUE(output().contains("msgbox: Dunmarra: 重连服务器失败，退出后请重新入座！")) << output().toStdString();
    // The start-up's restore, then the verdict's.
    EXPECT_TRUE(waitUntil([&] { return restores() == 2; })) << restores();
    const auto messages = lobby->messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().wParam, platform::SC_RESTORE);
    EXPECT_TRUE(server.waitFor("ok   line 11: expect-close")) << report().toStdString();
    EXPECT_FALSE(report().contains("FAIL")) << report().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Verdicts, Refused, ::testing::Values(Case{"78563412", 0}, Case{"78563412", 2}),
                         caseName);

}  // namespace
