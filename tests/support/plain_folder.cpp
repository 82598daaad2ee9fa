/*
 * A function static makes the folder once, on the first call, and every later call shares it.
 */
#include "support/plain_folder.h"

#include <QTemporaryDir>

namespace testsupport {

QString plainFolder() {
    static const QTemporaryDir folder(QStringLiteral(DUNMARRA_BUILD_DIR "/test-tmp-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

}  // namespace testsupport
