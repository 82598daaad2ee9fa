/*
 * Checks the screen inspection: readScreen turns windows, their controls and timers into JSON, and
 * writeInspection writes numbered readings, one JSON file plus one PNG per visible window, into a
 * folder it makes or checks first. The Screen fixture builds one window with controls on it and
 * inside a picture box, a window never shown, a control made after showing, and a timer on a
 * manual clock, and each test builds its own. The folder tests cover folders that are shared,
 * linked, not the user's or impossible to make, and links planted at a reading's names.
 */
#include "platform/inspection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include "support/inspect.h"

using namespace platform;
using namespace platform::ui;

namespace {

// A red-filled picture of the given size; source names where it came from, and the empty default
// reads back as an empty "picture", as Drawn shows.
Picture solid(int w, int h, QString source = {}) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::red);
    return Picture(img, {}, std::move(source));
}

// A window with controls of every kind of the toolkit, on the window and inside a
// picture box, and a timer.
struct Screen {
    // The clock's count comes back as the reading's "tick", and the first test checks reading
    // leaves it at 4242.
    ManualClock clock{4242};
    Forms forms;
    Form form{&forms, "TestForm", "Test caption"};
    Form hidden{&forms, "Hidden"};
    Image corner{&form, "Corner"};
    Surface pic{&form, "Pic"};
    Label title{&pic, "Title"};
    Image tile{&pic, "Tile"};
    Image drawn{&pic, "Drawn"};
    // Loading 1 and 3 and then unloading 1 leaves Mark(0) and Mark(3) in the reading, while
    // Mark(1) reads as an empty object.
    ControlArray<Image> marks{&pic, "Mark"};
    ListBox list{&pic, "List"};
    TextBox box{&pic, "Box"};
    // Interval 250 on TestForm, enabled; it is the single armed timer that armedCount reports.
    Timer timer{clock, "TimerStep", "TestForm", 250, true};
    // On a window never shown: it shows with its window.
    ListBox waiting{&hidden, "Waiting"};
    // Made after its window was shown and never shown itself: it stays hidden.
    std::unique_ptr<ListBox> late;

    // The order matters: every control except late exists before form.show(), and late is made
    // only afterwards, so it stays hidden while Waiting, on a window never shown, still reads as
    // visible.
    Screen() {
        form.resize(200, 150);
        form.move(30, 40);
        // Window pixels read back as twips, 15 per pixel: 2.5, 4, 10, 6 become 37.5, 60, 150, 90.
        corner.move(2.5, 4, 10, 6);
        corner.setToolTipText("<b>corner</b>");
        // Reads as 120, 300, 2400, 1800 twips; the controls inside it keep its pixels instead.
        pic.move(8, 20, 160, 120);
        pic.setPicture(solid(160, 120, designSource("TestForm", "Pic")));
        // Fractional pixels inside the picture box come back unchanged: 12.25, 7.75, 50.5, 14.
        title.move(12.25, 7.75, 50.5, 14);
        title.setCaption("连接");
        title.setForeColor(0x00FFFF);
        title.setBackColor(0x112233);
        title.setFontName("宋体");
        title.setFontSize(10.5);
        title.setFontBold(true);
        tile.setPicture(solid(20, 30, resourceSource(411)));
        tile.move(40, 50);
        drawn.setPicture(solid(5, 5));
        // Hidden and disabled, but still listed, with z 2 in the picture box.
        drawn.setVisible(false);
        drawn.setEnabled(false);
        marks.load(1);
        marks.load(3);
        marks.unload(1);
        list.setGeometry(10, 90, 100, 20);
        list.AddItem("one");
        list.AddItem("two");
        list.setListIndex(1);
        // The design font is what the reading reports as the list's "font": name, size 9 and bold
        // false.
        setDesignFont(list, {"宋体", 9, false});
        box.setGeometry(10, 112, 100, 8);
        box.setText("typed");
        box.setEnabled(false);
        // Reads as neither visible nor enabled, yet keeps its text "typed".
        box.hide();
        form.show();
        late = std::make_unique<ListBox>(&form, "Late");
    }
};

}  // namespace

