#include "platform/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include "platform/failure_record.h"
#include "platform/path_checks.h"

namespace platform {

QString SingleInstance::defaultLockPath() {
    return QDir(runtimeFolder(QStringLiteral("dunmarra"))).filePath(QStringLiteral("dunmarra.lock"));
}

SingleInstance::SingleInstance(QString lockPath) : path_(std::move(lockPath)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::skip(const QString& fault) {
    fault_ = fault;
    qCWarning(lcFailure, "single-copy check skipped: %s", qUtf8Printable(oneLine(fault)));
    return true;
}

bool SingleInstance::tryAcquire() {
    fault_.clear();
    if (held()) return true;
    // Somebody else's folder could hold a planted lock, or a link where the lock is made.
    const QString folder = QFileInfo(path_).absolutePath();
    if (const QString fault = privateFolderFault(folder); !fault.isEmpty())
        return skip(folder + QStringLiteral(": ") + fault);
    auto lock = std::make_unique<QLockFile>(path_);
    // Only a dead holder makes a lock stale, however old it is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) return false;
        return skip(path_ + QStringLiteral(": the lock file cannot be made (") +
                    (lock->error() == QLockFile::PermissionError ? QStringLiteral("no permission")
                                                                 : QStringLiteral("unknown error")) +
                    QLatin1Char(')'));
    }
    lock_ = std::move(lock);
    return true;
}

bool SingleInstance::held() const {
    return lock_ && lock_->isLocked();
}

}  // namespace platform
