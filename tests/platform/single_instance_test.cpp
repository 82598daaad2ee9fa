#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/path_checks.h"
#include "support/failure_lines.h"
#include "support/unsafe_folders.h"

using platform::SingleInstance;

TEST(SingleInstanceTest, SecondCopyIsRefusedUntilTheFirstEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("run/dunmarra.lock");
    auto first = std::make_unique<SingleInstance>(path);
    EXPECT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->held());
    SingleInstance second(path);
    EXPECT_FALSE(second.tryAcquire());
    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstanceTest, LockOfADeadCopyIsTakenOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath("dunmarra.lock");
    // Take the lock in this process to learn the file's layout, then put a dead copy's
    // process id into it, as a crashed copy would leave it.
    QByteArray content;
    {
        SingleInstance live(path);
        ASSERT_TRUE(live.tryAcquire());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = f.readAll();
    }
    QProcess child;
    child.start("true");
    ASSERT_TRUE(child.waitForStarted());
    const QByteArray deadPid = QByteArray::number(child.processId());
    ASSERT_TRUE(child.waitForFinished());
    QList<QByteArray> lines = content.split('\n');
    ASSERT_FALSE(lines.isEmpty());
    lines[0] = deadPid;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join('\n'));
    f.close();

    SingleInstance next(path);
    EXPECT_TRUE(next.tryAcquire());
}

// A lock folder that others could reach is not used: the check is skipped, so a folder
// somebody else planted cannot keep the player out, and a line shown by default names the
// folder and why.
TEST(SingleInstanceTest, AFolderNotTheUsersAloneSkipsTheCheckAndSaysWhy) {
    QTemporaryDir dir;
    int n = 0;
    for (const auto& c : testsupport::unsafeFolders()) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::number(n++));
        ASSERT_TRUE(c.make(folder));
        const QString path = folder + "/dunmarra.lock";
        const testsupport::FailureLines lines{QString()};
        SingleInstance first(path), second(path);
        EXPECT_TRUE(first.tryAcquire());
        EXPECT_TRUE(second.tryAcquire());
        EXPECT_FALSE(first.held());
        const QString fault = folder + ": " + c.why;
        EXPECT_EQ(first.fault(), fault);
        EXPECT_EQ(lines.of(QtWarningMsg),
                  QStringList(2, QStringLiteral("single-copy check skipped: ") + fault));
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(QFile::exists(folder + "-real/dunmarra.lock"));
    }
}

TEST(SingleInstanceTest, TheLockIsInTheUsersPrivateRuntimeFolder) {
    EXPECT_EQ(SingleInstance::defaultLockPath(),
              platform::runtimeFolder(QStringLiteral("dunmarra")) + QStringLiteral("/dunmarra.lock"));
    // A check that ran leaves no fault.
    QTemporaryDir dir;
    SingleInstance one(dir.filePath("dunmarra.lock"));
    EXPECT_TRUE(one.tryAcquire());
    EXPECT_EQ(one.fault(), QString());
}
