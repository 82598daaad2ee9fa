#include "platform/path_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

bool statNoFollow(const QString& path, struct stat& st) {
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool writableByOthers(const struct stat& st) {
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

bool ownedByUserOrRoot(const struct stat& st) {
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

}  // namespace

QString privateFolderFault(const QString& folder) {
    if (folder.isEmpty()) return QStringLiteral("no folder given");
    const QByteArray path = QFile::encodeName(folder);
    auto failed = [](const char* what) {
        return QStringLiteral("cannot %1 it (%2)")
            .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
    };
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        if (errno != ENOENT) return failed("look at");
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return failed("create");
        if (::lstat(path.constData(), &st) != 0) return failed("look at");
    }
    // Whoever else can reach into the folder could read what is kept there, reach the
    // endpoints in it, or plant a link where a file is about to be written.
    if (S_ISLNK(st.st_mode)) return QStringLiteral("it is a symbolic link");
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("it is not a folder");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("it belongs to user %1, not to this user (%2)").arg(st.st_uid).arg(::geteuid());
    if ((st.st_mode & 077) != 0)
        return QStringLiteral("others may use it (mode %1; it must be 0700)")
            .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

QString runtimeFolder(const QString& name) {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) return QDir(xdg).filePath(name);
    return QStringLiteral("/tmp/%1-%2").arg(name).arg(::geteuid());
}

bool trustedCodeFolder(const QString& folder) {
    struct stat st {};
    return statNoFollow(folder, st) && S_ISDIR(st.st_mode) && !writableByOthers(st) &&
           ownedByUserOrRoot(st);
}

bool trustedCodeFile(const QString& file) {
    struct stat st {};
    return statNoFollow(file, st) && S_ISREG(st.st_mode) && !writableByOthers(st) &&
           ownedByUserOrRoot(st);
}

}  // namespace platform
