/*
 * Raises the run-time error for reading a control array member that is not loaded.
 */
#include "platform/ui_control_array.h"

namespace platform::ui {

void failMissingMember(const QString& name, int i) {
    throw RuntimeError(RuntimeError::NoSuchMember,
                       QStringLiteral("control array element '%1' doesn't exist").arg(indexedName(name, i)));
}

}  // namespace platform::ui
