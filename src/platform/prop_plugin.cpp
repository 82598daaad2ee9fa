#include "platform/prop_plugin.h"

#include <QLibrary>

namespace platform {

std::unique_ptr<PropPlugin> loadPropPlugin(const QString& path, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return std::unique_ptr<PropPlugin>();
    };
    QLibrary lib(path);
    if (!lib.load()) return fail(lib.errorString());
    auto factory = reinterpret_cast<PropPluginFactory>(lib.resolve(kPropPluginFactory));
    if (!factory) {
        const QString why = lib.errorString();
        lib.unload();
        return fail(why);
    }
    PropPlugin* instance = factory();
    if (!instance) return fail(QStringLiteral("the plug-in created no instance"));
    return std::unique_ptr<PropPlugin>(instance);
}

}  // namespace platform
