#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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
