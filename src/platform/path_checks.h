#pragma once
// Checks on the folders the client keeps private files in and on the code it loads:
// nobody but the user (and, for code, root) may have put them there or be able to
// change them.

#include <QString>

namespace platform {

// Why the folder cannot hold the user's private files; empty when it can. It must be a
// real folder (not a symbolic link) of the effective user, with no access for group or
// others. A missing folder is created with mode 0700 first (its parents are not). The
// path is cleaned first, so a trailing "/" does not make the check follow a link.
QString privateFolderFault(const QString& folder);

// A private folder for the run's files: `name` under XDG_RUNTIME_DIR, or /tmp/<name>-<uid>
// where XDG_RUNTIME_DIR is unset or empty. The folder is neither created nor checked here.
QString runtimeFolder(const QString& name);

// Why a folder on the way to loaded code cannot be trusted; empty when it can: a real
// folder of the user or root that neither group nor others may write.
QString codeFolderFault(const QString& folder);
// Why a library file cannot be trusted by itself; empty when it can: a regular file (not a
// link) of the user or root that neither group nor others may write.
QString codeFileFault(const QString& file);
// Why the library at <programFolder>/<relativeFile> may not be loaded, as "<path>: <why>"
// of the first path refused; empty when it may. The program folder (which must be
// absolute), every folder between it and the file and the file itself are checked, so
// every piece of loaded code is held to the same folders.
QString loadableCodeFault(const QString& programFolder, const QString& relativeFile);

}  // namespace platform
