// The picture set: every catalogue row is in the resources at its size and frame count,
// ids outside the catalogue are absent, tile pictures show what they name, and artgen
// draws the same bytes every time.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <map>
#include <set>

#include "common/picture_loaders.h"
#include "common/tiles.h"
#include "gif_inspect.h"
#include "platform/ui.h"
#include "widgets/inode_pic.h"
#include "support/grab.h"

using namespace common;

namespace {

struct CatalogueRow {
    int id = 0;
    QString format;
    QSize size;
    int frames = 1;
    QString draw;
    QString shows;
    QString usedBy;
};

// The catalogue as the build copied it beside the pictures.
const std::map<int, CatalogueRow>& catalogue() {
    static const std::map<int, CatalogueRow> rows = [] {
        std::map<int, CatalogueRow> out;
        QFile f(QStringLiteral(DUNMARRA_BUILD_DIR "/assets/pictures.tsv"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
        QTextStream in(&f);
        bool header = true;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.isEmpty() || line.startsWith('#')) continue;
            if (header) {
                header = false;
                continue;
            }
            const QStringList c = line.split('\t');
            CatalogueRow r;
            r.id = c[0].toInt();
            r.format = c[1];
            const QStringList wh = c[2].split('x');
            r.size = QSize(wh[0].toInt(), wh[1].toInt());
            r.frames = c[3].contains('x') ? 1 : c[3].toInt();
            r.draw = c[4];
            r.shows = c[5];
            r.usedBy = c.value(6);
            out[r.id] = r;
        }
        return out;
    }();
    return rows;
}

QImageReader readerFor(QBuffer& buffer, const QByteArray& format) {
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, format);
}

// Connected regions (8-neighbourhood) of pixels of exactly one colour.
int regionsOf(const QImage& img, QRgb colour) {
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    std::vector<char> seen(size_t(a.width() * a.height()), 0);
    int regions = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (seen[size_t(y * a.width() + x)] || a.pixel(x, y) != colour) continue;
            ++regions;
            std::vector<QPoint> stack{{x, y}};
            seen[size_t(y * a.width() + x)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= a.width() || ny >= a.height()) continue;
                        char& s = seen[size_t(ny * a.width() + nx)];
                        if (!s && a.pixel(nx, ny) == colour) {
                            s = 1;
                            stack.push_back({nx, ny});
                        }
                    }
            }
        }
    return regions;
}

}  // namespace

TEST(PictureSetTest, EveryRowLoadsAtItsSizeAndFrameCount) {
    ASSERT_GT(catalogue().size(), 500u);
    for (const auto& [id, row] : catalogue()) {
        SCOPED_TRACE(id);
        auto bytes = LoadResData(id, "GIF");
        ASSERT_TRUE(bytes);
        QBuffer buffer(&*bytes);
        if (row.format == "png") {
            QImageReader r = readerFor(buffer, "png");
            EXPECT_EQ(r.size(), row.size);
            EXPECT_FALSE(LoadResPicture(id, "GIF"));
            continue;
        }
        auto pic = LoadResPicture(id, "GIF");
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->image().size(), row.size);
        if (row.format == "gif") {
            QImageReader r = readerFor(buffer, "gif");
            EXPECT_EQ(r.imageCount(), row.frames);
            EXPECT_EQ(testsupport::inspectGif(*bytes).comment, row.shows);
        } else {
            EXPECT_TRUE(bytes->startsWith("\xFF\xD8\xFF"));
        }
    }
}

// A shaped control (a picture button, a picture with text, a window shaped by its
// picture) cuts every pixel of its mask colour out of its face, to the eye and to the
// mouse. Our pictures that such controls show, and the tabs of the same drawing, keep
// every pixel they draw (label included) inside the shape: a press anywhere on the face
// reaches the control.
TEST(PictureSetTest, ShapedControlsPicturesKeepTheirFaceSolid) {
    constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF;  // &HBBGGRR
    const std::pair<const char*, uint32_t> shapedUsers[] = {
        {"ImgShowMatch", kWhite}, {"ImgShowSort", kWhite}, {"ImgMatchListName", kWhite},  // inode_pic
        {"ShowScoreChange", kWhite},                                                     // the score bubble window
        {"iPic1", kRed}};                                                               // the goods window's iPic
    std::map<int, uint32_t> shaped;
    for (const auto& [id, row] : catalogue()) {
        if (row.draw.startsWith("tab")) shaped[id] = kWhite;
        for (auto [user, mask] : shapedUsers)
            if (row.usedBy.contains(QLatin1String(user))) shaped[id] = mask;
    }
    for (int id : {1510, 1511, 1512, 1513, 1516, 1520, 1521, 786, 876, 897}) EXPECT_EQ(shaped.count(id), 1u) << id;
    for (const auto& [id, mask] : shaped) {
        SCOPED_TRACE(id);
        auto pic = LoadResPicture(id, "GIF");
        ASSERT_TRUE(pic);
        const QImage img = pic->image().convertToFormat(QImage::Format_ARGB32);
        // The shape as the controls take it: the picture over the mask colour, then every
        // pixel not of that colour.
        QImage composite(img.size(), QImage::Format_RGB32);
        composite.fill(platform::ui::fromBgr(mask));
        QPainter(&composite).drawImage(0, 0, img);
        QWidget w;
        w.resize(img.size());
        platform::ui::shapeFromMask(&w, composite, mask);
        int cut = 0;
        QPoint first;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) > 0 && !w.mask().contains(QPoint(x, y)) && cut++ == 0) first = {x, y};
        EXPECT_EQ(cut, 0) << "first at " << first.x() << "," << first.y() << ", colour "
                          << QColor::fromRgba(img.pixel(first)).name(QColor::HexArgb).toStdString();
    }
}

