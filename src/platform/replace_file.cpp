#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <optional>

#include "platform/failure_record.h"

namespace platform {

namespace {

constexpr int kNameTries = 100;

// A name of the folder nobody can have taken: created here, never through a link. `name`
// is set only when the file was created.
int createTemporary(const QString& path, mode_t mode, QByteArray& name) {
    const QFileInfo info(path);
    for (int i = 0; i < kNameTries; ++i) {
        const QString suffix =
            QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFull, 36);
        const QByteArray tried = QFile::encodeName(info.path() + QStringLiteral("/.") +
                                                   info.fileName() + QLatin1Char('.') + suffix);
        const int fd =
            ::open(tried.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) name = tried;
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The temporary file goes on every way out but its rename, an exception from the caller's
// write or check included. A name taken by the rename is left alone: another file may
// stand there by then.
struct TemporaryFile {
    QByteArray name;
    bool placed = false;
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!placed && !name.isEmpty()) ::unlink(name.constData());
    }
};

// Creates the temporary file with `createMode` (less the umask), gives it `permissions`
// when set, and renames it over the name.
QString replace(const QString& path, const std::function<bool(QIODevice&)>& write, mode_t createMode,
                std::optional<mode_t> permissions, const std::function<bool(const QString&)>& check) {
    auto fault = [&path](const QString& why) { return path + QStringLiteral(": ") + why; };
    const QByteArray target = QFile::encodeName(path);
    TemporaryFile temp;
    const int fd = createTemporary(path, createMode, temp.name);
    if (fd < 0) return fault(QStringLiteral("cannot create a temporary file (%1)").arg(systemErrorText(errno)));
    if (permissions && ::fchmod(fd, *permissions & 0777) != 0) {
        const int error = errno;
        ::close(fd);
        return fault(QStringLiteral("cannot set its mode (%1)").arg(systemErrorText(error)));
    }
    {
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fault(file.errorString());
        }
        if (!write(file) || !file.flush())
            return fault(file.error() == QFileDevice::NoError ? QStringLiteral("write failed")
                                                              : file.errorString());
        // On disk before it takes the name, so a crash leaves the old file or the new one.
        if (::fsync(fd) != 0)
            return fault(QStringLiteral("cannot write it out (%1)").arg(systemErrorText(errno)));
    }
    if (check && !check(QFile::decodeName(temp.name))) return fault(QStringLiteral("refused"));
    if (::rename(temp.name.constData(), target.constData()) != 0)
        return fault(QStringLiteral("cannot put it in place (%1)").arg(systemErrorText(errno)));
    temp.placed = true;
    return {};
}

}  // namespace

QString replaceFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    NewFileAccess access, const std::function<bool(const QString&)>& check) {
    if (access == NewFileAccess::Private) return replace(path, write, 0600, std::nullopt, check);
    // Only a regular file's own mode is kept; a link's target says nothing about the name.
    struct stat old {};
    const bool keepMode =
        ::lstat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
    return replace(path, write, 0666, keepMode ? std::optional<mode_t>(old.st_mode) : std::nullopt,
                   check);
}

QString replaceFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    mode_t permissions, const std::function<bool(const QString&)>& check) {
    // Made private and opened up only once it is the caller's alone.
    return replace(path, write, 0600, permissions, check);
}

}  // namespace platform
