#pragma once
// A folder of this process whose path is plain ASCII with no space, whatever TMPDIR holds,
// for files whose path goes where it is read as Latin-1 or split at spaces (a platform
// option of Qt, a command line that Qt splits).

#include <QString>

namespace testsupport {

// A folder under the build folder made for this process and removed with everything in it
// when the program ends; empty when it could not be made.
QString plainFolder();

}  // namespace testsupport
