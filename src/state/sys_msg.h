#pragma once
// The way to the system message line for the subsystems below the one that owns it: the
// Client forwards AddSysMsg to the routine that writes the two-line area and the history.

#include <QString>

namespace state {

class SysMsgPort {
  public:
    virtual ~SysMsgPort() = default;
    // A line of system text into the two-line area and the chat history.
    virtual void AddSysMsg(const QString& text) = 0;
};

}  // namespace state
