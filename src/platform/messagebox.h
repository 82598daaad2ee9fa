#pragma once
// Modal message boxes through an injectable prompter. The real prompter (qt_prompter.h)
// runs a nested event loop, so timers and sockets go on while a box is open. With the environment
// variable DUNMARRA_MSGBOX=stderr every box writes "msgbox: <title>: <text>" to standard
// error and takes its default button at once (headless runs and end-to-end tests).

#include <QString>
#include <vector>

namespace platform {

// Button sets and answers use the numbers of the classic message box.
enum MsgButtons { MbOk = 0, MbOkCancel = 1, MbYesNo = 4 };
enum MsgIcon { MbNoIcon = 0, MbCritical = 16, MbQuestion = 32, MbExclamation = 48, MbInfo = 64 };
enum MsgAnswer { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

struct MessageRequest {
    QString text;
    QString title;
    int buttons = MbOk;
    int icon = MbNoIcon;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual int ask(const MessageRequest& req) = 0;
};

// The default button of a set: OK or Yes.
int defaultAnswer(int buttons);

// The line a box writes in the DUNMARRA_MSGBOX=stderr mode: "msgbox: <title>: <text>" in
// UTF-8, ended by a newline. Line breaks inside title or text are written as "\n" so
// that every box stays one line.
QByteArray stderrLine(const MessageRequest& req);

// Records every box and answers with a queued reply, else the default button.
class RecordingPrompter : public Prompter {
public:
    int ask(const MessageRequest& req) override;
    std::vector<MessageRequest> asked;
    std::vector<int> replies;
};

class MessageBox {
public:
    explicit MessageBox(Prompter& p) : prompter_(p) {}
    int show(const QString& text, int buttons = MbOk, const QString& title = {},
             int icon = MbNoIcon);

private:
    Prompter& prompter_;
};

}  // namespace platform
