// Start-up time of the real client: from launching the binary with a launch line to its
// table window being shown and on the window bus (the last step of start-up), against a
// lobby window on the bus and a game server that accepts the connection. The figure is
// reported, not checked.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "platform/window_bus.h"

namespace {

void BM_StartupToShownWindow(benchmark::State& st) {
    const QString client = QCoreApplication::applicationDirPath() + "/../src/app/dunmarra";
    if (!QFile::exists(client)) {
        st.SkipWithError("client binary not built");
        return;
    }
    QTemporaryDir dir;
    const QString xdg = dir.path() + "/xdg";
    const QString base = dir.path() + "/base";
    QDir().mkpath(xdg);
    QFile::setPermissions(xdg,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(base + "/site1");
    QFile cat(base + "/site1/iteminfo.xml");
    cat.open(QIODevice::WriteOnly);
    cat.write("<list><download res=\"http://h/g/\"/><item n=\"0\"/></list>");
    cat.close();

    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    platform::WindowBus bus(xdg + "/window-bus");
    bus.registerWindow(QStringLiteral("Pelko山庄"),
                       [](uint32_t, uint32_t, uint32_t) { return 0u; });

    const QString line = QStringLiteral("bench$tk$127.0.0.1$%1$Room$0$$0$$$0$$$0$0$1$%2$")
                             .arg(server.serverPort())
                             .arg(base);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", xdg);
    env.insert("DUNMARRA_MSGBOX", "stderr");
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
    // The embedded web engine refuses to start its sandbox as root.
    const QString flags = env.value("QTWEBENGINE_CHROMIUM_FLAGS");
    if (::geteuid() == 0 && !flags.contains("--no-sandbox"))
        env.insert("QTWEBENGINE_CHROMIUM_FLAGS", ("--no-sandbox " + flags).trimmed());

    for (auto _ : st) {
        QProcess proc;
        proc.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        proc.start(client, {line});
        bool shown = false;
        while (t.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (bus.find(QStringLiteral("Dunmarra"))) {
                shown = true;
                break;
            }
        }
        st.SetIterationTime(t.nsecsElapsed() / 1e9);
        proc.kill();
        proc.waitForFinished(5000);
        while (auto* s = server.nextPendingConnection()) delete s;
        if (!shown) {
            st.SkipWithError("the table window never appeared");
            return;
        }
    }
}
BENCHMARK(BM_StartupToShownWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
