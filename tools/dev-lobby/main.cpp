// dev-lobby: starts the table client the way the lobby does and shows the lobby link.
//   dev-lobby --client PATH [--port N] [--host H] [--base DIR] [--caption C] [--watch ID]
//             [--field N=TEXT]... [--start]

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "dev_lobby.h"

namespace {

// The write end of the pipe on which a termination signal wakes the event loop.
int quitFd = -1;

void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(quitFd, &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("A lobby window for trying the table client."));
    p.addHelpOption();
    QCommandLineOption client(QStringLiteral("client"), QStringLiteral("Path of the table client."),
                              QStringLiteral("path"));
    QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Game server host."),
                            QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Game server port."),
                            QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption base(QStringLiteral("base"),
                            QStringLiteral("Lobby base folder (LobbyBase)."), QStringLiteral("dir"),
                            QStringLiteral(DUNMARRA_DEMO_LOBBY_BASE));
    QCommandLineOption caption(QStringLiteral("caption"), QStringLiteral("Caption of this window."),
                               QStringLiteral("caption"), QStringLiteral("Pelko山庄"));
    QCommandLineOption start(QStringLiteral("start"), QStringLiteral("Start the client at once."));
    QCommandLineOption watch(QStringLiteral("watch"),
                             QStringLiteral("Start the client watching the table of this user id."),
                             QStringLiteral("id"));
    QCommandLineOption field(QStringLiteral("field"),
                             QStringLiteral("Set launch field N (1-15) to TEXT; may be repeated."),
                             QStringLiteral("N=TEXT"));
    p.addOptions({client, host, port, base, caption, start, watch, field});
    p.process(app);

    DevLobbyOptions opt;
    opt.client = p.value(client).isEmpty() ? QString() : QDir().absoluteFilePath(p.value(client));
    opt.host = p.value(host);
    opt.port = p.value(port).toInt();
    opt.base = QDir().absoluteFilePath(p.value(base));
    opt.caption = p.value(caption);
    opt.start = p.isSet(start);
    opt.watch = p.value(watch);
    for (const QString& f : p.values(field)) {
        const qsizetype eq = f.indexOf(QLatin1Char('='));
        bool ok = false;
        const int n = eq > 0 ? f.left(eq).toInt(&ok) : 0;
        if (!ok || n < 1 || n > 15) {
            std::fprintf(stderr, "dev-lobby: --field wants N=TEXT with N from 1 to 15, not \"%s\"\n",
                         qPrintable(f));
            return 2;
        }
        opt.fields.emplace_back(n, f.mid(eq + 1));
    }

    // Ended from outside (SIGTERM, or Ctrl+C in a terminal), the lobby quits its event loop,
    // so its window leaves the bus, its client is ended and its watching folder removed.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("dev-lobby: pipe");
        return 1;
    }
    quitFd = fds[1];
    QSocketNotifier quitNotifier(fds[0], QSocketNotifier::Read);
    QObject::connect(&quitNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction quit {};
    quit.sa_handler = onQuitSignal;
    sigemptyset(&quit.sa_mask);
    ::sigaction(SIGTERM, &quit, nullptr);
    ::sigaction(SIGINT, &quit, nullptr);

    DevLobby lobby(opt);
    lobby.resize(640, 720);
    lobby.show();
    if (opt.start) lobby.startClient();
    return app.exec();
}
