#include "platform/sys_command.h"

#include <QWidget>

#include "platform/window_bus.h"

namespace platform {

bool applySysCommand(QWidget& w, uint32_t msg, uint32_t wParam) {
    if (msg != WM_SYSCOMMAND) return false;
    // The low four bits of a system command are the window system's own.
    switch (wParam & 0xFFF0) {
        case SC_RESTORE: {
            Qt::WindowStates st = w.windowState();
            if (st & Qt::WindowMinimized)
                st &= ~Qt::WindowMinimized;
            else
                st &= ~Qt::WindowMaximized;
            w.setWindowState(st);
            w.show();
            w.raise();
            return true;
        }
        case SC_MINIMIZE:
            w.showMinimized();
            return true;
        default:
            return false;
    }
}

}  // namespace platform
