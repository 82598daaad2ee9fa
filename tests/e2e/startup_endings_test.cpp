// The real client binary ending at start-up: each way it ends shows what it showed before
// (a message box or none, the lobby restored or not), prints one line on standard error
// that names the cause, and exits with a status of its own; no line shows the ticket or the
// proxy password.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <functional>

#include "e2e/installed_client.h"
#include "platform/process.h"
#include "platform/window_bus.h"
#include "support/fake_lobby.h"

namespace {

const QString kBobsTicket = QStringLiteral("T1ck3tOfBob");
const QString kBobsProxyPassword = QStringLiteral("Pa55OfBobsProxy");

class StartupEndings : public e2e::InstalledClient {
  protected:
    QStringList fields() const {
        return {"bob",       kBobsTicket,
                "127.0.0.1", QString::number(server->port()),
                "Room",      "0",
                "10.9.9.9",  "1080",
                "pu",        kBobsProxyPassword,
                "0",         "",
                "",          "0",
                "0",         "1",
                base};
    }
    // The lines the client wrote on standard error that start with `prefix`.
    QStringList linesStartingWith(const QByteArray& text, const QString& prefix) const {
        QStringList out;
        for (const QString& l : QString::fromUtf8(text).split('\n'))
            if (l.startsWith(prefix)) out << l;
        return out;
    }
};

}  // namespace

TEST_F(StartupEndings, EachEndingSaysWhyAndExitsWithItsStatus) {
    struct Case {
        const char* name;
        std::function<std::optional<QString>(QStringList)> line;
        std::function<void()> prepare;
        QString message;  // the message box's line; empty: no box
        int status;
        QString says;  // what the ending's line holds
        bool lobbyRestored;
    };
    const QString busFolder = xdg + "/window-bus";
    const auto asIs = [](QStringList f) -> std::optional<QString> { return join(f); };
    const Case cases[] = {
        {"no launch line", [](QStringList) { return std::nullopt; }, [] {},
         "msgbox: 警告: 本游戏需从游戏大厅中启动！", platform::ExitNoLaunchLine,
         "no launch line: the lobby starts the client with the launch line as its one argument",
         false},
        {"a bad field",
         [](QStringList f) -> std::optional<QString> {
             f[3] = "port";
             return join(f);
         },
         [] {},
         {},
         platform::ExitBadLaunchLine,
         "launch line field 4 (server port) is not a number from 0 to 65535",
         false},
        {"a ticket too long",
         [](QStringList f) -> std::optional<QString> {
             f[1] = kBobsTicket.repeated(30);
             return join(f);
         },
         [] {},
         {},
         platform::ExitBadLaunchLine,
         "the ticket (launch field 2) is longer than 228 characters",
         true},
        {"no lobby window",
         asIs,
         [&] { lobby->unregister(); },
         {},
         platform::ExitNoLobby,
         "no lobby window captioned \"Pelko山庄\" on the window bus in " + busFolder,
         false},
        {"a bus folder open to others",
         asIs,
         [&] { ::chmod(QFile::encodeName(busFolder), 0755); },
         {},
         platform::ExitBusFolderUnusable,
         "the window bus folder " + busFolder +
             " cannot be used: others may use it (mode 0755; it must be 0700)",
         false},
    };
    // With the ignored failures' lines on as well: no line of the record shows a secret.
    env.insert("QT_LOGGING_RULES", "dunmarra.failure.debug=true");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::chmod(QFile::encodeName(busFolder), 0700);
        lobby.reset();  // the last case's lobby leaves the caption before the next takes it
        lobby = std::make_unique<testsupport::FakeLobby>(busFolder);
        out.clear();
        c.prepare();
        start(c.line(fields()));
        ASSERT_TRUE(finished());
        const QByteArray text = output();
        EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(proc.exitCode(), c.status) << text.toStdString();
        EXPECT_EQ(
            linesStartingWith(text, "dunmarra.failure: ends with"),
            QStringList{QStringLiteral("dunmarra.failure: ends with status %1: ").arg(c.status) +
                        c.says})
            << text.toStdString();
        const QStringList boxes = linesStartingWith(text, "msgbox:");
        EXPECT_EQ(boxes, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_FALSE(text.contains(kBobsTicket.toUtf8())) << text.toStdString();
        EXPECT_FALSE(text.contains(kBobsProxyPassword.toUtf8())) << text.toStdString();
        // A refused line ends before anything connects; the lobby is looked for only after
        // the connection has been started.
        if (c.status == platform::ExitNoLaunchLine || c.status == platform::ExitBadLaunchLine) {
            EXPECT_EQ(server->connectionCount(), 0);
        }
        size_t restores = 0;
        for (const auto& m : lobby->messages())
            if (m.msg == platform::WM_SYSCOMMAND && m.wParam == platform::SC_RESTORE) ++restores;
        EXPECT_EQ(restores, c.lobbyRestored ? 1u : 0u);
    }
}
