/*
 * Writes screenshots of widgets as PNG files into the folder named by DUNMARRA_TEST_ARTIFACTS, or
 * else the build tree's test-artifacts, creating that folder first.
 */
#include "support/grab.h"

#include <QDir>

namespace testsupport {

QString artifactDir() {
    QString dir = qEnvironmentVariable("DUNMARRA_TEST_ARTIFACTS");
    if (dir.isEmpty()) dir = QStringLiteral(DUNMARRA_BUILD_DIR "/test-artifacts");
    QDir().mkpath(dir);
    return dir;
}

QImage grabToPng(QWidget& w, const QString& name) {
    QImage img = w.grab().toImage();
    img.save(artifactDir() + "/" + name + ".png");
    return img;
}

}  // namespace testsupport
