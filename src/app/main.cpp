#include <QApplication>

#include "app/client.h"

int main(int argc, char** argv) {
    // Window positions and the window bus assume X11.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication qapp(argc, argv);
    app::Client client(platform::Services::real());
    client.start();
    return qapp.exec();
}
