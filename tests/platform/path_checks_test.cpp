// The checks on private folders and on loaded code: what each refuses, and why it says so.

#include "platform/path_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

// chmod directly gives the exact mode, whatever the umask left.
bool chmodTo(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// mkpath makes the missing parents, but only the last folder gets the mode.
bool makeFolder(const QString& path, mode_t mode) {
    return QDir().mkpath(path) && chmodTo(path, mode);
}

// Four bytes written, then the mode; any failure gives false.
bool makeFile(const QString& path, mode_t mode) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("code") == 4 && chmodTo(path, mode);
}

// A folder given with a trailing "/" is looked at itself, not through a link standing
// there.
TEST(PathChecks, APrivateFolderIsTheFolderItselfHoweverItIsWritten) {
    QTemporaryDir root;
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        const char* given;  // appended to the folder's path
        const char* fault;
    } cases[] = {
        {"private", [](const QString& f) { return makeFolder(f, 0700); }, "", ""},
        {"private, with a trailing slash", [](const QString& f) { return makeFolder(f, 0700); }, "/", ""},
        {"created when missing, with a trailing slash", [](const QString&) { return true; }, "/", ""},
        {"a link to a private folder, with a trailing slash",
         [](const QString& f) { return makeFolder(f + "-real", 0700) && QFile::link(f + "-real", f); },
         "/", "it is a symbolic link"},
        {"a link to a private folder, with a trailing slash and dot",
         [](const QString& f) { return makeFolder(f + "-real", 0700) && QFile::link(f + "-real", f); },
         "/.", "it is a symbolic link"},
        {"open to the group, with a trailing slash", [](const QString& f) { return makeFolder(f, 0750); },
         "/", "others may use it (mode 0750; it must be 0700)"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh numbered path, so no case sees what an earlier one made.
        const QString f = root.filePath(QString::number(n++));
        ASSERT_TRUE(c.make(f));
        // The fault text is compared in full, and an empty text means accepted.
        EXPECT_EQ(platform::privateFolderFault(f + QLatin1String(c.given)), QLatin1String(c.fault));
        // When accepted, the path itself must be a real folder with mode exactly 0700, including
        // the one made because it was missing.
        if (!*c.fault) {
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(f).constData(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, 0700u);
        }
    }
}

// Loaded code: the program folder, each folder on the way and the file, each named with why
// it is refused.
TEST(PathChecks, LoadableCodeIsCheckedFromTheProgramFolderDown) {
    // Given relative to the program folder; each case below breaks one step on the way to it.
    const QString lib = QStringLiteral("plugin/tools/libx.so");
    const struct {
        const char* name;
        std::function<bool(const QString& app)> make;
        const char* fault;  // after "<app>/"
    } cases[] = {
        {"all of the user's own", [](const QString&) { return true; }, ""},
        {"the program folder writable by the group",
         [](const QString& a) { return chmodTo(a, 0775); }, "@: others may change it (mode 0775)"},
        {"the program folder open to all, sticky",
         [](const QString& a) { return chmodTo(a, 01777); }, "@: others may change it (mode 1777)"},
        {"plugin/ writable by others",
         [](const QString& a) { return chmodTo(a + "/plugin", 0757); },
         "@/plugin: others may change it (mode 0757)"},
        {"plugin/tools a link",
         [](const QString& a) {
             // The relative target "real" resolves inside plugin, so the link leads to a real
             // folder and is refused only for being a link.
             return QDir(a + "/plugin").rename("tools", "real") && QFile::link("real", a + "/plugin/tools");
         },
         "@/plugin/tools: it is a symbolic link"},
        {"the file writable by the group",
         [&lib](const QString& a) { return chmodTo(a + "/" + lib, 0664); },
         "@/plugin/tools/libx.so: others may change it (mode 0664)"},
        {"the file a link",
         [&lib](const QString& a) {
             return QFile::rename(a + "/" + lib, a + "/real.so") && QFile::link(a + "/real.so", a + "/" + lib);
         },
         "@/plugin/tools/libx.so: it is a symbolic link"},
        {"a folder at the file's name",
         [&lib](const QString& a) { return QFile::remove(a + "/" + lib) && makeFolder(a + "/" + lib, 0755); },
         "@/plugin/tools/libx.so: it is not a regular file"},
        {"plugin/ a file",
         [](const QString& a) { return QDir(a + "/plugin").removeRecursively() && makeFile(a + "/plugin", 0644); },
         "@/plugin: it is not a folder"},
        {"the file of another user",
         [&lib](const QString& a) {
             // Only root can give the file to uid 65534; for anyone else this returns false and
             // the loop skips the case.
             return ::geteuid() == 0 && ::chown(QFile::encodeName(a + "/" + lib).constData(), 65534, 65534) == 0;
         },
         "@/plugin/tools/libx.so: it belongs to user 65534, neither this user (0) nor root"},
    };
    // A fresh tree for each case: app, plugin and tools at 0755 and the file at 0755, all the
    // user's own with nothing writable by others.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString app = root.filePath("app");
        ASSERT_TRUE(makeFolder(app + "/plugin/tools", 0755));
        ASSERT_TRUE(chmodTo(app, 0755) && chmodTo(app + "/plugin", 0755));
        ASSERT_TRUE(makeFile(app + "/" + lib, 0755));
        if (!c.make(app)) {
            ASSERT_NE(::geteuid(), 0u);
            continue;  // only root can give a file away
        }
        // "@" in the expected text stands for the program folder's path.
        EXPECT_EQ(platform::loadableCodeFault(app, lib), QString::fromUtf8(c.fault).replace("@", app));
        // The same, however the program folder is written.
        EXPECT_EQ(platform::loadableCodeFault(app + "/", lib),
                  QString::fromUtf8(c.fault).replace("@", app));
    }
    // Only an absolute program folder, and only a file inside it.
    EXPECT_EQ(platform::loadableCodeFault("app", lib), "app: not an absolute folder");
    // A path that climbs out with "../" is refused.
    EXPECT_EQ(platform::loadableCodeFault("/usr/lib", "../libx.so"),
              "../libx.so: not a file inside the program folder");
    // An absolute file path is refused even though it points inside the program folder.
    EXPECT_EQ(platform::loadableCodeFault("/usr/lib", "/usr/lib/libx.so"),
              "/usr/lib/libx.so: not a file inside the program folder");
}

}  // namespace
