/*
 * Tests loading the prop plug-in from a program folder. Each test installs a built test library,
 * or a broken setup, under the folder and calls loadPropPlugin with the folder's path. It then
 * checks the outcome, the instance and any warnings. The first test drives a working instance. The
 * second walks setups that must be refused and the warning each gives. The third shows that a
 * relative folder path never loads, even with a good library beneath it.
 */
#include "platform/prop_plugin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/code_folders.h"
#include "support/failure_lines.h"
#include "support/test_plugin.h"

namespace {

using platform::PropLoad;

TEST(PropPluginTest, LoadsTheLibraryAndCallsItsInstance) {
    QTemporaryDir app;
    // installPropPlugin puts the built test library at the plug-in location under the program
    // folder; without it the load would give NoLibrary.
    ASSERT_TRUE(testsupport::installPropPlugin(app.path(), QStringLiteral(DUNMARRA_TEST_PROP_PLUGIN)));
    auto load = platform::loadPropPlugin(app.path());
    ASSERT_EQ(load.outcome, PropLoad::Instance);
    auto& plugin = load.instance;
    ASSERT_NE(plugin, nullptr);
    bool state = true;
    int16_t view = 0;
    // The test library is expected to answer a seat-state query by clearing the flag and writing
    // 20 into the view. It answers a sound-state query by setting the flag, so each result is one
    // the caller could not have put there itself.
    plugin->rec_state(platform::PropPlugin::kSeatState, state, &view);
    EXPECT_FALSE(state);
    EXPECT_EQ(view, 20);
    plugin->rec_state(platform::PropPlugin::kSoundState, state);
    EXPECT_TRUE(state);
    std::array<uint8_t, 272> frame{};
    frame[3] = 44;
    // The frame is changed in place: byte 3 (44) is expected back in byte 0, which shows the
    // message reached the library and its change reached the caller.
    plugin->Rec_MSG(frame);
    EXPECT_EQ(frame[0], 44);
}

// What lies at <program folder>/plugin/tools/libprop.so, and what loading it gives. A
// refusal is shown by default, with the path and why; a missing plug-in says nothing.
TEST(PropPluginTest, OnlyASafeLibraryWithItsFactoryGivesAnInstance) {
    // OthersWritableFolder and ProgramFolderWritable leave a good library in place, so only a
    // folder's mode can cause those refusals.
    enum Setup { Missing, Junk, NoFactory, NullFactory, GroupWritable, OthersWritableFolder,
                 Symlink, Folder, ProgramFolderWritable };
    struct Case {
        const char* name;
        Setup setup;
        PropLoad::Outcome outcome;
        // The warning after "prop plug-in not loaded: ", "@" for the program folder; null:
        // none; "*": one that names the file.
        const char* line;
    };
    const Case cases[] = {
        {"missing", Missing, PropLoad::NoLibrary, nullptr},
        {"no library", Junk, PropLoad::NoLibrary, "*"},
        {"no factory", NoFactory, PropLoad::NoLibrary, "@/plugin/tools/libprop.so: no CreatePropPlugin"},
        {"factory gives null", NullFactory, PropLoad::NoInstance, nullptr},
        {"group-writable file", GroupWritable, PropLoad::NoLibrary,
         "@/plugin/tools/libprop.so: others may change it (mode 0775)"},
        {"folder writable by others", OthersWritableFolder, PropLoad::NoLibrary,
         "@/plugin/tools: others may change it (mode 0777)"},
        {"symbolic link", Symlink, PropLoad::NoLibrary, "@/plugin/tools/libprop.so: it is a symbolic link"},
        {"a folder of that name", Folder, PropLoad::NoLibrary,
         "@/plugin/tools/libprop.so: it is not a regular file"},
        {"program folder writable by others", ProgramFolderWritable, PropLoad::NoLibrary,
         "@: others may change it (mode 0777)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir app;
        const QString tools = app.path() + "/plugin/tools";
        const QString file = tools + "/libprop.so";
        const QString good = QStringLiteral(DUNMARRA_TEST_PROP_PLUGIN);
        // Collects the messages logged while it lives, so each pass of the loop sees only the
        // warnings from its own load.
        const testsupport::FailureLines lines{QString()};
        switch (c.setup) {
            case Missing: ASSERT_TRUE(testsupport::makeCodeFolders(app.path(), "plugin/tools")); break;
            case Junk: {
                ASSERT_TRUE(testsupport::makeCodeFolders(app.path(), "plugin/tools"));
                QFile junk(file);
                ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
                junk.write("not a library");
                break;
            }
            case NoFactory:
                ASSERT_TRUE(testsupport::installPropPlugin(app.path(), QStringLiteral(DUNMARRA_TEST_PROP_PLUGIN_NOFACTORY)));
                break;
            case NullFactory:
                ASSERT_TRUE(testsupport::installPropPlugin(app.path(), QStringLiteral(DUNMARRA_TEST_PROP_PLUGIN_NULL)));
                break;
            case GroupWritable:
                // The third argument is the file mode; 0775 lets the group write the library, and
                // the expected warning quotes that mode.
                ASSERT_TRUE(testsupport::installPropPlugin(app.path(), good, 0775));
                break;
            case OthersWritableFolder:
                ASSERT_TRUE(testsupport::installPropPlugin(app.path(), good));
                // Qt's permission flags use one hex digit per class (owner, user, group, other),
                // so 0x7777 gives the folder the mode 0777 that the warning quotes.
                ASSERT_TRUE(QFile::setPermissions(tools, QFile::Permissions(0x7777)));  // rwx for all
                break;
            case Symlink:
                ASSERT_TRUE(testsupport::makeCodeFolders(app.path(), "plugin/tools"));
                ASSERT_TRUE(QFile::link(good, file));
                break;
            // Making folders down to libprop.so leaves a directory where the library should be.
            case Folder: ASSERT_TRUE(testsupport::makeCodeFolders(app.path(), "plugin/tools/libprop.so")); break;
            case ProgramFolderWritable:
                ASSERT_TRUE(testsupport::installPropPlugin(app.path(), good));
                ASSERT_TRUE(QFile::setPermissions(app.path(), QFile::Permissions(0x7777)));
                break;
        }
        const auto load = platform::loadPropPlugin(app.path());
        EXPECT_EQ(load.outcome, c.outcome);
        // An instance is expected exactly when the outcome is Instance; every refusal, and a
        // factory returning null, must leave it null.
        EXPECT_EQ(load.instance == nullptr, c.outcome != PropLoad::Instance);
        const QStringList warned = lines.of(QtWarningMsg);
        if (!c.line) {
            EXPECT_EQ(warned, QStringList());
        } else if (QLatin1String(c.line) == QLatin1String("*")) {
            ASSERT_EQ(warned.size(), 1);
            EXPECT_TRUE(warned[0].startsWith("prop plug-in not loaded: ")) << warned[0].toStdString();
            EXPECT_TRUE(warned[0].contains(file)) << warned[0].toStdString();
        } else {
            // For example, with the program folder at /tmp/x, "@: others may change it (mode
            // 0777)" is compared as "/tmp/x: others may change it (mode 0777)".
            EXPECT_EQ(warned, QStringList("prop plug-in not loaded: " +
                                          QString::fromUtf8(c.line).replace("@", app.path())));
        }
    }
}

TEST(PropPluginTest, ARelativeProgramFolderIsNeverLoadedFrom) {
    QTemporaryDir cwd;
    ASSERT_TRUE(testsupport::installPropPlugin(cwd.path(), QStringLiteral(DUNMARRA_TEST_PROP_PLUGIN)));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    // All three names resolve to the current folder, where a good library is installed, so
    // NoLibrary here can only come from the path being relative.
    for (const QString& app : {QString(), QStringLiteral("."), QStringLiteral("plugin/..")}) {
        SCOPED_TRACE(app.toStdString());
        EXPECT_EQ(platform::loadPropPlugin(app).outcome, PropLoad::NoLibrary);
    }
    // Restores the working folder before cwd is deleted at the end of the test.
    QDir::setCurrent(before);
}

}  // namespace
