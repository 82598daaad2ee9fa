// Writing a file through a new temporary file renamed over its name: whatever stands at
// the name is replaced, never written through; a failure keeps the old file and leaves no
// temporary file behind.

#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

namespace {

using platform::NewFileAccess;
using platform::replaceFile;

// Reads the whole file, or gives the marker "(none)" when it cannot be opened, so a missing file
// never compares equal to an expected content, not even an empty one.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// Creates or truncates the file, writes every byte and then sets the mode with chmod, so the mode
// is exactly the one given and not the one the umask would leave; any failing step gives false.
bool writeFile(const QString& path, const QByteArray& bytes, mode_t mode) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() &&
           ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// lstat does not follow a link, so a link left at the name is seen as a link and not as its
// target; when the call fails the mode is zeroed so S_ISREG is false.
struct stat lstatOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) st.st_mode = 0;
    return st;
}

// The umask can only be read by setting it, so a value is set for a moment and the old mask is put
// back and returned.
mode_t currentUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The writer reports success only when every byte went out; a short write counts as a failure.
std::function<bool(QIODevice&)> writing(const QByteArray& bytes) {
    return [bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); };
}

// Hidden and system entries are listed too, so a leftover temporary file whose name starts with a
// dot still shows; sorting by name lets the result be compared with a sorted list.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

TEST(ReplaceFile, WhatStoodAtTheNameIsReplacedWithTheModeItShouldHave) {
    QTemporaryDir dir;
    const QString victim = dir.filePath("victim");
    // A new shared file gets the usual creation mode; with a umask of 022 this is 0666 & ~022 =
    // 0644.
    const mode_t shared = 0666 & ~currentUmask();
    const struct {
        const char* name;
        std::function<bool(const QString& path)> make;  // what stands at the name
        NewFileAccess access;
        mode_t mode;
    } cases[] = {
        {"nothing", [](const QString&) { return true; }, NewFileAccess::Shared, shared},
        {"a file of mode 0640", [](const QString& p) { return writeFile(p, "old", 0640); },
         NewFileAccess::Shared, 0640},
        {"a file of mode 0604", [](const QString& p) { return writeFile(p, "old", 0604); },
         NewFileAccess::Shared, 0604},
        {"a link to a file of mode 0644",
         [&](const QString& p) { return QFile::link(victim, p); }, NewFileAccess::Shared, shared},
        {"a link to nothing",
         [&](const QString& p) { return QFile::link(p + "-nowhere", p); }, NewFileAccess::Shared, shared},
        {"a private file over a file of mode 0644",
         [](const QString& p) { return writeFile(p, "old", 0644); }, NewFileAccess::Private, 0600},
        {"a private file over a link", [&](const QString& p) { return QFile::link(victim, p); },
         NewFileAccess::Private, 0600},
    };
    // Each case writes to a name of its own, file0 to file6, so no case starts from what an
    // earlier one left.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The victim is written again each round with its own content and mode 0644, so a case
        // that wrote through a link would show up in the content or mode checks below.
        ASSERT_TRUE(writeFile(victim, "victim's own", 0644));
        const QString path = dir.filePath(QStringLiteral("file%1").arg(n++));
        ASSERT_TRUE(c.make(path));
        // An empty string is success; any text is the failure message.
        EXPECT_EQ(replaceFile(path, writing("new bytes"), c.access), QString());
        const struct stat st = lstatOf(path);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // Masking with 07777 keeps the permission and special bits and drops the file type; an
        // existing file's own mode (0640, 0604) is kept, a link or nothing gets the shared mode,
        // and Private gives 0600 in every case.
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(bytesOf(path), "new bytes");
        EXPECT_EQ(bytesOf(victim), "victim's own");
        EXPECT_EQ(lstatOf(victim).st_mode & 07777, 0644u);
    }
    // Nothing is left but the files written and the victim.
    QStringList expected{"victim"};
    for (int i = 0; i < n; ++i) expected << QStringLiteral("file%1").arg(i);
    expected.sort();
    // A temporary file left by any case would appear here as an extra entry.
    EXPECT_EQ(entriesOf(dir.path()), expected);
}

TEST(ReplaceFile, AFailedWriteOrARefusedCheckKeepsTheOldFileAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.ini");
    const struct {
        const char* name;
        std::function<bool(QIODevice&)> write;
        std::function<bool(const QString&)> check;
        const char* fault;  // null: the exception travels on to the caller
    } cases[] = {
        {"the write fails", [](QIODevice& out) {
             // Part of the content is written before the failure, so a half-written replacement
             // must still leave the old file in place.
             out.write("part");
             return false;
         }, {},
         "write failed"},
        {"the check refuses what was written", writing("whole but wrong"),
         [](const QString& written) { return bytesOf(written) == "something else"; }, "refused"},
        {"the write throws", [](QIODevice& out) -> bool {
             out.write("part");
             throw std::runtime_error("write");
         }, {},
         nullptr},
        {"the check throws", writing("whole"),
         [](const QString&) -> bool { throw std::runtime_error("check"); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from the same old content, so the check after the call shows whether
        // that round replaced it.
        ASSERT_TRUE(writeFile(path, "old", 0640));
        // A returned failure reads as the path, a colon and space, then the reason.
        if (c.fault)
            EXPECT_EQ(replaceFile(path, c.write, NewFileAccess::Shared, c.check),
                      path + QStringLiteral(": ") + QLatin1String(c.fault));
        else
            EXPECT_THROW(replaceFile(path, c.write, NewFileAccess::Shared, c.check),
                         std::runtime_error);
        EXPECT_EQ(bytesOf(path), "old");
        EXPECT_EQ(entriesOf(dir.path()), QStringList{"kept.ini"}) << "no temporary file";
    }
    // The check sees the whole new file before it takes the name.
    QByteArray seen;
    // The check is given the path of the written temporary file: it must see the new content there
    // while the old file still stands at the name, and it returns true only in that case.
    EXPECT_EQ(replaceFile(path, writing("new"), NewFileAccess::Shared,
                          [&](const QString& written) {
                              seen = bytesOf(written);
                              return bytesOf(path) == "old";
                          }),
              QString());
    EXPECT_EQ(seen, "new");
    EXPECT_EQ(bytesOf(path), "new");
    // A folder at the name is not replaced, and a missing folder is no crash.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    // A folder at the name gives a failure message and stays a folder.
    EXPECT_NE(replaceFile(dir.filePath("folder.ini"), writing("x")), QString());
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.ini")).isDir());
    EXPECT_NE(replaceFile(dir.filePath("missing/x.ini"), writing("x")), QString());
    // Neither the folder case nor the missing-parent case leaves anything else behind.
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"folder.ini", "kept.ini"}));
}

}  // namespace
