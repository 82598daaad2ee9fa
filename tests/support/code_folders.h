#pragma once
// Folders and files of code that the client under test loads (the program folder, the
// plug-in's folders, the web engine module), made with their modes set whatever the umask:
// the client rightly refuses code that group or others may change.

#include <QString>

namespace testsupport {

// Makes <under>/<relative> and gives every folder of `relative` (each one below `under`)
// the mode `mode`, new or not. False when that failed.
bool makeCodeFolders(const QString& under, const QString& relative, unsigned mode = 0755);

// Copies `from` to `to` (replacing it) and gives the copy the mode `mode`. False when that
// failed.
bool copyCodeFile(const QString& from, const QString& to, unsigned mode = 0755);

}  // namespace testsupport