// The ranking button as the table shows it: a press on any pixel of its face, the middle
// of its label included, lands on the button and not on the table behind it.
TEST(PictureSetTest, ThePressOnTheRankingButtonsLabelReachesTheButton) {
    for (int id : {1512, 1513}) {
        SCOPED_TRACE(id);
        const QImage img = LoadResPicture(id, "GIF")->image().convertToFormat(QImage::Format_ARGB32);
        QWidget table;
        table.resize(img.width() + 20, img.height() + 20);
        widgets::inode_pic button(&table, QStringLiteral("ImgShowSort"));
        button.init();
        button.move(10, 10, img.width(), img.height());
        button.setMouseOriPic(*LoadResPicture(id, "GIF"));
        button.setiCaption(QStringLiteral(" "));
        button.refresh();
        button.show();
        table.show();
        int missed = 0, face = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (qAlpha(img.pixel(x, y)) == 0) continue;
                ++face;
                missed += table.childAt(QPoint(x + 10, y + 10)) != &button;
            }
        EXPECT_GT(face, img.width() * img.height() / 2);
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(table.childAt(QPoint(10 + img.width() / 2, 10 + img.height() / 2)), &button);
    }
}

TEST(PictureSetTest, IdsOutsideTheCatalogueAreAbsent) {
    for (int id : {188, 411, 412, 413, 414, 501, 545, 143, 146, 149, 152, 155, 158, 1817, 1820, 1810, 1847 + 100})
        EXPECT_EQ(catalogue().count(id), 0u) << id;
    for (int id = 0; id < 2100; ++id)
        EXPECT_EQ(LoadResData(id, "GIF").has_value(), catalogue().count(id) == 1) << id;
}

TEST(PictureSetTest, SizesTheWindowsRelyOn) {
    struct Case {
        int id, width, height;
    };
    const Case cases[] = {{101, 48, 30},  {103, 55, 31},  {381, 43, 24},   {141, 50, 71},   {144, 50, 69},
                          {208, 50, 77},  {209, 38, 55},  {244, 33, 66},   {245, 50, 44},   {281, 33, 36},
                          {353, 38, 55},  {565, 77, 77},  {126, 77, 77},   {680, 85, 85},   {560, 93, 29},
                          {1560, 93, 29}, {662, 21, 22},  {664, 27, 24},   {1552, 47, 23},  {1562, 27, 36},
                          {1821, 135, 81}, {1836, 115, 83}, {1865, 18, 18}, {803, 1400, 1400}, {801, 38, 530},
                          {802, 603, 345}, {804, 22, 290}, {805, 418, 83}, {425, 313, 293}, {1867, 70, 37}};
    for (const Case& c : cases) {
        ASSERT_EQ(catalogue().count(c.id), 1u) << c.id;
        EXPECT_EQ(catalogue().at(c.id).size, QSize(c.width, c.height)) << c.id;
    }
}

