// The real client started with a launch line against a lobby window on the bus and a game
// server on 127.0.0.1. Reported, not checked:
// - start-up time: from launching the binary to its table window being shown and on the
//   window bus (the last step of start-up);
// - resident memory after an accepted login without an advertisement page, and the number
//   of child processes (the web engine's helpers) it runs then.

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
#include <memory>

#include "platform/window_bus.h"

namespace {

constexpr int kFrameSize = 272;
constexpr uint32_t kSeated = 0x303;  // the client's "seated" message to the lobby

// A login verdict that accepts the entry: command 18, time-out limit 3, turn time 15 s,
// verdict 1, no advertisement address.
QByteArray acceptedLogin() {
    QByteArray f(kFrameSize, '\0');
    f[3] = 18;
    f[9] = 3;
    f[11] = 15;
    f[15] = 1;
    return f;
}

// A private runtime folder with the lobby window on its bus, a lobby base folder with an
// empty goods catalogue, and a game server that accepts the login when asked to.
class Rig {
  public:
    explicit Rig(bool acceptLogin) {
        const QString xdg = dir_.path() + "/xdg";
        const QString base = dir_.path() + "/base";
        QDir().mkpath(xdg);
        QFile::setPermissions(
            xdg, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(base + "/site1");
        QFile cat(base + "/site1/iteminfo.xml");
        cat.open(QIODevice::WriteOnly);
        cat.write("<list><download res=\"http://h/g/\"/><item n=\"0\"/></list>");
        cat.close();

        server_.listen(QHostAddress::LocalHost, 0);
        if (acceptLogin)
            QObject::connect(&server_, &QTcpServer::newConnection, [this] {
                while (QTcpSocket* s = server_.nextPendingConnection()) {
                    QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                        if (s->bytesAvailable() < kFrameSize || s->property("answered").toBool())
                            return;
                        s->setProperty("answered", true);
                        s->write(acceptedLogin());
                    });
                }
            });
        bus_ = std::make_unique<platform::WindowBus>(xdg + "/window-bus");
        bus_->registerWindow(QStringLiteral("Pelko山庄"), [this](uint32_t msg, uint32_t, uint32_t) {
            if (msg == kSeated) ++seated_;
            return 0u;
        });

        line_ = QStringLiteral("bench$tk$127.0.0.1$%1$Room$0$$0$$$0$$$0$0$1$%2$")
                    .arg(server_.serverPort())
                    .arg(base);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("XDG_RUNTIME_DIR", xdg);
        env_.insert("DUNMARRA_MSGBOX", "stderr");
        if (!env_.contains("QT_QPA_PLATFORM")) env_.insert("QT_QPA_PLATFORM", "offscreen");
        // The embedded web engine refuses to start its sandbox as root.
        const QString flags = env_.value("QTWEBENGINE_CHROMIUM_FLAGS");
        if (::geteuid() == 0 && !flags.contains("--no-sandbox"))
            env_.insert("QTWEBENGINE_CHROMIUM_FLAGS", ("--no-sandbox " + flags).trimmed());
    }

    static QString client() {
        return QCoreApplication::applicationDirPath() + "/../src/app/dunmarra";
    }

    // Starts the client and runs events until `reached` holds: the time that took in
    // seconds, or a negative number when it did not happen within 20 s.
    template <class F>
    double launch(QProcess& proc, F&& reached) {
        seated_ = 0;
        proc.setProcessEnvironment(env_);
        QElapsedTimer t;
        t.start();
        proc.start(client(), {line_});
        return waitFor(reached) ? t.nsecsElapsed() / 1e9 : -1;
    }

    // Runs events until the condition holds; false after 20 s.
    template <class F>
    bool waitFor(F&& done) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (done()) return true;
        }
        return false;
    }

    bool tableShown() { return bus_->find(QStringLiteral("Dunmarra")).has_value(); }
    bool seated() const { return seated_ > 0; }

    void stop(QProcess& proc) {
        proc.kill();
        proc.waitForFinished(5000);
        while (auto* s = server_.nextPendingConnection()) delete s;
    }

  private:
    QTemporaryDir dir_;
    QTcpServer server_;
    std::unique_ptr<platform::WindowBus> bus_;
    QProcessEnvironment env_;
    QString line_;
    int seated_ = 0;
};

// A number from a "Key:   N kB" line of /proc/<pid>/status, in MiB.
double statusMiB(qint64 pid, const QByteArray& key) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(key + ':'))
            return l.mid(key.size() + 1).trimmed().split(' ')[0].toDouble() / 1024;
    return 0;
}

int childCount(qint64 pid) {
    int n = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid))
                                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
        if (f.open(QIODevice::ReadOnly)) n += f.readAll().split(' ').count() - 1;
    }
    return n;
}

void BM_StartupToShownWindow(benchmark::State& st) {
    if (!QFile::exists(Rig::client())) {
        st.SkipWithError("client binary not built");
        return;
    }
    Rig rig(false);
    for (auto _ : st) {
        QProcess proc;
        const double seconds = rig.launch(proc, [&] { return rig.tableShown(); });
        rig.stop(proc);
        if (seconds < 0) {
            st.SkipWithError("the table window never appeared");
            return;
        }
        st.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartupToShownWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The time is that from launching to the lobby hearing "seated"; the memory is read a
// second later, when the client has settled.
void BM_ResidentAfterAcceptedLogin(benchmark::State& st) {
    if (!QFile::exists(Rig::client())) {
        st.SkipWithError("client binary not built");
        return;
    }
    Rig rig(true);
    double rss = 0, helpers = 0;
    for (auto _ : st) {
        QProcess proc;
        const double seconds = rig.launch(proc, [&] { return rig.seated(); });
        if (seconds < 0) {
            rig.stop(proc);
            st.SkipWithError("the login was never accepted");
            return;
        }
        st.SetIterationTime(seconds);
        QElapsedTimer settle;
        settle.start();
        rig.waitFor([&] { return settle.elapsed() >= 1000; });
        rss += statusMiB(proc.processId(), "VmRSS");
        helpers += childCount(proc.processId());
        rig.stop(proc);
    }
    st.counters["resident_MiB"] = benchmark::Counter(rss, benchmark::Counter::kAvgIterations);
    st.counters["helper_processes"] =
        benchmark::Counter(helpers, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResidentAfterAcceptedLogin)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
