// gtest entry point with a QApplication, so that every test may create widgets. The test
// environment is set here rather than through ctest's test properties, which keep only the
// first of several variables: programs run without ctest get the same environment, and
// the client binaries that e2e tests start inherit it.
#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DUNMARRA_TEST_ARTIFACTS"))
        qputenv("DUNMARRA_TEST_ARTIFACTS", DUNMARRA_BUILD_DIR "/test-artifacts");
    // The web engine refuses to start as root inside its sandbox.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
