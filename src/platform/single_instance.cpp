#include "platform/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>

namespace platform {

namespace {

// A folder the user alone may enter, created with mode 0700 when missing.
bool privateFolder(const QString& dir) {
    const QByteArray p = QFile::encodeName(dir);
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0) {
        if (errno != ENOENT || ::mkdir(p.constData(), 0700) != 0) return false;
        if (::lstat(p.constData(), &st) != 0) return false;
    }
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

}  // namespace

QString SingleInstance::defaultLockPath() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) return QDir(xdg).filePath(QStringLiteral("dunmarra.lock"));
    return QStringLiteral("/tmp/dunmarra-%1/dunmarra.lock").arg(::geteuid());
}

SingleInstance::SingleInstance(QString lockPath) : path_(std::move(lockPath)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire() {
    if (held()) return true;
    // Somebody else's folder could hold a planted lock; such a folder is not used.
    if (!privateFolder(QFileInfo(path_).absolutePath())) return true;
    auto lock = std::make_unique<QLockFile>(path_);
    // Only a dead holder makes a lock stale, however old it is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return false;
    lock_ = std::move(lock);
    return true;
}

bool SingleInstance::held() const {
    return lock_ && lock_->isLocked();
}

}  // namespace platform
