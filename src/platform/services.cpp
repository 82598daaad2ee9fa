/*
 * Builds the program's real set of platform services, one object per field; the single-copy check
 * is made but not yet acquired, and the forms registry stays default-built.
 */
#include "platform/services.h"

#include "platform/qt_prompter.h"

#include <QCoreApplication>
#include <QDateTime>

namespace platform {

std::unique_ptr<Services> Services::real() {
    auto s = std::make_unique<Services>();
    s->clock = std::make_unique<RealClock>();
    s->prompter = std::make_unique<QtPrompter>();
    s->process = std::make_unique<RealProcess>();
    // The seed is the wall clock in milliseconds, cut to its low 32 bits, so two starts in the
    // same millisecond draw the same sequence.
    s->random = std::make_unique<Random>(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    s->sound = std::make_unique<QtSoundDevice>();
    s->appPath = QCoreApplication::applicationDirPath();
    s->makeTcpSocket = [] { return std::make_unique<QtTcpSocket>(); };
    s->makeHttpGet = [] { return std::make_unique<HttpGet>(); };
    s->makeWebPanel = [](QWidget* parent, const QString& name) {
        return std::make_unique<QtWebPanel>(parent, name);
    };
    s->bus = std::make_unique<WindowBus>();
    s->singleInstance = std::make_unique<SingleInstance>();
    s->urlOpener = std::make_unique<QtUrlOpener>();
    return s;
}

}  // namespace platform
