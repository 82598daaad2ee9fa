/*
 * Turns SIGUSR1 into a screen reading written on the GUI thread. The handler only writes one byte
 * into a non-blocking pipe. A socket notifier on the read end wakes the event loop, and drain
 * answers each byte with one inspect call. The write end sits in a file-level variable because the
 * handler can reach nothing else, so one instance holds it at a time.
 */
#include "app/inspect_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/event_guard.h"
#include "platform/inspection.h"

namespace app {

namespace {

// The write end of the wake-up pipe. A signal handler can reach nothing else, so the one
// inspector of the process leaves it here.
volatile sig_atomic_t wakeFd = -1;

void onSignal(int) {
    // errno is saved and restored because write can change it, and the handler may interrupt code
    // that is about to read errno.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds enough wake-ups; the byte may be dropped.
    [[maybe_unused]] const ssize_t n = ::write(wakeFd, &byte, 1);
    errno = saved;
}

void printLine(const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace

std::unique_ptr<InspectOnSignal> InspectOnSignal::fromEnvironment(const platform::ui::Forms& forms,
                                                                  platform::Clock& clock) {
    const QString folder = qEnvironmentVariable("DUNMARRA_INSPECT");
    if (folder.isEmpty()) return nullptr;
    return std::make_unique<InspectOnSignal>(folder, forms, clock);
}

InspectOnSignal::InspectOnSignal(QString folder, const platform::ui::Forms& forms,
                                 platform::Clock& clock)
    : folder_(std::move(folder)), forms_(forms), clock_(clock) {
    if (const QString error = platform::prepareInspectionFolder(folder_); !error.isEmpty())
        printLine(QStringLiteral("inspect failed: ") + error);
    Q_ASSERT(wakeFd == -1);
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        printLine(QStringLiteral("inspect failed: no wake-up pipe"));
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        platform::runEvent(QStringLiteral("the inspection signal"), [this] { drain(); });
    });
    // wakeFd is set before sigaction installs the handler, so a signal that arrives right after
    // installation finds the pipe already open.
    wakeFd = pipe_[1];
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}

InspectOnSignal::~InspectOnSignal() {
    // A failed pipe2 left pipe_ at -1 and installed nothing, so there is nothing to undo.
    if (pipe_[0] < 0) return;
    ::signal(SIGUSR1, SIG_DFL);
    // The default action is back before wakeFd is cleared and the pipe closed, so a later signal
    // no longer reaches the handler.
    wakeFd = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void InspectOnSignal::drain() {
    // One reading per signal received.
    char bytes[64];
    ssize_t n;
    // The read end is non-blocking, so the loop stops once the pipe is empty instead of waiting;
    // three signals queue three bytes and give readings n+1 to n+3.
    while ((n = ::read(pipe_[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i) inspect();
}

void InspectOnSignal::inspect() {
    const int n = ++requests_;
    const QString error = platform::writeInspection(folder_, n, forms_, clock_);
    if (error.isEmpty())
        printLine(QStringLiteral("inspect: %1").arg(n));
    else
        printLine(QStringLiteral("inspect failed: %1: %2").arg(n).arg(error));
}

}  // namespace app
