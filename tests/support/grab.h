#pragma once
// Grabs a window or surface to PNG under test-artifacts/ in the build tree.

#include <QImage>
#include <QString>
#include <QWidget>

namespace testsupport {

// Folder for screenshots and other files that tests leave for people to look at.
QString artifactDir();
// Renders w (with its children) and writes <artifactDir>/<name>.png; returns the image.
QImage grabToPng(QWidget& w, const QString& name);

}  // namespace testsupport
