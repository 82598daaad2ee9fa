#include "platform/messagebox.h"

#include <QMessageBox>
#include <cstdio>

namespace platform {

int defaultAnswer(int buttons) { return buttons == MbYesNo ? IdYes : IdOk; }

QByteArray stderrLine(const MessageRequest& req) {
    auto oneLine = [](const QString& s) {
        QString t = s;
        t.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
        t.replace(QLatin1Char('\r'), QLatin1String("\\n"));
        t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        return t.toUtf8();
    };
    return "msgbox: " + oneLine(req.title) + ": " + oneLine(req.text) + "\n";
}

int QtPrompter::ask(const MessageRequest& req) {
    if (qEnvironmentVariable("DUNMARRA_MSGBOX") == QLatin1String("stderr")) {
        const QByteArray line = stderrLine(req);
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
        return defaultAnswer(req.buttons);
    }
    QMessageBox box;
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

int RecordingPrompter::ask(const MessageRequest& req) {
    asked.push_back(req);
    if (!replies.empty()) {
        int r = replies.front();
        replies.erase(replies.begin());
        return r;
    }
    return defaultAnswer(req.buttons);
}

int MessageBox::show(const QString& text, int buttons, const QString& title, int icon) {
    return prompter_.ask(MessageRequest{text, title, buttons, icon});
}

}  // namespace platform