TEST(Inspection, ReadsEachControlInItsContainersUnitsWithTheKeysOfItsKind) {
    Screen s;
    // Reading number 1 is built in memory from readScreen, with no pictures.
    testsupport::ScreenReading r{1, readScreen(s.forms, s.clock), {}, {}};
    EXPECT_EQ(r.json["tick"].toInteger(), 4242);

    const QJsonObject w = r.window("TestForm");
    EXPECT_EQ(w["caption"].toString(), "Test caption");
    EXPECT_EQ(w["visible"].toBool(), true);
    EXPECT_EQ(w["state"].toString(), "normal");
    // The window's own geometry is the same numbers given to resize and move, with no twips
    // conversion.
    EXPECT_EQ(QJsonArray({w["left"], w["top"], w["width"], w["height"]}),
              QJsonArray({30, 40, 200, 150}));
    EXPECT_EQ(w["opacity"].toDouble(), 1.0);
    EXPECT_EQ(w["topmost"].toBool(), false);
    EXPECT_FALSE(r.window("Hidden")["visible"].toBool());

    // Painting order: the window's elements, then the picture box and what it holds.
    QStringList order;
    // Each control is tagged name@container#z; z counts from 0 within each container, so Late gets
    // TestForm#2 after Pic while the picture box's seven controls take 0 to 6.
    for (const QJsonValue& c : w["controls"].toArray())
        order << QStringLiteral("%1@%2#%3")
                     .arg(c["name"].toString(), c["container"].toString())
                     .arg(c["z"].toInt());
    EXPECT_EQ(order, QStringList({"Corner@TestForm#0", "Pic@TestForm#1", "Title@Pic#0",
                                  "Tile@Pic#1", "Drawn@Pic#2", "Mark(0)@Pic#3", "Mark(3)@Pic#4",
                                  "List@Pic#5", "Box@Pic#6", "Late@TestForm#2"}));

    // One control's expected reading; keys lists exactly the optional keys it must carry.
    struct Case {
        const char* name;
        QJsonArray geometry;  // left, top, width, height
        const char* kind;
        bool visible, enabled;
        QStringList keys;  // the optional keys the control has
    };
    // Every optional key; each case must carry exactly its own list, neither more nor fewer.
    const QStringList all{"picture", "text", "items", "foreColor", "backColor", "font", "tooltip"};
    const Case cases[] = {
        // On the window: twips, fractions kept.
        {"Corner", {37.5, 60, 150, 90}, "Image", true, true, {"picture", "tooltip"}},
        {"Pic",
         {120, 300, 2400, 1800},
         "PictureBox",
         true,
         true,
         {"picture", "backColor", "tooltip"}},
        // Inside the picture box: its pixels, exactly.
        {"Title",
         {12.25, 7.75, 50.5, 14},
         "Label",
         true,
         true,
         {"text", "foreColor", "backColor", "font", "tooltip"}},
        {"Tile", {40, 50, 20, 30}, "Image", true, true, {"picture", "tooltip"}},
        {"Drawn", {0, 0, 5, 5}, "Image", false, false, {"picture", "tooltip"}},
        {"Mark(3)", {0, 0, 0, 0}, "Image", false, true, {"picture", "tooltip"}},
        {"List",
         {10, 90, 100, 20},
         "ListBox",
         true,
         true,
         {"text", "items", "foreColor", "backColor", "font", "tooltip"}},
        {"Box",
         {10, 112, 100, 8},
         "TextBox",
         false,
         false,
         {"text", "foreColor", "backColor", "font", "tooltip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject o = r.control("TestForm", c.name);
        EXPECT_EQ(QJsonArray({o["left"], o["top"], o["width"], o["height"]}), c.geometry);
        EXPECT_EQ(o["kind"].toString(), c.kind);
        EXPECT_EQ(o["visible"].toBool(), c.visible);
        EXPECT_EQ(o["enabled"].toBool(), c.enabled);
        // contains() compared both ways catches a key that is missing as well as one that should
        // be absent.
        for (const QString& key : all)
            EXPECT_EQ(o.contains(key), c.keys.contains(key)) << key.toStdString();
    }
    // An unloaded array member is left out altogether, so the lookup gives an empty object.
    EXPECT_TRUE(r.control("TestForm", "Mark(1)").isEmpty());
    EXPECT_TRUE(r.control("Hidden", "Waiting")["visible"].toBool());
    EXPECT_FALSE(r.control("TestForm", "Late")["visible"].toBool());

    // designSource yields "design:TestForm/Pic", resourceSource(411) yields "res:411", and a
    // picture with no source gives "".
    EXPECT_EQ(r.control("TestForm", "Pic")["picture"].toString(), "design:TestForm/Pic");
    EXPECT_EQ(r.control("TestForm", "Tile")["picture"].toString(), "res:411");
    EXPECT_EQ(r.control("TestForm", "Drawn")["picture"].toString(), "");
    EXPECT_EQ(r.control("TestForm", "Corner")["tooltip"].toString(), "<b>corner</b>");
    const QJsonObject title = r.control("TestForm", "Title");
    EXPECT_EQ(title["text"].toString(), "连接");
    EXPECT_EQ(title["foreColor"].toInteger(), 0x00FFFF);
    EXPECT_EQ(title["backColor"].toInteger(), 0x112233);
    EXPECT_EQ(title["font"].toObject(),
              (QJsonObject{{"name", "宋体"}, {"size", 10.5}, {"bold", true}}));
    const QJsonObject list = r.control("TestForm", "List");
    EXPECT_EQ(list["items"].toArray(), QJsonArray({"one", "two"}));
    // The list's text is the item at list index 1.
    EXPECT_EQ(list["text"].toString(), "two");
    EXPECT_EQ(list["font"].toObject(),
              (QJsonObject{{"name", "宋体"}, {"size", 9}, {"bold", false}}));
    EXPECT_EQ(r.control("TestForm", "Box")["text"].toString(), "typed");

    EXPECT_EQ(
        r.timer("TestForm", "TimerStep"),
        (QJsonObject{
            {"name", "TimerStep"}, {"window", "TestForm"}, {"interval", 250}, {"enabled", true}}));
    // Reading armed nothing and moved no time.
    EXPECT_EQ(s.clock.tickCount(), 4242u);
    // Still one armed timer, so reading armed no second one.
    EXPECT_EQ(s.clock.armedCount(), 1u);
}

// An empty return means success; the missing folders a and b are created and the last one ends
// with mode 0700.
TEST(Inspection, WritesNumberedReadingsIntoAPrivateFolder) {
    Screen s;
    QTemporaryDir root;
    const QString folder = root.path() + "/a/b";
    ASSERT_EQ(writeInspection(folder, 1, s.forms, s.clock), "");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // readInspection gives an empty result when reading 1 cannot be read, which the assertion
    // below catches.
    auto first = testsupport::readInspection(folder, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->window("TestForm")["name"].toString(), "TestForm");
    // Only the visible window is pictured, at its size.
    ASSERT_EQ(first->pictures.size(), 1u);
    // Only TestForm is visible, so one picture, 200 by 150 as resized.
    EXPECT_EQ(QImage(first->pictures.at("TestForm")).size(), QSize(200, 150));

    s.title.setCaption("changed");
    ASSERT_EQ(writeInspection(folder, 2, s.forms, s.clock), "");
    // Writing reading 2 after a change leaves reading 1's JSON byte for byte as before.
    EXPECT_EQ(testsupport::readInspection(folder, 1)->json, first->json);
    EXPECT_EQ(testsupport::readInspection(folder, 2)->control("TestForm", "Title")["text"],
              "changed");
    // Nothing but the readings: no temporary file is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              QStringList({"inspect-1-TestForm.png", "inspect-1.json", "inspect-2-TestForm.png",
                           "inspect-2.json"}));
}

