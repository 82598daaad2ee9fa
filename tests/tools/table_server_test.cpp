/*
 * Drives the table-server tool as a separate process: each test writes a scenario file, starts the
 * server on a loopback port, reads the port from its "listening on" line and plays the client side
 * over TCP. The client either waits on bytes the server sends or, through Server, waits until the
 * server's merged stdout/stderr report reaches a given line, which orders what it sends against
 * the server's timed steps. After the client returns, the socket is dropped and the exit status
 * and full report are checked, with 0 for a pass, 1 for a failed line and 2 for a refused
 * scenario. The last part starts the server with --http-root and checks its file server and the
 * ${HTTP} and ${MD5:...} names in scenario text.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "support/frames.h"
#include "support/wait.h"

namespace {

// exitCode stays -1 when the server did not start, crashed or had to be killed.
struct Run {
    int exitCode = -1;
    QString output;
};

// The running server as the test's client sees it: its report so far and its standard
// input, where hold lines take their releases.
class Server {
  public:
    // out is the same buffer playScenario collects the report in, so reading here and later
    // reading there both add to one report.
    Server(QProcess& process, QByteArray& out) : process_(process), out_(out) {}
    // Until the report holds `text` (a line the server reaches after what the client did),
    // or the server has ended without it.
    bool reported(const QString& text) {
        // Also stops once the process has ended, so a server that exits without the line does not
        // keep the test waiting for it.
        testsupport::waitUntil([&] { return report().contains(text) || process_.state() == QProcess::NotRunning; });
        return report().contains(text);
    }
    QString report() {
        // Drains whatever the process has written since the last call into the shared buffer and
        // returns the whole report so far.
        out_ += process_.readAll();
        return QString::fromUtf8(out_);
    }
    void write(const QByteArray& lines) {
        process_.write(lines);
        process_.waitForBytesWritten(testsupport::kWaitCapMs);
    }
    // Ends the server's standard input, which a --holds run takes as no further releases.
    void closeInput() { process_.closeWriteChannel(); }

  private:
    QProcess& process_;
    QByteArray& out_;
};
using ClientWithServer = std::function<void(QTcpSocket&, Server&)>;

// Starts the table-server on a scenario at the given port (0: a free one of its choice),
// lets client talk to it, then collects the report and the exit status.
// kLowPort asks for a free port below 32768 (--port low).
constexpr int kLowPort = -1;
// The scenario file lives in a temporary folder that lasts until this function returns, after the
// server has finished with it.
Run playScenario(const char* scenarioText, const ClientWithServer& client, int listenPort = 0,
                 const QStringList& options = {}) {
    QTemporaryDir dir;
    const QString file = dir.filePath("s.scn");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(scenarioText);
    f.close();
    QProcess server;
    // Merged channels put the server's errors and its report in one stream, in the order they were
    // written.
    server.setProcessChannelMode(QProcess::MergedChannels);
    // Options go between the port and the scenario file, which stays the last argument.
    server.start(DUNMARRA_BUILD_DIR "/tools/table-server/table-server",
                 QStringList{"--port", listenPort == kLowPort ? QString("low") : QString::number(listenPort)}
                     << options << file);
    Run run;
    if (!server.waitForStarted()) {
        ADD_FAILURE() << "table-server did not start";
        return run;
    }
    QByteArray out;
    int port = 0;
    static const QRegularExpression re("listening on 127\\.0\\.0\\.1:(\\d+)");
    // Reads until the listening line shows up; if it never does within the wait cap, port stays 0
    // and no client is run.
    while (!port && server.waitForReadyRead(testsupport::kWaitCapMs)) {
        out += server.readAll();
        if (auto m = re.match(QString::fromUtf8(out)); m.hasMatch()) port = m.captured(1).toInt();
    }
    // For kLowPort only the range is checked; for a named port the server must use exactly that
    // one; for 0 any port is accepted.
    if (listenPort == kLowPort) {
        EXPECT_GT(port, 0) << out.toStdString();
        EXPECT_LT(port, 32768) << out.toStdString();
    } else if (listenPort) {
        EXPECT_EQ(port, listenPort) << out.toStdString();
    }
    if (port) {
        QTcpSocket sock;
        sock.connectToHost("127.0.0.1", static_cast<quint16>(port));
        EXPECT_TRUE(sock.waitForConnected(testsupport::kWaitCapMs));
        Server peer(server, out);
        client(sock, peer);
        // abort drops the connection at once, so a client that returned without closing still lets
        // the server see the close.
        sock.abort();
    }
    // Up to twice the wait cap for the scenario's remaining timeouts, then the process is killed.
    if (!server.waitForFinished(2 * testsupport::kWaitCapMs)) server.kill();
    out += server.readAll();
    // A killed or crashed server counts as -1, never as its exit code.
    run.exitCode = server.exitStatus() == QProcess::NormalExit ? server.exitCode() : -1;
    run.output = QString::fromUtf8(out);
    return run;
}
// For clients that only need the socket: wraps them into the two-argument form and ignores the
// Server.
Run playScenario(const char* scenarioText, const std::function<void(QTcpSocket&)>& client, int listenPort = 0,
                 const QStringList& options = {}) {
    return playScenario(scenarioText, [&](QTcpSocket& s, Server&) { client(s); }, listenPort, options);
}

// The report after the line that names the port: one line per scenario line, the
// differences under it, and the verdict.
QStringList reportLines(const QString& output) {
    // Everything up to and including the first line containing "listening on" is dropped, so the
    // port number itself never reaches the checks on the report.
    QStringList lines = output.split('\n', Qt::SkipEmptyParts);
    while (!lines.isEmpty() && !lines.front().contains("listening on")) lines.pop_front();
    if (!lines.isEmpty()) lines.pop_front();
    return lines;
}

// A free loopback port whose number contains digits, picked at random among those that
// do, so that runs side by side seldom meet.
int freePortContaining(const QString& digits) {
    // Every port from 1024 to 65535 whose decimal form contains the digits; "6100" for instance
    // allows 6100 and 16100 among others.
    std::vector<int> candidates;
    for (int p = 1024; p <= 65535; ++p)
        if (QString::number(p).contains(digits)) candidates.push_back(p);
    // Up to 50 random picks; a pick counts as free if a probe can listen on it, and the probe
    // gives it up again when it goes out of scope.
    for (int tries = 0; tries < 50; ++tries) {
        const int p = candidates[QRandomGenerator::global()->bounded(
            static_cast<quint32>(candidates.size()))];
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, static_cast<quint16>(p))) return p;
    }
    // 0 when none of the 50 picks could be bound.
    return 0;
}

void sendFrame(QTcpSocket& s, std::string_view text) {
    auto f = testsupport::frame(text);
    // Writes the whole 272-byte frame built from the text, then blocks until it has left the
    // socket.
    s.write(reinterpret_cast<const char*>(f.data()), 272);
    s.waitForBytesWritten(testsupport::kWaitCapMs);
}

scenario::Frame frameOf(const QByteArray& bytes) {
    scenario::Frame f{};
    // At most 272 bytes are copied; a shorter read leaves the rest of the frame zero.
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes.constData()), std::min<qsizetype>(bytes.size(), 272), f.begin());
    return f;
}

QByteArray readBytes(QTcpSocket& s, int n) {
    QByteArray got;
    // Stops at n bytes, or when no data arrives within the wait cap, so the result may be shorter
    // than n and callers check its size.
    while (got.size() < n && (s.bytesAvailable() || s.waitForReadyRead(testsupport::kWaitCapMs)))
        got += s.read(n - got.size());
    return got;
}

// A login whose name and ticket bytes are left out of the comparison, a frame and three
// raw bytes sent, a silence, a heartbeat and the close.
Run playLoginScenario(int port) {
    // Eight lines in all; the ignore ranges cover 16-259, where the client's name and ticket bytes
    // go, so they must not be compared or reported.
    const char* sc =
        "accept within 30000\n"
        "expect cmd=18 seat=0 seq=0 v=0,0,0,256 ignore 16-31 32-259\n"
        "send cmd=6 seat=2 seq=7 v=1,-2,3,4 echo=1234\n"
        "send-raw 0102\n"
        "send-raw 03\n"
        "expect-silence 100\n"
        "expect cmd=24 seat=1 echo=1234 within 30000\n"
        "expect-close within 30000\n";
    return playScenario(
        sc,
        [](QTcpSocket& s, Server& server) {
            sendFrame(s, "cmd=18 v=0,0,0,256 b16=616C696365 b32=746B");
            const QByteArray got = readBytes(s, 275);
            ASSERT_EQ(got.size(), 275);
            scenario::Frame f{};
            std::copy(got.begin(), got.begin() + 272, f.begin());
            EXPECT_TRUE(testsupport::frameMatches("cmd=6 seat=2 seq=7 v=1,-2,3,4 echo=1234", f));
            EXPECT_EQ(got.mid(272), QByteArray("\x01\x02\x03"));
            // Once the server's 100 ms of silence are over.
            ASSERT_TRUE(server.reported("line 6: expect-silence"));
            sendFrame(s, "cmd=24 seat=1 echo=1234");
            s.disconnectFromHost();
            if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(2000);
        },
        port);
}

// Beyond the pass itself, no report line may show the ignored name or ticket bytes, as hex pairs
// with or without blanks between them or as text.
void expectLoginScenarioPassed(const Run& run) {
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("all 8 lines passed")) << run.output.toStdString();
    // The ignored name ("alice") and ticket ("tk") bytes show nowhere in the report.
    static const QRegularExpression ignored("61\\s*6C|74\\s*6B|alice",
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : reportLines(run.output))
        EXPECT_FALSE(line.contains(ignored)) << line.toStdString();
}

}  // namespace

TEST(TableServerTest, PlaysAScenarioAndPassesWhenEveryLineHolds) {
    expectLoginScenarioPassed(playLoginScenario(0));
}

// Each port's digits also appear in the hex of the ignored bytes, so a pass must not depend on
// what the port number looks like.
TEST(TableServerTest, PassesWhateverPortItIsGiven) {
    // Port numbers that share digits with the ignored bytes of the login.
    for (const char* digits : {"61", "16", "6100"}) {
        const int port = freePortContaining(digits);
        SCOPED_TRACE(port);
        ASSERT_NE(port, 0) << "no free port containing " << digits;
        expectLoginScenarioPassed(playLoginScenario(port));
    }
}

// kLowPort makes playScenario pass --port low and check the port it reads back is below 32768.
TEST(TableServerTest, ListensBelow32768WhenAskedForALowPort) {
    const auto run =
        playScenario("accept\nexpect-close\n", [](QTcpSocket& s) { s.disconnectFromHost(); }, kLowPort);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

TEST(TableServerTest, SkippedCommandNeverMeetsAnExpectOrASilence) {
    const char* sc =
        "accept within 30000\n"
        "skip cmd=24\n"
        "expect cmd=18 within 30000\n"
        "expect cmd=6 within 30000\n"
        "send cmd=1\n"
        "expect-silence 300\n"
        "send cmd=2\n"
        "expect cmd=7 within 30000\n"
        "expect-close within 30000\n";
    auto run = playScenario(sc, [](QTcpSocket& s) {
        // A heartbeat between two expected frames.
        sendFrame(s, "cmd=18");
        sendFrame(s, "cmd=24 seat=1");
        sendFrame(s, "cmd=6");
        // One during the silence that follows frame 1, in two pieces.
        ASSERT_EQ(readBytes(s, 272).size(), 272);
        const auto beat = testsupport::frame("cmd=24 seat=1");
        // The heartbeat goes out in pieces of 100 and 172 bytes with 20 ms between them, so a
        // skipped frame split across reads is still recognised as one frame during the silence.
        s.write(reinterpret_cast<const char*>(beat.data()), 100);
        s.waitForBytesWritten(testsupport::kWaitCapMs);
        QThread::msleep(20);
        s.write(reinterpret_cast<const char*>(beat.data()) + 100, 172);
        s.waitForBytesWritten(testsupport::kWaitCapMs);
        // After the silence: a heartbeat before the expected frame and one before the close.
        ASSERT_EQ(readBytes(s, 272).size(), 272);
        sendFrame(s, "cmd=24 seat=1");
        sendFrame(s, "cmd=7");
        sendFrame(s, "cmd=24 seat=1");
        s.disconnectFromHost();
        if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(2000);
    });
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("all 9 lines passed")) << run.output.toStdString();
}

// cmd=19 frames are sent back unchanged as soon as they arrive, during an expect, a pause or a
// silence, and never count as the frame an expect waits for.
TEST(TableServerTest, RelayedCommandComesBackAtOnceAndNeverMeetsAnExpect) {
    const char* sc =
        "accept within 30000\n"
        "relay cmd=19\n"
        "expect cmd=18 within 30000\n"
        "pause 600\n"
        "send cmd=1\n"
        "expect-silence 300\n"
        "expect cmd=7 within 30000\n"
        "expect-close within 30000\n";
    auto run = playScenario(sc, [](QTcpSocket& s, Server& server) {
        // One before the expected frame, one during the pause, one during the silence:
        // each comes back unchanged before anything else the server sends.
        const auto chat = [](int n) { return "cmd=19 seat=1 v=0,0,0," + std::to_string(n) + " b16=6869"; };
        sendFrame(s, chat(1));
        sendFrame(s, "cmd=18");
        auto back = readBytes(s, 272);
        ASSERT_EQ(back.size(), 272);
        EXPECT_TRUE(testsupport::frameMatches(chat(1), frameOf(back)));
        sendFrame(s, chat(2));
        back = readBytes(s, 272);
        ASSERT_EQ(back.size(), 272);
        EXPECT_TRUE(testsupport::frameMatches(chat(2), frameOf(back)));
        ASSERT_EQ(readBytes(s, 272).size(), 272);  // frame 1
        sendFrame(s, chat(3));
        back = readBytes(s, 272);
        ASSERT_EQ(back.size(), 272);
        EXPECT_TRUE(testsupport::frameMatches(chat(3), frameOf(back)));
        ASSERT_TRUE(server.reported("line 6: expect-silence"));
        sendFrame(s, "cmd=7");
        s.disconnectFromHost();
        if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(2000);
    });
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("all 8 lines passed")) << run.output.toStdString();
}

TEST(TableServerTest, AnsweredCommandGetsItsFrameAtOnceAndNeverMeetsAnExpect) {
    // Any cmd=94 the client sends gets the fixed frame given after the trigger, whatever else its
    // bytes hold, and the request itself is not sent back.
    const char* sc =
        "accept within 5000\n"
        "answer cmd=94 cmd=94 b16=0400 b18=01 echo=1234\n"
        "expect cmd=18 within 2000\n"
        "pause 600\n"
        "send cmd=1\n"
        "expect-close within 2000\n";
    auto run = playScenario(sc, [](QTcpSocket& s) {
        // One request before the expected frame, one during the pause: each is answered
        // before anything else the server sends, and neither comes back itself.
        const std::string answer = "cmd=94 b16=0400 b18=01 echo=1234";
        // The request carries other bytes than the second one, showing that the reply does not
        // depend on them.
        sendFrame(s, "cmd=94 b16=04 b17=00010000");
        sendFrame(s, "cmd=18");
        auto back = readBytes(s, 272);
        ASSERT_EQ(back.size(), 272);
        EXPECT_TRUE(testsupport::frameMatches(answer, frameOf(back)));
        sendFrame(s, "cmd=94 b16=04");
        back = readBytes(s, 272);
        ASSERT_EQ(back.size(), 272);
        EXPECT_TRUE(testsupport::frameMatches(answer, frameOf(back)));
        back = readBytes(s, 272);
        ASSERT_EQ(back.size(), 272);
        EXPECT_TRUE(testsupport::frameMatches("cmd=1", frameOf(back)));
        s.disconnectFromHost();
        if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(2000);
    });
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("all 6 lines passed")) << run.output.toStdString();
}

// With --holds a hold line waits until "release <name>" arrives on the server's standard input;
// each release lets one hold of that name pass.
TEST(TableServerTest, HoldLinesWaitForTheirReleasesOnStandardInput) {
    const char* sc =
        "accept within 30000\n"
        "relay cmd=19\n"
        "hold first\n"
        "send cmd=1\n"
        "hold second\n"
        "hold second\n"
        "send cmd=2\n"
        "hold never within 200\n"
        "expect cmd=7 within 30000\n"
        "expect-close within 30000\n";
    auto run = playScenario(
        sc,
        [](QTcpSocket& s, Server& server) {
            ASSERT_TRUE(server.reported("line 3 holds until first is released"));
            // While it holds, chat still comes back at once, and a frame sent meanwhile
            // waits for the expect after it.
            sendFrame(s, "cmd=19 b16=6869");
            const QByteArray back = readBytes(s, 272);
            ASSERT_EQ(back.size(), 272);
            EXPECT_TRUE(testsupport::frameMatches("cmd=19 b16=6869", frameOf(back)));
            sendFrame(s, "cmd=7");
            EXPECT_EQ(s.bytesAvailable(), 0) << "sent before its release";
            EXPECT_FALSE(server.report().contains("line 4:")) << server.report().toStdString();
            // Both releases of the second hold come before it; a line that is no release is
            // passed over.
            server.write("release first\nnonsense\nrelease second\nrelease second\n");
            QByteArray got = readBytes(s, 2 * 272);
            ASSERT_EQ(got.size(), 2 * 272);
            EXPECT_TRUE(testsupport::frameMatches("cmd=1", frameOf(got.left(272))));
            EXPECT_TRUE(testsupport::frameMatches("cmd=2", frameOf(got.mid(272))));
            ASSERT_TRUE(server.reported("line 9: expect cmd=7"));
            s.disconnectFromHost();
            if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(2000);
        },
        0, {"--holds"});
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    const std::string out = run.output.toStdString();
    for (const char* line : {"ok   line 3: hold first", "ok   line 5: hold second", "ok   line 6: hold second",
                             "FAIL line 8: hold never within 200", "not released within 200 ms",
                             "ok   line 9: expect cmd=7", "ok   line 10: expect-close", "1 of 10 lines failed",
                             "ignored control line 'nonsense'"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

// Without --holds a hold passes at once; with it, a hold whose standard input has ended fails at
// once instead of waiting.
TEST(TableServerTest, HoldLinesPassAtOnceWithoutTheSwitchAndFailWhenTheInputEnds) {
    const char* sc =
        "accept within 30000\n"
        "hold first\n"
        "send cmd=1\n"
        "expect-close within 30000\n";
    // Without --holds nothing is released, and the frame comes all the same.
    auto run = playScenario(sc, [](QTcpSocket& s) {
        ASSERT_EQ(readBytes(s, 272).size(), 272);
        s.disconnectFromHost();
        if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(2000);
    });
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("all 4 lines passed")) << run.output.toStdString();

    // With it, a hold whose input has ended fails at once and the scenario goes on.
    run = playScenario(
        sc,
        [](QTcpSocket& s, Server& server) {
            server.closeInput();
            ASSERT_EQ(readBytes(s, 272).size(), 272);
            s.disconnectFromHost();
            if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(2000);
        },
        0, {"--holds"});
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("FAIL line 2: hold first")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("not released: standard input ended")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("1 of 4 lines failed")) << run.output.toStdString();
}

// Worked example: the report shows bytes as hex, so expected cmd 18 and received cmd 24 read "12"
// and "18" at [3]; v 256 against 1 differs at both [14] and [15]; BB at 40 is reported, AA at 20
// is not, since 16-31 is ignored.
TEST(TableServerTest, ReportsEveryDifferingOffsetAndFailsTheRun) {
    const char* sc =
        "accept within 5000\n"
        "expect cmd=18 v=0,0,0,256 ignore 16-31 within 2000\n"
        "expect cmd=24 within 300\n"
        "expect-close within 300\n";
    auto run = playScenario(sc, [](QTcpSocket& s, Server& server) {
        // Wrong command, wrong value, a byte in an ignored range and one outside it.
        sendFrame(s, "cmd=24 v=0,0,0,1 b20=AA b40=BB");
        // Then nothing: the next frame never comes, nor the close while the server waits.
        EXPECT_TRUE(server.reported("line 4: expect-close"));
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

// A scenario that does not parse must end the server with exit code 2, naming the line, before it
// prints any listening line.
TEST(TableServerTest, BadScenarioIsRefusedBeforeListening) {
    const std::pair<const char*, const char*> cases[] = {
        {"accept\nexpect cmd=999\n", "line 2"},
        // A name no earlier line captures.
        {"accept\nexpect cmd=2 capture F=11\nsend cmd=2 b15=$T\n", "line 3"},
    };
    for (const auto& [text, where] : cases) {
        SCOPED_TRACE(text);
        QTemporaryDir dir;
        QFile f(dir.filePath("bad.scn"));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        f.close();
        QProcess server;
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(DUNMARRA_BUILD_DIR "/tools/table-server/table-server", {"--port", "0", f.fileName()});
        ASSERT_TRUE(server.waitForFinished(testsupport::kWaitCapMs));
        // 2 is the refused-scenario exit code, distinct from 1 for a run in which a line failed.
        EXPECT_EQ(server.exitCode(), 2);
        const QString out = QString::fromUtf8(server.readAll());
        EXPECT_TRUE(out.contains(where)) << out.toStdString();
        EXPECT_FALSE(out.contains("listening")) << out.toStdString();
    }
}

// Bytes a passed expect captures are written into later send frames at the offsets those frames
// name.
TEST(TableServerTest, CapturedBytesGoIntoLaterFrames) {
    // The own discard of 5条 (&H25) from within the hand: the broadcast repeats both.
    const char* sc =
        "accept within 30000\n"
        "expect cmd=7 seat=1 seq=17 v=1,0,0,0 echo=1234 within 30000\n"
        "expect cmd=2 seat=1 seq=17 b14=40 echo=1234 capture F=11 T=15 within 30000\n"
        "send cmd=2 seat=1 b11=$F b15=$T echo=1234\n"
        // A capture replaced by a later one; it may name a byte the FRAME has otherwise.
        "expect cmd=2 seat=1 b15=11 capture T=15 within 30000\n"
        "send cmd=7 seat=1 b11=$T b13=$T\n"
        "expect-close within 30000\n";
    auto run = playScenario(sc, [](QTcpSocket& s) {
        sendFrame(s, "cmd=7 seat=1 seq=17 v=1,0,0,0 echo=1234");
        // Worked example: v=0,1,0,16421 puts 01 at offset 11 and 0x4025 at 14-15, so b14=40
        // matches and the capture takes F=01 from 11 and T=25 from 15.
        sendFrame(s, "cmd=2 seat=1 seq=17 v=0,1,0,16421 echo=1234");
        const QByteArray got = readBytes(s, 272);
        ASSERT_EQ(got.size(), 272);
        scenario::Frame f{};
        std::copy(got.begin(), got.end(), f.begin());
        // The send has no b14, so offset 14 stays 0: bytes 11=01 and 15=25 read as v=0,1,0,37,
        // because 37 is 0x25.
        EXPECT_TRUE(testsupport::frameMatches("cmd=2 seat=1 v=0,1,0,37 echo=1234", f));
        sendFrame(s, "cmd=2 seat=1 b15=29");
        const QByteArray second = readBytes(s, 272);
        ASSERT_EQ(second.size(), 272);
        std::copy(second.begin(), second.end(), f.begin());
        EXPECT_TRUE(testsupport::frameMatches("cmd=7 seat=1 b11=29 b13=29", f));
        s.disconnectFromHost();
        if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(2000);
    });
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("all 7 lines passed")) << run.output.toStdString();
}

// When the expect holding a capture fails, every later line that names the capture fails too, and
// a send among them writes nothing to the socket.
TEST(TableServerTest, ASendWhoseCaptureFailedSendsNothing) {
    const char* sc =
        "accept within 30000\n"
        "expect cmd=2 capture T=15 within 30000\n"
        "send cmd=2 b15=$T\n"
        "expect cmd=24 b15=$T within 30000\n"
        "send cmd=3\n"
        "expect-close within 30000\n";
    auto run = playScenario(sc, [](QTcpSocket& s) {
        sendFrame(s, "cmd=7 b15=25");  // not the discard: the capture fails
        sendFrame(s, "cmd=24 b15=25");
        // Only the frame of line 5 arrives.
        const QByteArray got = readBytes(s, 272);
        ASSERT_EQ(got.size(), 272);
        EXPECT_EQ(static_cast<uint8_t>(got[3]), 3);
        s.disconnectFromHost();
        if (s.state() != QAbstractSocket::UnconnectedState) s.waitForDisconnected(2000);
    });
    EXPECT_EQ(run.exitCode, 1);
    const std::string out = run.output.toStdString();
    EXPECT_NE(out.find("FAIL line 2"), std::string::npos) << out;
    EXPECT_NE(out.find("FAIL line 3: send cmd=2 b15=$T"), std::string::npos) << out;
    EXPECT_NE(out.find("$T: its capture on line 2 did not pass"), std::string::npos) << out;
    EXPECT_NE(out.find("FAIL line 4"), std::string::npos) << out;
    EXPECT_NE(out.find("ok   line 5"), std::string::npos) << out;
    EXPECT_NE(out.find("3 of 6 lines failed"), std::string::npos) << out;
}

// ---- The file server ----

namespace {

// One GET of target (sent as written) from the server at port: the whole answer.
QByteArray httpGet(int port, const QByteArray& target) {
    // Returns an empty answer if no connection is made within the wait cap.
    QTcpSocket s;
    s.connectToHost("127.0.0.1", static_cast<quint16>(port));
    if (!s.waitForConnected(testsupport::kWaitCapMs)) return {};
    s.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray got;
    while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(testsupport::kWaitCapMs)) got += s.readAll();
    // Reads until the server closes or stays quiet for the wait cap, then takes any bytes left in
    // the buffer.
    return got + s.readAll();
}

}  // namespace

// The served folder holds cfg/a b.xml; "secret" lies outside it, and cfg/link.xml is a link to it
// that must not be served either.
TEST(TableServerTest, ServesItsFolderOverHttpAndNamesItsFilesInTheScenario) {
    QTemporaryDir dir;
    const QString root = dir.filePath("root");
    ASSERT_TRUE(QDir().mkpath(root + "/cfg"));
    const QByteArray config = "<cfg>配置</cfg>";
    for (const auto& [path, bytes] : {std::pair{root + "/cfg/a b.xml", config}, {dir.filePath("secret"), QByteArray("x")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ASSERT_TRUE(QFile::link(dir.filePath("secret"), root + "/cfg/link.xml"));
    // The expected ${MD5:...} value: the hex MD5 of the file's bytes, 32 characters.
    const QString digest = QCryptographicHash::hash(config, QCryptographicHash::Md5).toHex();

    // ${MD5:cfg/a b.xml} becomes 32 digest characters at 16-47, and ${HTTP} becomes the file
    // server's address, ending in a path with %20 for the blank.
    const char* sc =
        "accept within 30000\n"
        "send cmd=80 t16=\"${MD5:cfg/a b.xml}\" t48=\"${HTTP}/cfg/a%20b.xml\"  # the address and digest\n"
        "expect cmd=1 within 30000\n";
    const ::Run run = playScenario(
        sc,
        [&](QTcpSocket& s) {
            const scenario::Frame f = frameOf(readBytes(s, 272));
            const QByteArray sent(reinterpret_cast<const char*>(f.data()), 272);
            EXPECT_EQ(sent.mid(16, 32), digest.toLatin1());
            // The address text runs from 48 to the first zero byte, since the frame is otherwise
            // zero after it.
            const QByteArray url = sent.mid(48, sent.indexOf('\0', 48) - 48);
            const auto m = QRegularExpression("^http://127\\.0\\.0\\.1:(\\d+)/cfg/a%20b\\.xml$").match(url);
            ASSERT_TRUE(m.hasMatch()) << url.toStdString();
            const int port = m.captured(1).toInt();
            // A query string is accepted and left out when finding the file; the report logs the
            // request with it.
            const QByteArray ok = httpGet(port, "/cfg/a%20b.xml?v=2");
            EXPECT_TRUE(ok.startsWith("HTTP/1.1 200 ")) << ok.toStdString();
            // The body after the blank line must be exactly the file's bytes, including its
            // non-ASCII text.
            EXPECT_TRUE(ok.endsWith("\r\n\r\n" + config)) << ok.toStdString();
            // Nothing outside the folder, and nothing that is not a file.
            for (const QByteArray& target : {QByteArray("/cfg/../../secret"), QByteArray("/%2e%2e/secret"),
                                             QByteArray("/cfg/link.xml"), QByteArray("/cfg"),
                                             QByteArray("/cfg/missing.xml"), QByteArray("/cfg/a%2"),
                                             QByteArray("/" + dir.filePath("secret").toUtf8())}) {
                // Every one of these targets, whether through dot segments plain or
                // percent-encoded, a link, a folder, a missing file, a broken escape or an
                // absolute path, gets 404.
                const QByteArray refused = httpGet(port, target);
                EXPECT_TRUE(refused.startsWith("HTTP/1.1 404 ")) << target.toStdString() << refused.toStdString();
            }
            sendFrame(s, "cmd=1");
        },
        0, {"--http-root", root});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // The server reports the file server's address on a line of its own.
    EXPECT_TRUE(run.output.contains(QRegularExpression("\\ntable-server: http on http://127\\.0\\.0\\.1:\\d+\\n")))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("http GET /cfg/a%20b.xml?v=2 200")) << run.output.toStdString();

    // Names the scenario cannot have: no file server, a file outside the folder or none.
    const struct {
        const char* text;
        bool root;
    } bad[] = {
        {"send cmd=80 t48=\"${HTTP}/x.xml\"\n", false},
        {"send cmd=80 t16=\"${MD5:cfg/a b.xml}\"\n", false},
        {"send cmd=80 t16=\"${MD5:../secret}\"\n", true},
        {"send cmd=80 t16=\"${MD5:cfg/link.xml}\"\n", true},
        {"send cmd=80 t16=\"${MD5:cfg/none.xml}\"\n", true},
        {"send cmd=80 t16=\"${MD5:cfg\"\n", true},
    };
    // Each bad scenario overwrites the same file; ${HTTP} and ${MD5} without --http-root, and
    // digests of files outside the folder, through a link, missing or unterminated, must each end
    // with exit code 2 before any listening line.
    for (const auto& b : bad) {
        const QString file = dir.filePath("bad.scn");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b.text);
        f.close();
        QProcess server;
        server.setProcessChannelMode(QProcess::MergedChannels);
        // Runs with --http-root only where the case needs a root, and without --port, so refusal
        // is checked apart from port handling.
        server.start(DUNMARRA_BUILD_DIR "/tools/table-server/table-server",
                     b.root ? QStringList{"--http-root", root, file} : QStringList{file});
        ASSERT_TRUE(server.waitForFinished(testsupport::kWaitCapMs));
        EXPECT_EQ(server.exitCode(), 2) << b.text;
        EXPECT_FALSE(server.readAll().contains("listening on")) << b.text;
    }
}
