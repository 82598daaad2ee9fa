#include "platform/inspection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include "support/inspect.h"

using namespace platform;
using namespace platform::ui;

namespace {

Picture solid(int w, int h, QString source = {}) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::red);
    return Picture(img, {}, std::move(source));
}

// A window with controls of every kind of the toolkit, on the window and inside a
// picture box, and a timer.
struct Screen {
    ManualClock clock{4242};
    Forms forms;
    Form form{&forms, "TestForm", "Test caption"};
    Form hidden{&forms, "Hidden"};
    Image corner{&form, "Corner"};
    Surface pic{&form, "Pic"};
    Label title{&pic, "Title"};
    Image tile{&pic, "Tile"};
    Image drawn{&pic, "Drawn"};
    ControlArray<Image> marks{&pic, "Mark"};
    ListBox list{&pic, "List"};
    TextBox box{&pic, "Box"};
    Timer timer{clock, "TimerStep", "TestForm", 250, true};
    // On a window never shown: it shows with its window.
    ListBox waiting{&hidden, "Waiting"};
    // Made after its window was shown and never shown itself: it stays hidden.
    std::unique_ptr<ListBox> late;

    Screen() {
        form.resize(200, 150);
        form.move(30, 40);
        corner.move(2.5, 4, 10, 6);
        corner.setToolTipText("<b>corner</b>");
        pic.move(8, 20, 160, 120);
        pic.setPicture(solid(160, 120, designSource("TestForm", "Pic")));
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
        drawn.setVisible(false);
        drawn.setEnabled(false);
        marks.load(1);
        marks.load(3);
        marks.unload(1);
        list.setGeometry(10, 90, 100, 20);
        list.AddItem("one");
        list.AddItem("two");
        list.setListIndex(1);
        setDesignFont(list, {"宋体", 9, false});
        box.setGeometry(10, 112, 100, 8);
        box.setText("typed");
        box.setEnabled(false);
        box.hide();
        form.show();
        late = std::make_unique<ListBox>(&form, "Late");
    }
};

}  // namespace

TEST(Inspection, ReadsEachControlInItsContainersUnitsWithTheKeysOfItsKind) {
    Screen s;
    testsupport::ScreenReading r{1, readScreen(s.forms, s.clock), {}, {}};
    EXPECT_EQ(r.json["tick"].toInteger(), 4242);

    const QJsonObject w = r.window("TestForm");
    EXPECT_EQ(w["caption"].toString(), "Test caption");
    EXPECT_EQ(w["visible"].toBool(), true);
    EXPECT_EQ(w["state"].toString(), "normal");
    EXPECT_EQ(QJsonArray({w["left"], w["top"], w["width"], w["height"]}),
              QJsonArray({30, 40, 200, 150}));
    EXPECT_EQ(w["opacity"].toDouble(), 1.0);
    EXPECT_EQ(w["topmost"].toBool(), false);
    EXPECT_FALSE(r.window("Hidden")["visible"].toBool());

    // Painting order: the window's elements, then the picture box and what it holds.
    QStringList order;
    for (const QJsonValue& c : w["controls"].toArray())
        order << QStringLiteral("%1@%2#%3")
                     .arg(c["name"].toString(), c["container"].toString())
                     .arg(c["z"].toInt());
    EXPECT_EQ(order, QStringList({"Corner@TestForm#0", "Pic@TestForm#1", "Title@Pic#0",
                                  "Tile@Pic#1", "Drawn@Pic#2", "Mark(0)@Pic#3", "Mark(3)@Pic#4",
                                  "List@Pic#5", "Box@Pic#6", "Late@TestForm#2"}));

    struct Case {
        const char* name;
        QJsonArray geometry;  // left, top, width, height
        const char* kind;
        bool visible, enabled;
        QStringList keys;  // the optional keys the control has
    };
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
        for (const QString& key : all)
            EXPECT_EQ(o.contains(key), c.keys.contains(key)) << key.toStdString();
    }
    EXPECT_TRUE(r.control("TestForm", "Mark(1)").isEmpty());
    EXPECT_TRUE(r.control("Hidden", "Waiting")["visible"].toBool());
    EXPECT_FALSE(r.control("TestForm", "Late")["visible"].toBool());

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
    EXPECT_EQ(s.clock.armedCount(), 1u);
}

TEST(Inspection, WritesNumberedReadingsIntoAPrivateFolder) {
    Screen s;
    QTemporaryDir root;
    const QString folder = root.path() + "/a/b";
    ASSERT_EQ(writeInspection(folder, 1, s.forms, s.clock), "");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    auto first = testsupport::readInspection(folder, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->window("TestForm")["name"].toString(), "TestForm");
    // Only the visible window is pictured, at its size.
    ASSERT_EQ(first->pictures.size(), 1u);
    EXPECT_EQ(QImage(first->pictures.at("TestForm")).size(), QSize(200, 150));

    s.title.setCaption("changed");
    ASSERT_EQ(writeInspection(folder, 2, s.forms, s.clock), "");
    EXPECT_EQ(testsupport::readInspection(folder, 1)->json, first->json);
    EXPECT_EQ(testsupport::readInspection(folder, 2)->control("TestForm", "Title")["text"],
              "changed");
    // Nothing but the readings: no temporary file is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              QStringList({"inspect-1-TestForm.png", "inspect-1.json", "inspect-2-TestForm.png",
                           "inspect-2.json"}));
}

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
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"file"}));
}
