/*
 * Checks that, with DUNMARRA_MSGBOX set to "stderr", a message box writes one line "msgbox:
 * <title>: <text>" to standard error and answers with its default button, OK or Yes. captureStderr
 * sends descriptor 2 into a pipe for the call and returns what arrived; line breaks in the text,
 * "\n" or "\r\n", come out as a literal \n so each box stays one line.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "platform/messagebox.h"
#include "platform/qt_prompter.h"

using namespace platform;

namespace {

// Runs f with standard error going into a pipe; returns what was written.
std::string captureStderr(const std::function<void()>& f) {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_NONBLOCK), 0);
    // Flushing first keeps earlier buffered output out of the pipe.
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(fds[1], 2);
    f();
    // Flushing before restoring descriptor 2 makes buffered text reach the pipe, not the real
    // stderr.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(fds[1]);
    std::string out;
    char buf[512];
    // The read end is non-blocking and the write end is closed, so the loop stops once the pipe is
    // empty.
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    return out;
}

}  // namespace

TEST(MessageBoxStderrTest, EachBoxIsOneUtf8LineAnsweredWithItsDefaultButton) {
    qputenv("DUNMARRA_MSGBOX", "stderr");
    QtPrompter prompter;
    MessageBox box(prompter);
    struct Case {
        QString text, title;
        int buttons;
        int answer;
        std::string line;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("本游戏需从游戏大厅中启动！"), QStringLiteral("警告"), MbOk, IdOk,
         "msgbox: 警告: 本游戏需从游戏大厅中启动！\n"},
        {QStringLiteral("leave?"), QStringLiteral("q"), MbYesNo, IdYes, "msgbox: q: leave?\n"},
        {QStringLiteral("buy?"), QString(), MbOkCancel, IdOk, "msgbox: : buy?\n"},
        {QStringLiteral("two\nlines\r\nhere"), QStringLiteral("t"), MbOk, IdOk,
         "msgbox: t: two\\nlines\\nhere\n"},
    };
    for (const auto& c : cases) {
        int answer = 0;
        const std::string out =
            captureStderr([&] { answer = box.show(c.text, c.buttons, c.title); });
        EXPECT_EQ(out, c.line);
        EXPECT_EQ(answer, c.answer);
    }
    // Unset so later tests in the same process get ordinary boxes.
    qunsetenv("DUNMARRA_MSGBOX");
}
