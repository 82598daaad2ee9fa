#include "platform/prop_plugin.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "platform/path_checks.h"

namespace platform {

namespace {

void notePluginRefused(const QString& why) {
    qCWarning(lcFailure, "prop plug-in not loaded: %s", qUtf8Printable(oneLine(why)));
}

}  // namespace

PropLoad loadPropPlugin(const QString& appPath) {
    PropLoad result;
    if (appPath.isEmpty() || !QDir::isAbsolutePath(appPath)) return result;
    const QString base = QDir::cleanPath(appPath);
    const QString file = base + QLatin1Char('/') + QLatin1String(kPropPluginFile);
    // No plug-in installed: nothing to say.
    if (const QFileInfo info(file); !info.exists() && !info.isSymLink()) return result;
    // The library runs inside the client, which hands it the ticket: the program folder,
    // plugin/, plugin/tools/ and the file must be such that only the user or root can
    // have put it there.
    if (const QString fault = loadableCodeFault(base, QLatin1String(kPropPluginFile)); !fault.isEmpty()) {
        notePluginRefused(fault);
        return result;
    }
    QLibrary lib(file);
    lib.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!lib.load()) {
        notePluginRefused(lib.errorString());
        return result;
    }
    auto factory = reinterpret_cast<PropPluginFactory>(lib.resolve(kPropPluginFactory));
    if (!factory) {
        notePluginRefused(file + QStringLiteral(": no ") + QLatin1String(kPropPluginFactory));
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
