/*
 * Judges folders and loadable code through lstat, so a link is refused as a link rather than
 * followed, and returns the first problem as a short text, empty when there is none.
 * privateFolderFault creates a missing folder with mode 0700 before checking it. loadableCodeFault
 * checks the program folder and then each component below it, one at a time, through codeFault.
 */
#include "platform/path_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>

#include "platform/failure_record.h"

namespace platform {

namespace {

QString modeText(const struct stat& st) {
    return QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
}

// What is wrong with code, or a folder on the way to it, at path; kind says which.
QString codeFault(const QString& path, bool folder) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("cannot look at it (%1)").arg(systemErrorText(errno));
    if (S_ISLNK(st.st_mode)) return QStringLiteral("it is a symbolic link");
    if (folder && !S_ISDIR(st.st_mode)) return QStringLiteral("it is not a folder");
    if (!folder && !S_ISREG(st.st_mode)) return QStringLiteral("it is not a regular file");
    // Root may own code as well as the effective user; any other owner is refused.
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return QStringLiteral("it belongs to user %1, neither this user (%2) nor root")
            .arg(st.st_uid)
            .arg(::geteuid());
    // Only write bits for group and others are refused, so mode 0755 passes and 0775 fails.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("others may change it (mode %1)").arg(modeText(st));
    return {};
}

}  // namespace

QString privateFolderFault(const QString& folder) {
    if (folder.isEmpty()) return QStringLiteral("no folder given");
    // "x/" would make lstat look at what a link at x leads to.
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    auto failed = [](const char* what) {
        return QStringLiteral("cannot %1 it (%2)").arg(QLatin1String(what), systemErrorText(errno));
    };
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        if (errno != ENOENT) return failed("look at");
        // EEXIST means something appeared between the two calls; the second lstat then judges
        // whatever stands there now.
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return failed("create");
        if (::lstat(path.constData(), &st) != 0) return failed("look at");
    }
    // Whoever else can reach into the folder could read what is kept there, reach the
    // endpoints in it, or plant a link where a file is about to be written.
    if (S_ISLNK(st.st_mode)) return QStringLiteral("it is a symbolic link");
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("it is not a folder");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("it belongs to user %1, not to this user (%2)").arg(st.st_uid).arg(::geteuid());
    // Any group or other bit fails; mode 0750, for example, is reported as "others may use it
    // (mode 0750; it must be 0700)".
    if ((st.st_mode & 077) != 0)
        return QStringLiteral("others may use it (mode %1; it must be 0700)").arg(modeText(st));
    return {};
}

QString runtimeFolder(const QString& name) {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) return QDir(xdg).filePath(name);
    // In the shared /tmp, the effective uid in the name keeps each user's folder apart.
    return QStringLiteral("/tmp/%1-%2").arg(name).arg(::geteuid());
}

QString codeFolderFault(const QString& folder) {
    return codeFault(QDir::cleanPath(folder), true);
}

QString codeFileFault(const QString& file) { return codeFault(QDir::cleanPath(file), false); }

QString loadableCodeFault(const QString& programFolder, const QString& relativeFile) {
    if (programFolder.isEmpty() || !QDir::isAbsolutePath(programFolder))
        return programFolder + QStringLiteral(": not an absolute folder");
    // Cleaning comes before the ".." test: "lib/../x.so" becomes "x.so" and passes, while
    // "../x.so" stays as it is and is refused.
    const QStringList parts = QDir::cleanPath(relativeFile).split(QLatin1Char('/'));
    if (relativeFile.isEmpty() || QDir::isAbsolutePath(relativeFile) ||
        parts.contains(QStringLiteral("..")))
        return relativeFile + QStringLiteral(": not a file inside the program folder");
    QString path = QDir::cleanPath(programFolder);
    if (QString fault = codeFolderFault(path); !fault.isEmpty()) return path + QStringLiteral(": ") + fault;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // A cleaned root folder is "/", so no second slash is added: "/" and "lib" give "/lib".
        path += (path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + parts[i];
        const bool last = i + 1 == parts.size();
        // "plugins/a.so" checks the program folder first, then plugins as a folder, then a.so as a
        // regular file.
        const QString fault = last ? codeFileFault(path) : codeFolderFault(path);
        if (!fault.isEmpty()) return path + QStringLiteral(": ") + fault;
    }
    return {};
}

}  // namespace platform
