/*
 * Sends each box to the injected prompter and flattens a box into one UTF-8 standard-error line
 * for the headless mode.
 */
#include "platform/messagebox.h"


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

int RecordingPrompter::ask(const MessageRequest& req) {
    asked.push_back(req);
    if (!replies.empty()) {
        int r = replies.front();
        // Replies are used first in, first out; once none are left, a Yes/No set gets Yes and any
        // other set gets OK.
        replies.erase(replies.begin());
        return r;
    }
    return defaultAnswer(req.buttons);
}

int MessageBox::show(const QString& text, int buttons, const QString& title, int icon) {
    return prompter_.ask(MessageRequest{text, title, buttons, icon});
}

}  // namespace platform
