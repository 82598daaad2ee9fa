#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "platform/failure_record.h"

namespace platform {

namespace {

constexpr int kNameTries = 100;

// A name of the folder nobody can have taken: created here, never through a link.
int createTemporary(const QString& path, mode_t mode, QByteArray& name) {
    const QFileInfo info(path);
    for (int i = 0; i < kNameTries; ++i) {
        const QString suffix =
            QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFull, 36);
        name = QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() +
                                 QLatin1Char('.') + suffix);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

QString replaceFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    NewFileAccess access, const std::function<bool(const QString&)>& check) {
    auto fault = [&path](const QString& why) { return path + QStringLiteral(": ") + why; };
    const QByteArray target = QFile::encodeName(path);
    // Only a regular file's own mode is kept; a link's target says nothing about the name.
    struct stat old {};
    const bool keepMode = access == NewFileAccess::Shared &&
                          ::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    QByteArray temp;
    const int fd = createTemporary(path, access == NewFileAccess::Private ? 0600 : 0666, temp);
    if (fd < 0) return fault(QStringLiteral("cannot create a temporary file (%1)").arg(systemErrorText(errno)));
    auto discard = [&](const QString& why) {
        ::unlink(temp.constData());
        return fault(why);
    };
    if (keepMode && ::fchmod(fd, old.st_mode & 0777) != 0) {
        const int error = errno;
        ::close(fd);
        return discard(QStringLiteral("cannot set its mode (%1)").arg(systemErrorText(error)));
    }
    {
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return discard(file.errorString());
        }
        if (!write(file) || !file.flush())
            return discard(file.error() == QFileDevice::NoError ? QStringLiteral("write failed")
                                                                : file.errorString());
        // On disk before it takes the name, so a crash leaves the old file or the new one.
        if (::fsync(fd) != 0)
            return discard(QStringLiteral("cannot write it out (%1)").arg(systemErrorText(errno)));
    }
    if (check && !check(QFile::decodeName(temp))) return discard(QStringLiteral("refused"));
    if (::rename(temp.constData(), target.constData()) != 0)
        return discard(QStringLiteral("cannot put it in place (%1)").arg(systemErrorText(errno)));
    return {};
}

}  // namespace platform
