#pragma once
// The system commands of the window bus applied to a window of ours.

#include <cstdint>

class QWidget;

namespace platform {

// Applies a system command to w. Returns whether msg/wParam was one (restore or minimise).
bool applySysCommand(QWidget& w, uint32_t msg, uint32_t wParam);

}  // namespace platform
