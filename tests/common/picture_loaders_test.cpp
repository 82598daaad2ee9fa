#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <functional>

#include "common/design_pictures.h"
#include "common/picture_cache.h"
#include "common/picture_loaders.h"
#include "platform/runtime_error.h"
#include "platform/ui.h"
#include "support/failure_lines.h"

using namespace common;
using platform::ui::designSource;
using platform::ui::fileSource;
using platform::ui::urlSource;
using platform::ui::Image;
using platform::ui::Picture;
using platform::ui::Surface;

namespace {

Picture marker() {
    QImage img(7, 5, QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    return Picture(img);
}

}  // namespace

TEST(PictureLoadersTest, ResourceDataByIdAndType) {
    EXPECT_TRUE(LoadResData(101, "GIF"));
    EXPECT_TRUE(LoadResData(101, "gif"));
    EXPECT_TRUE(LoadResData(801, "GIF"));  // the sheets are stored like every picture
    EXPECT_FALSE(LoadResData(101, "PNG"));
    EXPECT_FALSE(LoadResData(101, ""));
    EXPECT_FALSE(LoadResData(411, "GIF"));
    EXPECT_FALSE(LoadResData(-101, "GIF"));
}

// A resource read again gives the same bytes, from the same place in the program.
TEST(PictureLoadersTest, ResourceDataReadAgainIsTheSame) {
    for (int id : {101, 801, 803}) {
        const auto first = LoadResData(id, "GIF");
        const auto again = LoadResData(id, "gif");
        ASSERT_TRUE(first && again) << id;
        EXPECT_EQ(*first, *again) << id;
        EXPECT_EQ(*first, ReadResource(QStringLiteral(":/GIF/%1").arg(id))) << id;
    }
    EXPECT_FALSE(LoadResData(411, "GIF"));
    EXPECT_FALSE(LoadResData(411, "GIF"));
}

TEST(PictureLoadersTest, LoadIntoControl) {
    Surface surface(nullptr, "Pic1");
    Image image(&surface, "Image1");
    image.setPicture(marker());

    EXPECT_EQ(LoadResToControl(411, "GIF", image), 0);
    EXPECT_EQ(image.picture().width(), 7);
    EXPECT_EQ(image.picture().image().pixel(0, 0), QColor(Qt::magenta).rgb());

    EXPECT_EQ(LoadResToControl(101, "GIF", image), 1);
    EXPECT_EQ(image.width(), 48);  // not stretched: the element takes the picture's size
    EXPECT_EQ(image.height(), 30);
    EXPECT_EQ(image.picture().encoded(), *LoadResData(101, "GIF"));

    // A PNG sheet is not a picture for the loaders; the control keeps what it had.
    EXPECT_EQ(LoadResToControl(801, "GIF", image), 0);
    EXPECT_EQ(image.width(), 48);
    EXPECT_EQ(image.pictureSource(), "res:101");

    // Surfaces and forms take pictures the same way.
    EXPECT_EQ(LoadResToControl(777, "GIF", surface), 1);
    EXPECT_EQ(surface.picture().width(), 1024);
}

TEST(PictureLoadersTest, UntrappedLoadRaisesTheRuntimeError) {
    Surface surface(nullptr, "Pic1");
    Image image(&surface, "Image1");
    image.setPicture(marker());
    for (int id : {411, 501, 801}) {
        EXPECT_THROW(LoadResToControlNoTrap(id, "GIF", image), platform::RuntimeError) << id;
        EXPECT_EQ(image.picture().width(), 7) << id;
    }
    EXPECT_EQ(LoadResToControlNoTrap(680, "GIF", image), 1);
    EXPECT_EQ(image.width(), 85);
}

TEST(PictureLoadersTest, LoadPicture) {
    EXPECT_FALSE(LoadResPicture(501, "GIF"));
    EXPECT_FALSE(LoadResPicture(805, "GIF"));

    // The digits keep their white transparent background.
    auto digit = LoadResPicture(876, "gif");
    ASSERT_TRUE(digit);
    EXPECT_EQ(digit->width(), 50);
    EXPECT_EQ(qAlpha(digit->image().pixel(0, 0)), 0);

    struct Case {
        int id, width, height;
    };
    for (Case c : {Case{777, 1024, 768}, Case{1572, 47, 43}, Case{1573, 47, 43}}) {
        auto bytes = LoadResData(c.id, "GIF");
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(bytes->startsWith("\xFF\xD8\xFF")) << c.id << " is stored as JPEG";
        auto pic = LoadResPicture(c.id, "GIF");
        ASSERT_TRUE(pic) << c.id;
        EXPECT_EQ(pic->image().size(), QSize(c.width, c.height)) << c.id;
    }
}

// A load that fails gives no picture and one debug line on the failure record, naming the
// caller and the run-time error; a load that succeeds writes nothing.
TEST(PictureLoadersTest, AFailedLoadIsAnIgnoredFailureAtItsCaller) {
    Surface surface(nullptr, "Pic1");
    Image image(&surface, "Image1");
    struct Case {
        const char* name;
        std::function<bool()> load;  // true when a picture came
        const char* failure;         // the line's end; none when the load succeeds
    } cases[] = {
        {"absent", [&] { return LoadGif(411, image) == 1; },
         "run-time error 326: no picture resource 411"},
        {"not a picture type", [&] { return LoadResToControl(101, "PNG", image) == 1; },
         "run-time error 326: no picture resource 101"},
        {"PNG sheet", [] { return LoadResPicture(801, "GIF").has_value(); },
         "run-time error 481: picture resource 801 is not a GIF, JPEG or BMP"},
        {"present", [&] { return LoadGif(101, image) == 1; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FailureLines record;
        EXPECT_EQ(c.load(), c.failure == nullptr);
        if (!c.failure) {
            EXPECT_TRUE(record.lines().empty()) << record.all().toStdString();
            continue;
        }
        ASSERT_EQ(record.lines().size(), 1u) << record.all().toStdString();
        const auto& line = record.lines()[0];
        EXPECT_EQ(line.type, QtDebugMsg);
        EXPECT_TRUE(line.text.startsWith("ignored in ")) << line.text.toStdString();
        EXPECT_TRUE(line.text.contains("(picture_loaders_test.cpp:")) << line.text.toStdString();
        EXPECT_TRUE(line.text.endsWith(QString::fromUtf8(c.failure))) << line.text.toStdString();
    }
}

// The loaders decode in memory: neither the program folder nor the temporary folder
// gains or loses a file, even when loads fail.
TEST(PictureLoadersTest, NoFileIsWritten) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toUtf8());
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QStringList before = programDir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    Surface surface(nullptr, "Pic1");
    Image image(&surface, "Image1");
    for (int i = 0; i < 25; ++i) {
        LoadResToControl(101 + i % 20, "GIF", image);
        LoadResToControl(411, "GIF", image);
        LoadResToControl(801, "GIF", image);
        LoadResPicture(777, "GIF");
    }

    EXPECT_EQ(programDir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    EXPECT_TRUE(QDir(tmp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

// Every way of making a picture names where it came from; one drawn at run time names
// nothing.
TEST(PictureSourceTest, EachPictureNamesWhereItCameFrom) {
    QImage drawn(4, 4, QImage::Format_RGB32);
    drawn.fill(Qt::green);
    struct Case {
        const char* what;
        Picture picture;
        QString source;
    };
    const Case cases[] = {
        {"resource", *LoadResPicture(101, "GIF"), "res:101"},
        {"JPEG resource", *LoadResPicture(777, "GIF"), "res:777"},
        {"design picture", LoadDesignPicture("VosSet", "Picture"), "design:VosSet/Picture"},
        {"missing design picture", LoadDesignPicture("VosSet", "Nothing"), ""},
        {"drawn", Picture(drawn), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.picture.source(), c.source) << c.what;

    EXPECT_EQ(designSource("frmExit", "Image1"), "design:frmExit/Image1");
    EXPECT_EQ(fileSource("/opt/table", "/opt/table/face/1.gif"), "file:face/1.gif");
    EXPECT_EQ(fileSource("/opt/table", "/opt/table/../common/res/a.gif"),
              "file:../common/res/a.gif");
    EXPECT_EQ(fileSource("", "/opt/common/res/a.gif"), "file:/opt/common/res/a.gif");
    EXPECT_EQ(urlSource("http://h/a.gif"), "url:http://h/a.gif");
}

// A picture id is read at every load but decoded once; the controls that show it share
// its pixels. Failed loads are not remembered: each fails afresh, the same way.
TEST(PictureCacheTest, LoadsShareOneDecodeAndFailuresRepeat) {
    AbsentPicturesForTest watch;
    Surface surface(nullptr, "Pic1");
    Image a(&surface, "A"), b(&surface, "B");
    EXPECT_EQ(LoadResToControl(101, "GIF", a), 1);
    EXPECT_EQ(LoadResToControl(101, "GIF", b), 1);
    auto picture = LoadResPicture(101, "GIF");
    ASSERT_TRUE(picture);
    EXPECT_EQ(watch.loads(101), 3);
    EXPECT_EQ(watch.decodes(101), 1);
    EXPECT_TRUE(a.picture().sharesWith(b.picture()));
    EXPECT_TRUE(picture->sharesWith(a.picture()));
    EXPECT_EQ(&a.picture().displayImage(), &b.picture().displayImage());

    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(LoadResToControl(411, "GIF", a), 0);  // names no picture
        EXPECT_EQ(LoadResToControl(801, "GIF", a), 0);  // not a format the loaders decode
        EXPECT_THROW(LoadResToControlNoTrap(411, "GIF", b), platform::RuntimeError);
        EXPECT_FALSE(LoadResPicture(501, "GIF"));
        EXPECT_EQ(a.pictureSource(), "res:101");
        EXPECT_EQ(b.pictureSource(), "res:101");
    }
    EXPECT_EQ(watch.loads(411), 4);
    EXPECT_EQ(watch.decodes(411), 0);
    EXPECT_EQ(watch.totalDecodes(), 1);
}

// An image given again the resource it shows keeps the same pixels and takes the
// picture's size again; an id the hook made absent since fails all the same.
TEST(PictureCacheTest, AResourceGivenAgainToTheImageShowingIt) {
    Surface surface(nullptr, "Pic1");
    Image a(&surface, "A");
    ASSERT_EQ(LoadResToControl(101, "GIF", a), 1);
    const Picture first = a.picture();
    const double width = a.width(), height = a.height();
    a.move(3, 4, 1, 2);
    EXPECT_EQ(LoadResToControl(101, "GIF", a), 1);
    EXPECT_TRUE(a.picture().sharesWith(first));
    EXPECT_EQ(a.width(), width);
    EXPECT_EQ(a.height(), height);
    EXPECT_EQ(a.left(), 3);
    AbsentPicturesForTest absent({101});
    EXPECT_EQ(LoadResToControl(101, "GIF", a), 0);
    EXPECT_EQ(absent.loads(101), 1);
    EXPECT_TRUE(a.picture().sharesWith(first));
}

// An id the hook makes absent fails even though the cache holds its picture.
TEST(PictureCacheTest, AnAbsentIdFailsPastTheCache) {
    AbsentPicturesForTest absent({102});
    SharedPictures().insert(platform::ui::resourceSource(102), *LoadResPicture(103, "GIF"));
    Surface surface(nullptr, "Pic1");
    Image a(&surface, "A");
    a.setPicture(marker());
    EXPECT_EQ(LoadResToControl(102, "GIF", a), 0);
    EXPECT_EQ(a.picture().width(), 7);
    EXPECT_FALSE(LoadResPicture(102, "GIF"));
    SharedPictures().clear();  // it held another id's picture
}

// The bound in bytes drops the pictures used least recently; a picture larger than the
// bound is never kept; a dropped picture lives on in the controls that hold it.
TEST(PictureCacheTest, LeastRecentlyUsedGoFirstPastTheBound) {
    auto picture = [](int side) {
        QImage img(side, side, QImage::Format_ARGB32);
        img.fill(Qt::red);
        return Picture(img);
    };
    const qsizetype one = PictureCache::cost(picture(10));
    EXPECT_EQ(one, 10 * 10 * 4);
    PictureCache cache(3 * one);
    const Picture first = picture(10);
    cache.insert("a", first);
    cache.insert("b", picture(10));
    cache.insert("c", picture(10));
    EXPECT_EQ(cache.bytes(), 3 * one);
    ASSERT_TRUE(cache.find("a"));  // now the most recent
    cache.insert("d", picture(10));
    EXPECT_FALSE(cache.find("b"));
    EXPECT_TRUE(cache.find("a"));
    EXPECT_TRUE(cache.find("c"));
    EXPECT_TRUE(cache.find("d"));
    cache.insert("a", picture(10));  // in place of the old one
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.bytes(), 3 * one);
    EXPECT_FALSE(cache.find("a")->sharesWith(first));

    cache.insert("huge", picture(40));
    EXPECT_FALSE(cache.find("huge"));
    EXPECT_EQ(cache.count(), 3);
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0);
    EXPECT_FALSE(cache.find("c"));
    EXPECT_EQ(first.image().pixelColor(0, 0), QColor(Qt::red));

    // A picture not decoded yet counts for the pixels it will have.
    const Picture later = LoadDesignPicture("MainForm", "Pic2");
    EXPECT_EQ(PictureCache::cost(later), 800 * 600 * 4 + later.encoded().size());
}

// A design picture knows its size at once and decodes when first used; every design
// picture the build carries decodes to the size its header gave.
TEST(PictureCacheTest, DesignPicturesDecodeOnFirstUse) {
    AbsentPicturesForTest watch;  // an empty cache
    const Picture pic2 = LoadDesignPicture("MainForm", "Pic2");
    EXPECT_EQ(pic2.size(), QSize(800, 600));
    EXPECT_FALSE(pic2.isDecoded());
    EXPECT_TRUE(LoadDesignPicture("MainForm", "Pic2").sharesWith(pic2));
    EXPECT_EQ(pic2.image().size(), QSize(800, 600));
    EXPECT_TRUE(pic2.isDecoded());

    int count = 0;
    for (QDirIterator it(":/design", QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (it.fileInfo().isDir()) continue;
        const QStringList parts = path.split('/');
        const Picture p = LoadDesignPicture(parts.at(parts.size() - 2), parts.last());
        ASSERT_FALSE(p.isNull()) << path.toStdString();
        EXPECT_EQ(p.image().size(), p.size()) << path.toStdString();
        ++count;
    }
    EXPECT_GT(count, 20);
}

// A sprite sheet's bytes decode once, premultiplied, whoever asks.
TEST(PictureCacheTest, SheetsDecodeOncePerContent) {
    const auto bytes = LoadResData(801, "GIF");
    ASSERT_TRUE(bytes);
    const QImage one = DecodeSheet(*bytes);
    const QImage two = DecodeSheet(QByteArray(bytes->constData(), bytes->size()));
    EXPECT_EQ(one.size(), QSize(38, 530));
    EXPECT_EQ(one.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(one.constBits(), two.constBits());
    EXPECT_TRUE(DecodeSheet("not a picture").isNull());
}

// A sheet's header is probed once per content: bytes of the same length that differ give
// their own answer, the same bytes in other storage the kept one.
TEST(PictureCacheTest, SheetHeadersFollowTheContent) {
    auto bmp = [](QSize size) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "BMP");
        return out;
    };
    const QByteArray wide = bmp(QSize(8, 4)), tall = bmp(QSize(4, 8));
    ASSERT_EQ(wide.size(), tall.size());
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ProbeSheet(wide).size, QSize(8, 4));
        EXPECT_EQ(ProbeSheet(tall).size, QSize(4, 8));
        EXPECT_EQ(ProbeSheet(QByteArray(tall.constData(), tall.size())).size, QSize(4, 8));
        EXPECT_TRUE(ProbeSheet(wide).readable);
        EXPECT_FALSE(ProbeSheet("not a picture").readable);
    }
    const auto sheet = LoadResData(801, "GIF");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(ProbeSheet(*sheet).size, QSize(38, 530));
}

// Encoded bytes are told by their signature and read by that format's handler, with the
// same pixels a reader that asks every handler gives; bytes of no known signature are
// still read by whichever handler takes them.
TEST(PictureLoadersTest, PicturesAreReadByTheirSignaturesFormat) {
    QImage source(9, 7, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) source.setPixelColor(x, y, QColor(x * 25, y * 30, 128));
    auto encode = [&](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        source.save(&buffer, format);
        return bytes;
    };
    const struct {
        const char* written;
        const char* told;
    } cases[] = {{"PNG", "png"}, {"GIF", "gif"}, {"JPEG", "jpeg"}, {"BMP", "bmp"}, {"PPM", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const QByteArray bytes = encode(c.written);
        if (bytes.isEmpty()) continue;  // no writer for the format in this build
        EXPECT_STREQ(PictureFormatOf(bytes), c.told);
        const QImage read = ReadPicture(bytes);
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read, QImage::fromData(bytes));
    }
    EXPECT_EQ(PictureFormatOf("GIF8"), nullptr);
    EXPECT_EQ(PictureFormatOf({}), nullptr);
    EXPECT_TRUE(ReadPicture("\x89PNG\r\n\x1a\n broken").isNull());
}
