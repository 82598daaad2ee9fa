#include "platform/prop_plugin.h"

#include <QDir>
#include <QLibrary>

#include "platform/path_checks.h"

namespace platform {

namespace {

// The library file and the folders on the way to it from the program folder: none of
// them a link, each of the user or root, none writable by group or others.
bool librarySafe(const QString& appPath, const QString& file) {
    return trustedCodeFolder(appPath + QStringLiteral("/plugin")) &&
           trustedCodeFolder(appPath + QStringLiteral("/plugin/tools")) && trustedCodeFile(file);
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
