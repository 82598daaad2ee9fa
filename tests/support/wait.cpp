#include "support/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace testsupport {

void pumpEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        pumpEvents();
        if (pred()) return true;
        if (t.elapsed() >= timeoutMs) return false;
        QThread::msleep(1);
    }
}

void pumpFor(int ms) {
    waitUntil([] { return false; }, ms);
}

}  // namespace testsupport
