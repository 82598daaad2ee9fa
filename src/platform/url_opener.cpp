#include "platform/url_opener.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/event_guard.h"
#include "platform/failure_record.h"
#include "platform/http_get.h"
#include "platform/path_checks.h"

namespace platform {

namespace {

constexpr char kPagePattern[] = "page-XXXXXX.html";
constexpr char kPageGlob[] = "page-*.html";

// Milliseconds of `clock`, or -1 when it cannot be read. Async-signal-safe.
qint64 clockMs(clockid_t clock) {
    timespec t {};
    if (::clock_gettime(clock, &t) != 0) return -1;
    return qint64{t.tv_sec} * 1000 + t.tv_nsec / 1000000;
}

// Sleeps ms milliseconds, however often a signal wakes it. Async-signal-safe.
void sleepMs(qint64 ms) {
    timespec rest{time_t(ms / 1000), long(ms % 1000) * 1000000};
    while (::nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

// Removes the page when its time is up even if the client ends before, by Process::end
// (which runs no destructor and no timer) or by a kill: a process of its own, in a
// session of its own, that holds none of the client's descriptors, sleeps until then and
// unlinks the page. It is forked without exec, so no command line names the page, and
// only async-signal-safe calls run after the fork. Without it (the fork failed, which a
// warning line says) the client's own removal still runs.
void removeWhenDue(const QString& page, int keepMs) {
    const QByteArray path = QFile::encodeName(page);
    const char* const name = path.constData();
    // The time counts on a clock that goes on while the machine sleeps, else on one that
    // stops then; with neither, the remover sleeps the whole time at once.
    clockid_t clock = CLOCK_BOOTTIME;
    qint64 start = clockMs(clock);
    if (start < 0) start = clockMs(clock = CLOCK_MONOTONIC);
    const qint64 due = start + keepMs;
    const long openMost = ::sysconf(_SC_OPEN_MAX);
    const int lastFd = openMost > 0 && openMost < 65536 ? int(openMost) : 65536;
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        qCWarning(lcFailure,
                  "forwarding page's remover not started (%s): the page goes only with the "
                  "client's own timer or the next opening",
                  qUtf8Printable(systemErrorText(error)));
        return;
    }
    if (child == 0) {
        ::setsid();
        // The grandchild is nobody's child to wait for: it goes to init. The child of a
        // fork runs only async-signal-safe calls, and _Fork is one; fork is not.
        if (::_Fork() != 0) ::_exit(0);
        // A descriptor kept open would hold a socket, a pipe or the single-copy lock of the
        // client's open.
        if (::close_range(0, ~0U, 0) != 0)
            for (int fd = 0; fd < lastFd; ++fd) ::close(fd);
        if (const int null = ::open("/dev/null", O_RDWR); null == 0) {
            ::dup2(0, 1);
            ::dup2(0, 2);
        }
        // A second at most at a time: poll's own clock stops while the machine sleeps. A
        // clock that cannot be read (from the start or later) ends the count with one sleep
        // of what was left at its last reading.
        qint64 now = start, left = keepMs;
        while (now >= 0 && left > 0) {
            ::poll(nullptr, 0, int(std::min<qint64>(left, 1000)));
            now = clockMs(clock);
            if (now >= 0) left = due - now;
        }
        if (now < 0) sleepMs(left);
        ::unlink(name);
        ::_exit(0);
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool UrlOpener::isOpenable(const QString& address) {
    return HttpGet::IsWebAddress(QUrl(address, QUrl::StrictMode));
}

QtUrlOpener::QtUrlOpener(QString folder, Launch launch, int keepMs)
    : folder_(std::move(folder)),
      launch_(launch ? std::move(launch)
                     : Launch([](const QUrl& page) { return QDesktopServices::openUrl(page); })),
      keepMs_(keepMs),
      timers_(std::make_unique<QObject>()) {}

QtUrlOpener::~QtUrlOpener() {
    timers_.reset();
    for (const QString& page : pages_) QFile::remove(page);
}

QString QtUrlOpener::defaultFolder() {
    return runtimeFolder(QStringLiteral("dunmarra-links"));
}

QByteArray QtUrlOpener::forwardingPage(const QUrl& url) {
    const QByteArray target = url.toString(QUrl::FullyEncoded).toHtmlEscaped().toUtf8();
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
           "<meta name=\"referrer\" content=\"no-referrer\">\n"
           "<meta http-equiv=\"refresh\" content=\"0;url=" +
           target + "\">\n</head><body><a href=\"" + target + "\">&rarr;</a></body></html>\n";
}

bool QtUrlOpener::open(const QString& address) {
    if (!isOpenable(address)) return false;
    if (const QString fault = privateFolderFault(folder_); !fault.isEmpty()) {
        qCWarning(lcFailure, "web page not opened: %s",
                  qUtf8Printable(oneLine(folder_ + QStringLiteral(": ") + fault)));
        return false;
    }
    removeStale();
    // Created anew (mode 0600) under a name nobody else can have taken.
    QTemporaryFile file(QDir(folder_).filePath(QLatin1String(kPagePattern)));
    if (!file.open()) return false;
    const QByteArray page = forwardingPage(QUrl(address, QUrl::StrictMode));
    if (file.write(page) != page.size() || !file.flush()) return false;
    file.close();
    file.setAutoRemove(false);
    const QString path = file.fileName();
    pages_ << path;
    removeWhenDue(path, keepMs_);
    if (!launch_(QUrl::fromLocalFile(path))) {
        remove(path);
        return false;
    }
    QTimer::singleShot(keepMs_, timers_.get(), [this, path] {
        runEvent(QStringLiteral("the removal of a forwarding page"), [&] { remove(path); });
    });
    return true;
}

void QtUrlOpener::remove(const QString& page) {
    QFile::remove(page);
    pages_.removeAll(page);
}

void QtUrlOpener::removeStale() {
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-qint64{keepMs_});
    const QFileInfoList found =
        QDir(folder_).entryInfoList({QLatin1String(kPageGlob)}, QDir::Files);
    for (const QFileInfo& f : found)
        if (!pages_.contains(f.filePath()) && f.lastModified() < before)
            QFile::remove(f.filePath());
}

}  // namespace platform
