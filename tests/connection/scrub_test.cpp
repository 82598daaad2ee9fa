// The launch line is wiped from the process list: a probe program takes the line as its
// one argument through the same routine as the client, and its /proc cmdline then shows
// the program name and nothing of the line.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "support/wait.h"

namespace {

TEST(ScrubTest, LaunchLineLeavesTheProcessList) {
    if (!QFile::exists("/proc/self/cmdline")) GTEST_SKIP() << "no /proc";
    const QString line =
        "u1$SECRET-TICKET$10.0.0.5$6000$Room$5$ph$1080$pu$PROXY-PASS$1$Lob$"
        "Tab$1$7$3$lobbyroot$";
    QProcess probe;
    probe.start(QStringLiteral(DUNMARRA_SCRUB_PROBE), {line});
    ASSERT_TRUE(probe.waitForStarted(testsupport::kWaitCapMs));
    ASSERT_TRUE(probe.waitForReadyRead(testsupport::kWaitCapMs));
    EXPECT_EQ(probe.readLine().trimmed(), "ok");

    QFile cmd(QString("/proc/%1/cmdline").arg(probe.processId()));
    ASSERT_TRUE(cmd.open(QIODevice::ReadOnly));
    const QByteArray bytes = cmd.readAll();
    probe.closeWriteChannel();
    EXPECT_TRUE(probe.waitForFinished(testsupport::kWaitCapMs));

    // The program name, then zero bytes only.
    const qsizetype nameEnd = bytes.indexOf('\0');
    ASSERT_GT(nameEnd, 0);
    EXPECT_TRUE(bytes.endsWith(QByteArray(1, '\0')));
    for (qsizetype i = nameEnd; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], '\0') << i;
    EXPECT_FALSE(bytes.contains("SECRET-TICKET"));
    EXPECT_FALSE(bytes.contains("PROXY-PASS"));
}

}  // namespace
