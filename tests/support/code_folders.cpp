/*
 * Creates code folders and files with an exact mode. The mode is set by chmod after creation, so
 * the umask that mkpath and copy are subject to has no effect on it.
 */
#include "support/code_folders.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

namespace testsupport {

namespace {

bool setMode(const QString& path, unsigned mode) {
    return ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)) == 0;
}

}  // namespace

bool makeCodeFolders(const QString& under, const QString& relative, unsigned mode) {
    QString path = under;
    // Each part below `under` is made and chmodded in turn. `under` itself keeps its mode, so
    // "a/b" under /t sets /t/a and /t/a/b.
    for (const QString& part : relative.split('/', Qt::SkipEmptyParts)) {
        path += '/' + part;
        if (!QDir().mkpath(path) || !setMode(path, mode)) return false;
    }
    return true;
}

bool copyCodeFile(const QString& from, const QString& to, unsigned mode) {
    // The old file is removed because QFile::copy fails when the destination exists.
    QFile::remove(to);
    return QFile::copy(from, to) && setMode(to, mode);
}

}  // namespace testsupport
