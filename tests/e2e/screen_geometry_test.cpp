// The window geometry on screens of several sizes, set through the offscreen platform's
// configfile: the Client's own test runs in a process of its own on each screen.

#include <gtest/gtest.h>

#include <QProcess>
#include <QSize>

#include "support/screen_config.h"
#include "support/wait.h"

TEST(ScreenGeometry, WindowAndTableFollowTheConfiguredScreen) {
    const QSize screens[] = {{1280, 1024}, {1024, 768}, {1366, 768}, {800, 600}};
    for (const QSize& sz : screens) {
        const QString name = QStringLiteral("%1x%2").arg(sz.width()).arg(sz.height());
        SCOPED_TRACE(name.toStdString());
        const QString platform = testsupport::offscreenWithScreen(sz);
        ASSERT_FALSE(platform.isEmpty());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", platform);
        env.insert("DUNMARRA_EXPECT_SCREEN", name);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(DUNMARRA_TEST_APP_BIN,
                    {"--gtest_filter=StartupTest.WithoutAnOverrideThePrimaryScreenSizesTheWindow"});
        ASSERT_TRUE(child.waitForFinished(testsupport::kWaitCapMs));
        const QByteArray out = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }
}