// A plain file, a path beneath that file and an empty path each get a message and no crash.
TEST(Inspection, AFolderThatCannotBeMadeIsAnErrorNotACrash) {
    Screen s;
    QTemporaryDir root;
    QFile blocker(root.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString& folder : {root.path() + "/file", root.path() + "/file/sub", QString()}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_NE(writeInspection(folder, 1, s.forms, s.clock), "");
    }
    // The failures create nothing: the root holds only the blocker file.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"file"}));
}

namespace {

// A read failure gives "(unreadable)", so the comparison with "victim" fails instead of matching
// by accident.
QByteArray bytesIn(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// ASSERT_TRUE here ends only this helper, not the calling test.
void writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

// A folder that others may enter, or that is not the user's, is refused before anything is
// written: a link planted there at a reading's name keeps its target as it was.
TEST(Inspection, OnlyTheUsersPrivateFolderIsWritten) {
    Screen s;
    QTemporaryDir root;
    const QString victim = root.path() + "/victim.txt";
    writeText(victim, "victim");
    // Each reason is expected after "<folder>: " in the returned message.
    const struct {
        const char* name;
        mode_t mode;  // 0: a link to a private folder instead
        const char* reason;
    } cases[] = {
        {"open to all, sticky", 01777, "others may use it (mode 1777; it must be 0700)"},
        {"open to the group", 0750, "others may use it (mode 0750; it must be 0700)"},
        {"searchable by others", 0701, "others may use it (mode 0701; it must be 0700)"},
        {"a link to a private folder", 0, "it is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = root.path() + "/" + c.name;
        if (c.mode == 0) {
            // The link's target is itself private, so the only fault left is the link.
            ASSERT_TRUE(QDir().mkdir(folder + "-real", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            ASSERT_TRUE(QFile::link(folder + "-real", folder));
        } else {
            ASSERT_TRUE(QDir().mkdir(folder));
            // chmod after mkdir sets the exact mode, whatever the umask allowed at creation.
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.mode), 0);
        }
        // Links to the victim planted at both names reading 1 would use.
        ASSERT_TRUE(QFile::link(victim, folder + "/inspect-1.json"));
        ASSERT_TRUE(QFile::link(victim, folder + "/inspect-1-TestForm.png"));
        EXPECT_EQ(writeInspection(folder, 1, s.forms, s.clock), folder + ": " + c.reason);
        // prepareInspectionFolder refuses with the same message as the full write.
        EXPECT_EQ(prepareInspectionFolder(folder), folder + ": " + c.reason);
        EXPECT_EQ(bytesIn(victim), "victim");
        // The planted link is still there, so the refusal came before any file was replaced.
        EXPECT_TRUE(QFileInfo(folder + "/inspect-1.json").isSymLink());
    }
}

TEST(Inspection, AFolderOfAnotherUserIsRefused) {
    Screen s;
    QTemporaryDir root;
    QString folder = root.path() + "/theirs";
    // Only root can give the folder to uid 65534; otherwise "/" serves as a folder owned by root
    // and not by this user.
    if (::geteuid() == 0) {
        ASSERT_TRUE(QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    } else {
        folder = QStringLiteral("/");
    }
    EXPECT_TRUE(writeInspection(folder, 1, s.forms, s.clock).startsWith(folder + ": it belongs to user "));
    // The refusal leaves no inspect-* file behind.
    EXPECT_TRUE(QDir(folder).entryList({"inspect-*"}).isEmpty());
}

// In the user's private folder, a link that stands at a reading's name (put there by the
// user, since nobody else can) is replaced by the reading; its target is left alone.
TEST(Inspection, ALinkAtAReadingsNameIsReplacedNotFollowed) {
    Screen s;
    QTemporaryDir root;
    const QString victim = root.path() + "/victim.txt";
    writeText(victim, "victim");
    // One existing private folder with planted links, and one missing folder given with a trailing
    // slash that writeInspection must create.
    for (const QString& folder : {root.path() + "/private", root.path() + "/made/"}) {
        SCOPED_TRACE(folder.toStdString());
        if (folder.endsWith("private")) {
            ASSERT_TRUE(QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            ASSERT_TRUE(QFile::link(victim, folder + "/inspect-1.json"));
            ASSERT_TRUE(QFile::link(victim, folder + "/inspect-1-TestForm.png"));
        }
        ASSERT_EQ(writeInspection(folder, 1, s.forms, s.clock), "");
        EXPECT_EQ(bytesIn(victim), "victim");
        const QDir dir(folder);
        for (const char* name : {"inspect-1.json", "inspect-1-TestForm.png"}) {
            SCOPED_TRACE(name);
            struct stat st {};
            // lstat looks at the name itself: a regular file with no group or other bits means the
            // link was replaced rather than followed.
            ASSERT_EQ(::lstat(QFile::encodeName(dir.filePath(QString::fromLatin1(name))).constData(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 077, 0u);
        }
        EXPECT_TRUE(testsupport::readInspection(folder, 1));
        struct stat st {};
        // cleanPath drops the trailing slash, so lstat checks the made folder itself.
        ASSERT_EQ(::lstat(QFile::encodeName(QDir::cleanPath(folder)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
}
