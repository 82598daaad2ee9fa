#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "support/frames.h"

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

// Starts the table-server on a scenario with --port 0, lets client talk to it, then
// collects the report and the exit status.
Run playScenario(const char* scenarioText, const std::function<void(QTcpSocket&)>& client) {
    QTemporaryDir dir;
    const QString file = dir.filePath("s.scn");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(scenarioText);
    f.close();
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(DUNMARRA_BUILD_DIR "/tools/table-server/table-server", {"--port", "0", file});
    Run run;
    if (!server.waitForStarted()) {
        ADD_FAILURE() << "table-server did not start";
        return run;
    }
    QByteArray out;
    int port = 0;
    static const QRegularExpression re("listening on 127\\.0\\.0\\.1:(\\d+)");
    while (!port && server.waitForReadyRead(5000)) {
        out += server.readAll();
        if (auto m = re.match(QString::fromUtf8(out)); m.hasMatch()) port = m.captured(1).toInt();
    }
    if (port) {
        QTcpSocket sock;
        sock.connectToHost("127.0.0.1", static_cast<quint16>(port));
        EXPECT_TRUE(sock.waitForConnected(5000));
        client(sock);
        sock.abort();
    }
    if (!server.waitForFinished(15000)) server.kill();
    out += server.readAll();
    run.exitCode = server.exitStatus() == QProcess::NormalExit ? server.exitCode() : -1;
    run.output = QString::fromUtf8(out);
    return run;
}

void sendFrame(QTcpSocket& s, std::string_view text) {
    auto f = testsupport::frame(text);
    s.write(reinterpret_cast<const char*>(f.data()), 272);
    s.waitForBytesWritten(5000);
}

QByteArray readBytes(QTcpSocket& s, int n) {
    QByteArray got;
    while (got.size() < n && (s.bytesAvailable() || s.waitForReadyRead(5000)))
        got += s.read(n - got.size());
    return got;
}

}  // namespace

TEST(TableServerTest, PlaysAScenarioAndPassesWhenEveryLineHolds) {
    const char* sc =
        "accept within 5000\n"
        "expect cmd=18 seat=0 seq=0 v=0,0,0,256 ignore 16-31 32-259\n"
        "send cmd=6 seat=2 seq=7 v=1,-2,3,4 echo=1234\n"
        "send-raw 0102\n"
        "send-raw 03\n"
        "expect-silence 100\n"
        "expect cmd=24 seat=1 echo=1234 within 2000\n"
        "expect-close within 2000\n";
    auto run = playScenario(sc, [](QTcpSocket& s) {
        sendFrame(s, "cmd=18 v=0,0,0,256 b16=616C696365 b32=746B");
        const QByteArray got = readBytes(s, 275);
        ASSERT_EQ(got.size(), 275);
        scenario::Frame f{};
        std::copy(got.begin(), got.begin() + 272, f.begin());
        EXPECT_TRUE(testsupport::frameMatches("cmd=6 seat=2 seq=7 v=1,-2,3,4 echo=1234", f));
        EXPECT_EQ(got.mid(272), QByteArray("\x01\x02\x03"));
        // Well past the server's 100 ms of silence, even on a busy machine.
        QThread::msleep(800);
        sendFrame(s, "cmd=24 seat=1 echo=1234");
        s.disconnectFromHost();
        if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(2000);
    });
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("all 8 lines passed")) << run.output.toStdString();
    // The ignored name and ticket bytes do not show in the report.
    EXPECT_FALSE(run.output.contains("61")) << run.output.toStdString();
}

TEST(TableServerTest, ReportsEveryDifferingOffsetAndFailsTheRun) {
    const char* sc =
        "accept within 5000\n"
        "expect cmd=18 v=0,0,0,256 ignore 16-31 within 2000\n"
        "expect cmd=24 within 300\n"
        "expect-close within 300\n";
    auto run = playScenario(sc, [](QTcpSocket& s) {
        // Wrong command, wrong value, a byte in an ignored range and one outside it.
        sendFrame(s, "cmd=24 v=0,0,0,1 b20=AA b40=BB");
        QThread::msleep(1000);  // then nothing: the next frame never comes, nor the close
        readBytes(s, 0);
    });
    EXPECT_EQ(run.exitCode, 1);
    const std::string out = run.output.toStdString();
    EXPECT_NE(out.find("FAIL line 2: expect cmd=18 v=0,0,0,256 ignore 16-31 within 2000"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("[3] expected 12 received 18"), std::string::npos) << out;
    EXPECT_NE(out.find("[14] expected 01 received 00"), std::string::npos) << out;
    EXPECT_NE(out.find("[15] expected 00 received 01"), std::string::npos) << out;
    EXPECT_NE(out.find("[40] expected 00 received BB"), std::string::npos) << out;
    EXPECT_EQ(out.find("[20]"), std::string::npos) << out;
    EXPECT_NE(out.find("FAIL line 3"), std::string::npos) << out;
    EXPECT_NE(out.find("received 0 of 272 bytes within 300 ms"), std::string::npos) << out;
    EXPECT_NE(out.find("FAIL line 4"), std::string::npos) << out;
    EXPECT_NE(out.find("still open after 300 ms"), std::string::npos) << out;
    EXPECT_NE(out.find("3 of 4 lines failed"), std::string::npos) << out;
}

TEST(TableServerTest, BadScenarioIsRefusedBeforeListening) {
    QTemporaryDir dir;
    QFile f(dir.filePath("bad.scn"));
    f.open(QIODevice::WriteOnly);
    f.write("accept\nexpect cmd=999\n");
    f.close();
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(DUNMARRA_BUILD_DIR "/tools/table-server/table-server",
                 {"--port", "0", f.fileName()});
    ASSERT_TRUE(server.waitForFinished(5000));
    EXPECT_EQ(server.exitCode(), 2);
    const QString out = QString::fromUtf8(server.readAll());
    EXPECT_TRUE(out.contains("line 2")) << out.toStdString();
    EXPECT_FALSE(out.contains("listening")) << out.toStdString();
}
