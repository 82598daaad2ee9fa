#pragma once
// Checks on the folders the client keeps private files in and on the code it loads:
// nobody but the user (and, for code, root) may have put them there or be able to
// change them.

#include <QString>

namespace platform {

// Why the folder cannot hold the user's private files; empty when it can. It must be a
// real folder (not a symbolic link) of the effective user, with no access for group or
// others. A missing folder is created with mode 0700 first (its parents are not).
QString privateFolderFault(const QString& folder);

// A private folder for the run's files: `name` under XDG_RUNTIME_DIR, or /tmp/<name>-<uid>
// where XDG_RUNTIME_DIR is unset. The folder is neither created nor checked here.
QString runtimeFolder(const QString& name);

// Whether a folder on the way to loaded code is trustworthy: a real folder of the user or
// root that neither group nor others may write.
bool trustedCodeFolder(const QString& folder);
// Whether a library may be loaded: a regular file (not a link) of the user or root that
// neither group nor others may write. Its folders are checked with trustedCodeFolder.
bool trustedCodeFile(const QString& file);

}  // namespace platform
