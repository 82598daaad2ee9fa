#pragma once
// A screen of a chosen size for a child process on the offscreen platform.

#include <QSize>
#include <QString>

namespace testsupport {

// Writes the offscreen platform's screen configuration for one screen of `size` at 96 dpi;
// returns the QT_QPA_PLATFORM value that uses it (empty when it could not be written).
// Qt reads that value as Latin-1, so the file lies in plainFolder().
QString offscreenWithScreen(QSize size);

}  // namespace testsupport
