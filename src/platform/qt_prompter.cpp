/*
 * Shows a MessageRequest to the user and turns the answer into an Id code. In stderr mode it
 * writes one line and returns the default answer for the buttons at once, without waiting.
 * Otherwise it runs a modal QMessageBox whose icon and buttons follow the request, and translates
 * the button pressed.
 */
#include "platform/qt_prompter.h"

#include <QMessageBox>
#include <cstdio>

namespace platform {

int QtPrompter::ask(const MessageRequest& req) {
    // Only the exact value "stderr" switches the mode; any other value, or none, opens the box.
    if (qEnvironmentVariable("DUNMARRA_MSGBOX") == QLatin1String("stderr")) {
        const QByteArray line = stderrLine(req);
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
        return defaultAnswer(req.buttons);
    }
    QMessageBox box;
    // Plain text, so any markup in the request's text is shown as typed.
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(req.title);
    box.setText(req.text);
    switch (req.icon) {
        case MbCritical: box.setIcon(QMessageBox::Critical); break;
        case MbQuestion: box.setIcon(QMessageBox::Question); break;
        case MbExclamation: box.setIcon(QMessageBox::Warning); break;
        case MbInfo: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    if (req.buttons == MbYesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else if (req.buttons == MbOkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
        case QMessageBox::Yes: return IdYes;
        case QMessageBox::No: return IdNo;
        case QMessageBox::Cancel: return IdCancel;
        default: return req.buttons == MbOkCancel ? IdCancel : IdOk;
    }
}

}  // namespace platform
