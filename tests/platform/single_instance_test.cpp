#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

// What a copy that died left in the lock file never keeps the next one out: the lock goes
// with its holder, whatever the file holds.
TEST(SingleInstanceTest, WhatADeadCopyLeftDoesNotStopTheNext) {
    QProcess child;
    child.start("true");
    ASSERT_TRUE(child.waitForStarted());
    const QByteArray deadPid = QByteArray::number(child.processId());
    ASSERT_TRUE(child.waitForFinished());
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"an empty file", ""},
        {"a dead copy's process id", deadPid + "\n"},
        {"this process's id with no lock", QByteArray::number(qint64(::getpid())) + "\n"},
        {"bytes that are no process id", "\x01\xff lock\n"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("dunmarra.lock");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(c.content) == c.content.size());
        f.close();
        SingleInstance next(path);
        EXPECT_TRUE(next.tryAcquire());
        EXPECT_TRUE(next.held());
        EXPECT_EQ(next.fault(), QString());
    }
}

// The lock lives exactly as long as the process that took it: a copy killed while holding
// it frees it, and a program the holder started keeps none of it.
TEST(SingleInstanceTest, TheLockGoesWithItsHolderAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("dunmarra.lock");
    // A child that takes the lock and holds it until it is killed.
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    const QByteArray name = QFile::encodeName(path);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT, 0600);
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(ok, 'y');
    {
        SingleInstance second(path);
        EXPECT_FALSE(second.tryAcquire());
        EXPECT_FALSE(second.held());
    }
    ASSERT_EQ(::kill(holder, SIGKILL), 0);
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);

    auto first = std::make_unique<SingleInstance>(path);
    ASSERT_TRUE(first->tryAcquire());
    QProcess started;
    started.start("sleep", {"600"});
    ASSERT_TRUE(started.waitForStarted());
    first.reset();
    SingleInstance next(path);
    EXPECT_TRUE(next.tryAcquire()) << "the started program kept the lock";
    started.kill();
    started.waitForFinished();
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
