// gtest entry point with a QApplication, so that every test may create widgets. The test
// environment is set here rather than through ctest's test properties, which keep only the
// first of several variables: programs run without ctest get the same environment, and
// the client binaries that e2e tests start inherit it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <utility>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DUNMARRA_TEST_ARTIFACTS"))
        qputenv("DUNMARRA_TEST_ARTIFACTS", DUNMARRA_BUILD_DIR "/test-artifacts");
    // The web engine refuses to start as root inside its sandbox.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    // A runtime and a cache folder of the run's own, removed when it ends: what libraries
    // keep there (the sound system's runtime folder, the GL shader cache) stays out of the
    // user's folders. A test that needs other folders sets its own. A death test's child,
    // which runs this program again and ends without returning, keeps its parent's.
    std::optional<QTemporaryDir> own;
    if (qEnvironmentVariableIsEmpty("DUNMARRA_TEST_OWN_FOLDERS")) {
        own.emplace();
        if (!own->isValid()) return 1;
        for (const auto& [var, name] : {std::pair{"XDG_RUNTIME_DIR", "run"}, std::pair{"XDG_CACHE_HOME", "cache"}}) {
            const QString path = own->filePath(QString::fromLatin1(name));
            if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) return 1;
            qputenv(var, QFile::encodeName(path));
        }
        qputenv("DUNMARRA_TEST_OWN_FOLDERS", QFile::encodeName(own->path()));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
