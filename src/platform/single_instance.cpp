/*
 * Takes the single-copy lock. tryAcquire checks that the lock's folder belongs to the user alone,
 * then opens the lock file without following a link. It then takes a non-blocking exclusive flock
 * and keeps the descriptor in fd_ until destruction. Every setup failure goes through skip, which
 * records why and still answers true.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <utility>

#include "platform/failure_record.h"
#include "platform/path_checks.h"

namespace platform {

QString SingleInstance::defaultLockPath() {
    return QDir(runtimeFolder(QStringLiteral("dunmarra"))).filePath(QStringLiteral("dunmarra.lock"));
}

SingleInstance::SingleInstance(QString lockPath) : path_(std::move(lockPath)) {}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) ::close(fd_);
}

bool SingleInstance::skip(const QString& fault) {
    fault_ = fault;
    qCWarning(lcFailure, "single-copy check skipped: %s", qUtf8Printable(oneLine(fault)));
    return true;
}

bool SingleInstance::tryAcquire() {
    // fault_ is cleared first so that fault() describes only this call; a second call while the
    // lock is held returns true at once and does not touch the file.
    fault_.clear();
    if (held()) return true;
    // Somebody else's folder could hold a planted lock, or a link where the lock is made.
    const QString folder = QFileInfo(path_).absolutePath();
    if (const QString fault = privateFolderFault(folder); !fault.isEmpty())
        return skip(folder + QStringLiteral(": ") + fault);
    // O_NOFOLLOW makes the open fail when a link stands at the name, so that case skips the check
    // instead of locking the link's target.
    const int fd = ::open(QFile::encodeName(path_).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return skip(path_ + QStringLiteral(": the lock file cannot be opened (%1)")
                                .arg(systemErrorText(errno)));
    int locked;
    // A signal that interrupts flock (EINTR) makes it retry; LOCK_NB makes a lock held elsewhere
    // fail at once with EWOULDBLOCK instead of waiting.
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        // Only EWOULDBLOCK means another live copy and answers false; the descriptor is closed in
        // both cases, so nothing is left open.
        if (error == EWOULDBLOCK) return false;
        return skip(path_ + QStringLiteral(": the lock file cannot be locked (%1)")
                                .arg(systemErrorText(error)));
    }
    // fd_ is stored only after the lock is taken, so held() is true only for a locked file.
    fd_ = fd;
    // For people who look; the lock alone decides.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // The pid is written only when truncation succeeds, and a failed or short write is ignored,
    // because the content never affects the lock.
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.constData(), size_t(pid.size()), 0);
    }
    return true;
}

}  // namespace platform
