#pragma once
// An X server of its own on a free display (1280 x 1024), and a real pointer on it moved
// and clicked with xdotool: for end-to-end tests that press the client's controls.

#include <QJsonObject>
#include <QPointF>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "support/inspect.h"
#include "support/wait.h"
#include "support/x_server.h"

namespace e2e {

class XPointer {
  public:
    // Starts the X server; false when Xvfb or xdotool is missing. `env` then runs a
    // program on it.
    bool start(QProcessEnvironment& env) {
        xdotool_ = QStandardPaths::findExecutable("xdotool");
        if (!testsupport::XServer::available() || xdotool_.isEmpty()) return false;
        if (!server_.start()) return false;
        env.insert("DISPLAY", server_.display());
        env.insert("QT_QPA_PLATFORM", "xcb");
        return true;
    }

    // Ends the X server (see testsupport::XServer::stop).
    void stop() { server_.stop(); }

    // xdotool with `args` on the display; its output.
    QString xdotool(const QStringList& args) {
        QProcess p;
        auto e = QProcessEnvironment::systemEnvironment();
        e.insert("DISPLAY", server_.display());
        p.setProcessEnvironment(e);
        p.start(xdotool_, args);
        p.waitForFinished(testsupport::kWaitCapMs);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // The left button pressed and released at the centre of control `c` of the table
    // picture Pic1, as `r` read them, in the table window as the X server knows it.
    bool clickAt(const testsupport::ScreenReading& r, const QJsonObject& c) {
        if (!moveTo(r, c)) return false;
        xdotool({"click", "1"});
        return true;
    }

    // The pointer moved to the centre of control `c` of Pic1, as clickAt finds it.
    bool moveTo(const testsupport::ScreenReading& r, const QJsonObject& c) {
        if (window_.isEmpty())
            window_ = xdotool({"search", "--onlyvisible", "--name", "^Dunmarra$"}).split('\n').value(0);
        if (window_.isEmpty()) return false;
        const auto pic1 = r.control("MainForm", "Pic1");
        const QPointF at = QPointF(pic1["left"].toDouble() / 15, pic1["top"].toDouble() / 15) +
                           QPointF(c["left"].toDouble() + c["width"].toDouble() / 2,
                                   c["top"].toDouble() + c["height"].toDouble() / 2);
        xdotool({"mousemove", "--window", window_, QString::number(qRound(at.x())), QString::number(qRound(at.y()))});
        return true;
    }

  private:
    testsupport::XServer server_;
    QString xdotool_, window_;
};

}  // namespace e2e
