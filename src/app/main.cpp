#include <QApplication>

#include "app/client.h"
#include "app/inspect_signal.h"
#include "app/log_rules.h"
#include "connection/launch_line.h"
#include "platform/event_guard.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    // The launch line carries the ticket and the proxy password: take it and wipe it from
    // the arguments before anything else sees them, and give Qt the program name only.
    const QString launchLine = connection::TakeLaunchLine(argc, argv);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};

    // Window positions and the window bus assume X11.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    app::quietWebEngineStartupLog();
    // The embedded web panels share the GUI's graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qapp(qtArgc, qtArgv);
    app::Client client(platform::Services::real());
    // With DUNMARRA_INSPECT set, SIGUSR1 asks for a reading of the screen.
    const auto inspection =
        app::InspectOnSignal::fromEnvironment(client.services().forms, *client.services().clock);
    client.setLaunch(connection::ReadLaunchLine(launchLine));
    client.start();
    // The last catch: a failure that an event let out past its guard ends the client the
    // same way.
    try {
        return qapp.exec();
    } catch (...) {
        platform::endForEventFailure(QStringLiteral("the event loop"));
    }
    return platform::ExitFailure;
}
