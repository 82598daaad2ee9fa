#pragma once
// Writing a file so that whatever stands at its name, a link planted there too, is
// replaced and never written through: the bytes go into a new temporary file of the same
// folder, which is renamed over the name only when it is complete.

#include <sys/types.h>

#include <QString>
#include <functional>

class QIODevice;

namespace platform {

// Who may read the new file.
enum class NewFileAccess {
    // The mode of a regular file that stood at the name (never that of a link's target),
    // else 0666 less the process's umask.
    Shared,
    // 0600, whatever stood at the name.
    Private,
};

// Writes path anew with what `write` puts into the device (false: the write failed).
// `check`, when given, is asked about the complete temporary file (by its path) before it
// takes the name; false keeps the old file. Empty when the file was replaced, else
// "<path>: <why>". A failure leaves the old file as it was and removes the temporary
// file; so does an exception from `write` or `check`, which travels on to the caller.
QString replaceFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    NewFileAccess access = NewFileAccess::Shared,
                    const std::function<bool(const QString& written)>& check = {});
// The same, the new file's permission bits given (the umask not applied).
QString replaceFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    mode_t permissions, const std::function<bool(const QString& written)>& check = {});

}  // namespace platform