// Emoticons and effect circles animate forever; still pictures carry no looping block.
TEST(PictureSetTest, AnimationsAsGiflibReadsThem) {
    struct Case {
        int id;
        int minFrames, maxFrames;
        int loopCount;
    };
    const Case cases[] = {{668, 2, 30, 0}, {685, 2, 30, 0}, {580, 11, 21, 0}, {584, 11, 21, 0}, {345, 1, 1, -1}, {565, 1, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const testsupport::GifInfo g = testsupport::inspectGif(*LoadResData(c.id, "GIF"));
        ASSERT_TRUE(g.ok);
        EXPECT_EQ(int(g.frames.size()), catalogue().at(c.id).frames);
        EXPECT_GE(int(g.frames.size()), c.minFrames);
        EXPECT_LE(int(g.frames.size()), c.maxFrames);
        EXPECT_EQ(g.loopCount, c.loopCount);
        for (const auto& f : g.frames) {
            EXPECT_FALSE(f.interlaced);
            if (g.frames.size() > 1) {
                EXPECT_GT(f.delayCs, 0);
                EXPECT_EQ(f.disposal, DISPOSE_BACKGROUND);
                EXPECT_EQ(f.transparentIndex, 0);
            }
        }
    }
}

// n筒 shows n separate circles and n条 n separate sticks, each in a colour the tile uses
// for nothing else, in every view the table shows them at full size.
TEST(PictureSetTest, PipsCountTheRank) {
    constexpr QRgb kCircle = 0xFF1E5AC8;  // the colours artgen draws pips and sticks in
    constexpr QRgb kStick = 0xFF17803A;
    for (int set : {0, 1, 3, 4})
        for (int rank : {1, 5, 9})
            for (SuitFlag suit : {Circles, Bamboo}) {
                const int face = TileFace(MakeTile(suit, rank), set);
                SCOPED_TRACE(catalogue().at(201 + face).shows.toStdString());
                auto pic = LoadResPicture(201 + face, "GIF");
                ASSERT_TRUE(pic);
                EXPECT_EQ(regionsOf(pic->image(), suit == Circles ? kCircle : kStick), rank);
                EXPECT_EQ(regionsOf(pic->image(), suit == Circles ? kStick : kCircle), 0);
            }
}

// All 136 tiles, copy k lying in the view of set k, then the 34 standing faces and the
// backs and edges of every set, for people to look at.
TEST(PictureSetTest, TileSheetArtifact) {
    platform::ui::Surface surface(nullptr, "Pic1");
    surface.setBackColor(0x2A5A1E);
    std::vector<std::unique_ptr<platform::ui::Image>> images;
    std::vector<TileCode> kinds;
    for (int r = 1; r <= 7; ++r) kinds.push_back(MakeTile(Honours, r));
    for (SuitFlag s : {Bamboo, Characters, Circles})
        for (int r = 1; r <= 9; ++r) kinds.push_back(MakeTile(s, r));
    ASSERT_EQ(kinds.size(), 34u);

    int y = 6, widest = 0, loaded = 0;
    auto row = [&](const std::vector<int>& faces) {
        int x = 6, tallest = 0;
        for (int face : faces) {
            auto img = std::make_unique<platform::ui::Image>(
                &surface, platform::ui::indexedName("MJ_Image", int(images.size())));
            loaded += LoadResToControl(201 + face, "GIF", *img);
            img->move(x, y);
            x += int(img->width()) + 2;
            tallest = std::max(tallest, int(img->height()));
            images.push_back(std::move(img));
        }
        widest = std::max(widest, x);
        y += tallest + 8;
    };
    for (int set = 0; set <= 4; ++set) {
        std::vector<int> faces;
        for (TileCode k : kinds) faces.push_back(TileFace(k, set));
        row(faces);
    }
    std::vector<int> backs;
    for (int set = 0; set <= 4; ++set) {
        backs.push_back(HiddenStandingFace(set));
        backs.push_back(FaceDownFace(set));
    }
    row(backs);
    EXPECT_EQ(loaded, 136 + 34 + 10);
    surface.move(0, 0, widest + 4, y);
    const QImage shot = testsupport::grabToPng(surface, QStringLiteral("tiles-136"));
    EXPECT_EQ(shot.size(), QSize(widest + 4, y));
}

// A second run of artgen writes exactly the bytes the build embedded.
TEST(PictureSetTest, ArtgenIsDeterministic) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess artgen;
    artgen.start(QStringLiteral(DUNMARRA_BUILD_DIR "/tools/artgen/artgen"),
                 {QStringLiteral(DUNMARRA_BUILD_DIR "/assets/pictures.tsv"), out.path()});
    ASSERT_TRUE(artgen.waitForFinished(120000));
    ASSERT_EQ(artgen.exitCode(), 0) << artgen.readAllStandardError().toStdString();
    const QStringList files = QDir(out.path()).entryList(QDir::Files);
    EXPECT_EQ(size_t(files.size()), catalogue().size());
    for (const QString& name : files) {
        QFile f(out.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const int id = name.section('.', 0, 0).toInt();
        EXPECT_TRUE(f.readAll() == LoadResData(id, "GIF").value_or(QByteArray())) << name.toStdString();
    }
}

// Every other picture of the catalogue at its own size (the large ones scaled down), for
// people to look at.
TEST(PictureSetTest, CatalogueSheetArtifact) {
    const int sheetWidth = 1600;
    QImage sheet(sheetWidth, 2600, QImage::Format_ARGB32);
    sheet.fill(QColor(60, 60, 70));
    QPainter p(&sheet);
    int x = 4, y = 4, rowHeight = 0;
    for (const auto& [id, row] : catalogue()) {
        if (id >= 201 && id <= 380) continue;  // the tiles have their own sheet
        auto bytes = LoadResData(id, "GIF");
        ASSERT_TRUE(bytes);
        QImage img = QImage::fromData(*bytes);
        ASSERT_FALSE(img.isNull()) << id;
        if (img.width() > 300 || img.height() > 300) img = img.scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (x + img.width() > sheetWidth) {
            x = 4;
            y += rowHeight + 4;
            rowHeight = 0;
        }
        p.drawImage(x, y, img);
        x += img.width() + 4;
        rowHeight = std::max(rowHeight, img.height());
    }
    p.end();
    EXPECT_LT(y + rowHeight, sheet.height());
    sheet.copy(0, 0, sheetWidth, y + rowHeight + 4).save(testsupport::artifactDir() + "/pictures.png");
}
