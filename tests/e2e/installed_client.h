#pragma once
// The real client binary installed in a temporary folder, with a private runtime folder,
// an empty goods catalogue in its lobby base, the fake game server and the fake lobby.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "support/code_folders.h"
#include "support/fake_game_server.h"
#include "support/fake_lobby.h"
#include "support/wait.h"

namespace e2e {

class InstalledClient : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        install = root.path() + "/install";
        xdg = root.path() + "/xdg";
        base = root.path() + "/base";
        ASSERT_TRUE(testsupport::makeCodeFolders(root.path(), "install"));
        ASSERT_TRUE(QDir().mkpath(xdg));
        QFile::setPermissions(
            xdg, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ASSERT_TRUE(testsupport::copyCodeFile(DUNMARRA_CLIENT_BIN, install + "/dunmarra"));
        // The web engine module goes beside the program, the one place it is loaded from.
        ASSERT_TRUE(testsupport::copyCodeFile(DUNMARRA_WEB_ENGINE_MODULE,
                                              install + "/" + QFileInfo(DUNMARRA_WEB_ENGINE_MODULE).fileName()));
        ASSERT_TRUE(QDir().mkpath(base + "/site1"));
        QFile cat(base + "/site1/iteminfo.xml");
        ASSERT_TRUE(cat.open(QIODevice::WriteOnly));
        cat.write("<list><download res=\"http://h/g/\"/><item n=\"0\"/></list>");
        cat.close();
        server = std::make_unique<testsupport::FakeGameServer>();
        lobby = std::make_unique<testsupport::FakeLobby>(xdg + "/window-bus");
        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", xdg);
        env.insert("DUNMARRA_MSGBOX", "stderr");
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }

    void TearDown() override {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
    }

    static QString join(const QStringList& f) { return f.join('$') + '$'; }

    // Starts the client with `env` (offscreen, message boxes on standard error) and the
    // launch line as its one argument (none: no argument at all).
    void start(const std::optional<QString>& line) {
        proc.setProcessEnvironment(env);
        proc.setWorkingDirectory(install);
        proc.start(install + "/dunmarra", line ? QStringList{*line} : QStringList{});
        ASSERT_TRUE(proc.waitForStarted(testsupport::kWaitCapMs));
    }

    bool finished(int ms = testsupport::kWaitCapMs) {
        return testsupport::waitUntil([&] { return proc.state() == QProcess::NotRunning; }, ms);
    }

    // Everything the client wrote to its standard streams so far.
    QByteArray output() {
        out += proc.readAllStandardOutput();
        out += proc.readAllStandardError();
        return out;
    }

    QTemporaryDir root;
    QString install, xdg, base;
    // The client's environment; a test may change it before start().
    QProcessEnvironment env;
    std::unique_ptr<testsupport::FakeGameServer> server;
    std::unique_ptr<testsupport::FakeLobby> lobby;
    QProcess proc;
    QByteArray out;
    // A wait for what the client does ends once it has ended, and shows what it printed.
    testsupport::ProcessWatch watch{proc, [this] { return output(); }};
};

}  // namespace e2e
