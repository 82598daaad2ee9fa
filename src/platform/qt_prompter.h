#pragma once
// The prompter of the running program: a modal message box with a nested event loop, or
// one line on standard error in the DUNMARRA_MSGBOX=stderr mode.

#include "platform/messagebox.h"

namespace platform {

class QtPrompter : public Prompter {
public:
    int ask(const MessageRequest& req) override;
};

}  // namespace platform
