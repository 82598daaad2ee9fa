#include "platform/prop_plugin.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLibrary>

namespace platform {

namespace {

bool writableByOthers(const struct stat& st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

bool ownedByUs(const struct stat& st) { return st.st_uid == ::geteuid() || st.st_uid == 0; }

// A folder on the way to the library: a real folder, not writable by group or others.
bool folderSafe(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && !writableByOthers(st) && ownedByUs(st);
}

// The library file itself: a regular file (not a link), ours or root's, not writable by
// group or others, in folders of the same kind.
bool librarySafe(const QString& appPath, const QString& file) {
    if (!folderSafe(appPath + QStringLiteral("/plugin")) ||
        !folderSafe(appPath + QStringLiteral("/plugin/tools")))
        return false;
    struct stat st {};
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0) return false;
    return S_ISREG(st.st_mode) && !writableByOthers(st) && ownedByUs(st);
}

}  // namespace

PropLoad loadPropPlugin(const QString& appPath) {
    PropLoad result;
    if (appPath.isEmpty() || !QDir::isAbsolutePath(appPath)) return result;
    const QString base = QDir::cleanPath(appPath);
    const QString file = base + QLatin1Char('/') + QLatin1String(kPropPluginFile);
    if (!librarySafe(base, file)) return result;
    QLibrary lib(file);
    lib.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!lib.load()) return result;
    auto factory = reinterpret_cast<PropPluginFactory>(lib.resolve(kPropPluginFactory));
    if (!factory) {
        lib.unload();
        return result;
    }
    PropPlugin* instance = nullptr;
    try {
        instance = factory();
    } catch (...) {
        noteIgnoredFailure(CodeSite::current(), FailureText::Withheld);
        instance = nullptr;
    }
    if (!instance) {
        result.outcome = PropLoad::NoInstance;
        return result;
    }
    result.outcome = PropLoad::Instance;
    result.instance.reset(instance);
    return result;
}

}  // namespace platform
