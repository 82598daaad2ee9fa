#pragma once
// Folders that are not the user's alone, as a table of cases: how to make one at a path,
// and the reason the private-folder check gives for it.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <functional>
#include <vector>

namespace testsupport {

struct UnsafeFolder {
    const char* name;
    std::function<bool(const QString& path)> make;
    const char* why;
};

inline const std::vector<UnsafeFolder>& unsafeFolders() {
    static const std::vector<UnsafeFolder> cases = {
        {"open to the group",
         [](const QString& f) {
             return QDir().mkdir(f) && ::chmod(QFile::encodeName(f).constData(), 0750) == 0;
         },
         "others may use it (mode 0750; it must be 0700)"},
        {"open to all, sticky",
         [](const QString& f) {
             return QDir().mkdir(f) && ::chmod(QFile::encodeName(f).constData(), 01777) == 0;
         },
         "others may use it (mode 1777; it must be 0700)"},
        {"a link to a private folder",
         [](const QString& f) {
             return QDir().mkdir(f + "-real", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
                    QFile::link(f + "-real", f);
         },
         "it is a symbolic link"},
        {"a file",
         [](const QString& f) {
             QFile file(f);
             return file.open(QIODevice::WriteOnly);
         },
         "it is not a folder"},
    };
    return cases;
}

}  // namespace testsupport
