/*
 * Covers GoodsCatalogue from folder setup to downloads. InitGoodsPath sets the resource folder and
 * the per-site catalogue path and empties the download queue. GetAllGoods then parses
 * site<N>/iteminfo.xml into AllGoods and QualityTable, loads cached pictures from the resource
 * folder and queues the rest in DownQueue, and NextDownload walks that queue. The fixture writes
 * files into a temporary base folder and injects two hooks: one counts how often the tournament
 * list is emptied, and one records each picture path before handing it to the real reader. Index 0
 * of AllGoods, QualityTable and DownQueue is a placeholder; real entries start at 1.
 */
#include "items/goods_catalogue.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <optional>

#include "platform/gbk.h"
#include "support/picture_samples.h"
#include "widgets/gif/gif_writer.h"

using items::GoodsCatalogue;
using items::GoodsLoad;

namespace {

// Builds a one-frame w x h GIF with every pixel at palette index 1, giving a cached picture the
// catalogue can decode.
QByteArray smallGif(int w, int h) {
    gif::WriterOptions opt;
    opt.width = w;
    opt.height = h;
    opt.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    gif::WriterFrame f;
    f.width = w;
    f.height = h;
    f.indices.assign(size_t(w * h), 1);
    const auto bytes = gif::writeGif(opt, {f});
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A goods element i<k> with plain defaults; `set` replaces or adds attributes, and an
// attribute set to "<none>" is left out.
QString goodsElement(int k, const std::map<QString, QString>& set = {}) {
    // The defaults follow k: element i1 gets id 10, na N1, sid1 p1 and price1 5, where price1 is
    // the price read for site 1. The std::map writes the attributes in key order, which XML does
    // not care about.
    std::map<QString, QString> a = {{"id", QString::number(k * 10)},
                                    {"na", QStringLiteral("N%1").arg(k)},
                                    {"des", QStringLiteral("D%1").arg(k)},
                                    {"un", "个"},
                                    {"sid1", QStringLiteral("p%1").arg(k)},
                                    {"qlt", "1"},
                                    {"exchange", "0"},
                                    {"price1", "5"}};
    for (const auto& [key, value] : set) a[key] = value;
    QString out = QStringLiteral("<i%1").arg(k);
    for (const auto& [key, value] : a)
        if (value != "<none>") out += QStringLiteral(" %1=\"%2\"").arg(key, value);
    return out + "/>";
}

// Wraps the goods elements in <list>, after the head (a download element by default), inside an
// item element whose attributes default to n="3".
QString catalogue(const QString& items, const QString& itemAttrs = "n=\"3\"",
                  const QString& head = "<download res=\"http://h/g/\"/>") {
    return "<list>" + head + "<item " + itemAttrs + ">" + items + "</item></list>";
}

class GoodsCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(base.isValid()); }

    QString path(const QString& rel) const { return base.path() + "/" + rel; }

    void writeFile(const QString& rel, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path(rel)).path());
        QFile f(path(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Writes site<site>/iteminfo.xml and reads it.
    GoodsLoad read(const QString& xml, int site = 1) {
        writeFile(QStringLiteral("site%1/iteminfo.xml").arg(site), xml.toUtf8());
        return initAndRead(site);
    }
    GoodsLoad initAndRead(int site = 1) {
        // InitGoodsPath runs before every read and empties the queue, so each read starts from a
        // fresh DownQueue.
        EXPECT_TRUE(goods.InitGoodsPath(base.path(), site));
        return goods.GetAllGoods();
    }

    QStringList queuedNames() const {
        QStringList out;
        // Lists the queued names from index 1 on, skipping the placeholder at index 0.
        for (size_t p = 1; p < goods.DownQueue.size(); ++p) out << goods.DownQueue[p].name;
        return out;
    }

    QTemporaryDir base;
    int matchListEmptied = 0;
    QStringList picturesRead;
    // readPicture still decodes through readPictureFile, so recording the paths does not change
    // what loads.
    GoodsCatalogue goods{{
        .emptyMatchList = [this] { ++matchListEmptied; },
        .readPicture =
            [this](const QString& path) {
                picturesRead << path;
                return GoodsCatalogue::readPictureFile(path);
            },
    }};
};

TEST_F(GoodsCatalogueTest, InitGoodsPathSetsPathsEmptiesQueueAndCreatesOneFolderLevel) {
    // The queue state is dirtied first, to show that InitGoodsPath resets every field: the queue
    // shrinks to its placeholder, and the count, state, stored flag and position go back to zero.
    goods.DownQueue.resize(4);
    goods.DownCount = 3;
    goods.DownloadState = -1;
    goods.DownloadStored = true;
    goods.CurDownload.position = 2;
    ASSERT_TRUE(goods.InitGoodsPath(base.path(), 3));
    EXPECT_EQ(goods.ResDir, base.path() + "/res/");
    EXPECT_EQ(goods.ItemInfoPath, base.path() + "/site3/iteminfo.xml");
    EXPECT_TRUE(QFileInfo(path("res")).isDir());
    EXPECT_EQ(goods.DownQueue.size(), 1u);
    EXPECT_EQ(goods.DownCount, 0);
    EXPECT_EQ(goods.DownloadState, 0);
    EXPECT_FALSE(goods.DownloadStored);
    EXPECT_EQ(goods.CurDownload.position, 0);
    // An existing folder is fine; a missing base (more than one level) or a file in the
    // folder's place cannot be used.
    EXPECT_TRUE(goods.InitGoodsPath(base.path(), 3));
    // "no/such" would need two new folder levels, so the call fails and creates neither of them.
    EXPECT_FALSE(goods.InitGoodsPath(path("no/such"), 1));
    EXPECT_FALSE(QFileInfo(path("no")).exists());
    writeFile("other/res", "x");
    // A file named res in the base folder takes the resource folder's place, so the folder cannot
    // be used.
    EXPECT_FALSE(goods.InitGoodsPath(path("other"), 1));
}

TEST_F(GoodsCatalogueTest, ReadsOwnSitesFileAndPriceWithTextsAsTheyStand) {
    const QString items = goodsElement(1, {{"price3", "7"},
                                           {"price5", "9"},
                                           {"price1", "<none>"},
                                           {"des", " two  words &amp; more "},
                                           {"na", "香烟"},
                                           {"qlt", " 2 "},
                                           {"exchange", "1"},
                                           {"id", "3"}}) +
                          goodsElement(2, {{"price3", "11"}, {"price1", "<none>"}});
    // The other site's file is not read.
    writeFile("site1/iteminfo.xml", "not xml");
    // Read for site 3: price3 (7) is used and price5 ignored. res is trimmed, while des keeps its
    // spaces and has &amp; decoded to &. qlt " 2 " still reads 2, and the site1 file that is not
    // XML is never touched.
    ASSERT_EQ(read(catalogue(items, "n=\"2\"", "<download res=\"  http://h/g/ \"/>"), 3),
              GoodsLoad::Ok);
    EXPECT_EQ(goods.ResUrl, "http://h/g/");
    ASSERT_EQ(goods.AllGoodsNum, 2);
    ASSERT_EQ(goods.AllGoods.size(), 3u);
    EXPECT_EQ(goods.AllGoods[0].id, 0);
    EXPECT_TRUE(goods.AllGoods[0].na.isEmpty());
    const items::GoodsInfo& g = goods.AllGoods[1];
    EXPECT_EQ(g.id, 3);
    EXPECT_EQ(g.na, "香烟");
    EXPECT_EQ(g.des, " two  words & more ");
    EXPECT_EQ(g.un, "个");
    EXPECT_EQ(g.sid, "p1");
    // ext is ".gif" even though no attribute sets it.
    EXPECT_EQ(g.ext, ".gif");
    EXPECT_EQ(g.price, 7);
    EXPECT_EQ(g.qlt, 2);
    EXPECT_EQ(g.exchange, 1);
    EXPECT_EQ(goods.AllGoods[2].price, 11);
    ASSERT_EQ(goods.DownCount, 2);
    EXPECT_EQ(goods.DownQueue[1].url, "http://h/g/p1.gif");
    EXPECT_EQ(goods.DownQueue[1].goodsId, 3);
    EXPECT_EQ(goods.DownQueue[2].url, "http://h/g/p2.gif");
    // The tournament list is emptied once per read.
    EXPECT_EQ(matchListEmptied, 1);
}

TEST_F(GoodsCatalogueTest, ReadsACatalogueDeclaredInGbk) {
    // The declaration names GBK and the body is GBK-encoded, so 香烟 comes back only if the parser
    // honours the declared encoding.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"GBK\"?>" +
                     platform::gbk::encode(catalogue(goodsElement(1, {{"na", "香烟"}}), "n=\"1\""));
    writeFile("site1/iteminfo.xml", xml);
    ASSERT_EQ(initAndRead(), GoodsLoad::Ok);
    EXPECT_EQ(goods.AllGoods[1].na, "香烟");
}

// Everything that makes start-up refuse with its message. The catalogue and the
// tournament list are emptied even then.
TEST_F(GoodsCatalogueTest, RefusesUnusableFiles) {
    const QString good = goodsElement(1);
    // Both an internally declared entity and an external one make the file refused, the same as
    // malformed XML or a missing or blank download res.
    const std::vector<std::pair<const char*, std::optional<QString>>> cases = {
        {"no file", std::nullopt},
        {"not xml", QString("not xml")},
        {"not well-formed", "<list><download res=\"http://h/\"/><item n=\"1\">" + good + "</list>"},
        {"content after the root", catalogue(good, "n=\"1\"") + "<x/>"},
        {"no download element", "<list><item n=\"1\">" + good + "</item></list>"},
        {"blank res", catalogue(good, "n=\"1\"", "<download res=\"   \"/>")},
        {"download below another element", "<list><x><download res=\"http://h/\"/></x></list>"},
        {"entity declared in the document",
         "<!DOCTYPE list [<!ENTITY e \"x\">]>" +
             catalogue(good, "n=\"1\"", "<download res=\"&e;\"/>")},
        {"external entity", "<!DOCTYPE list [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>" +
                                catalogue(good, "n=\"1\"", "<download res=\"http://h/&e;\"/>")},
    };
    for (const auto& [what, xml] : cases) {
        SCOPED_TRACE(what);
        // The folder is removed and the file written only when the case has text, so the first
        // case is a truly missing file.
        QDir(path("site1")).removeRecursively();
        if (xml) writeFile("site1/iteminfo.xml", xml->toUtf8());
        // The catalogue is dirtied before each case, so the checks show that NoCatalogue still
        // shrinks AllGoods to its placeholder, zeroes the count and empties the tournament list
        // exactly once.
        goods.AllGoods.resize(3);
        goods.AllGoodsNum = 2;
        matchListEmptied = 0;
        EXPECT_EQ(initAndRead(), GoodsLoad::NoCatalogue);
        EXPECT_EQ(goods.AllGoodsNum, 0);
        EXPECT_EQ(goods.AllGoods.size(), 1u);
        EXPECT_EQ(matchListEmptied, 1);
    }
    // A folder where the file should be is no file either.
    QDir(path("site1")).removeRecursively();
    // mkpath creates a directory named iteminfo.xml where the file should be.
    QDir().mkpath(path("site1/iteminfo.xml"));
    EXPECT_EQ(initAndRead(), GoodsLoad::NoCatalogue);
}

// Faults the catalogue cannot be read past: start-up takes its run-time error path.
TEST_F(GoodsCatalogueTest, MissingAttributesAndCountsAreFaults) {
    // Unlike the refusals above, these return Fault with a non-empty faultText. The item's n must
    // fit 16 bits and not be negative, each goods needs exchange and the price for its own site,
    // and each quality part needs its n and color.
    const std::vector<std::pair<const char*, QString>> cases = {
        {"download without res", catalogue(goodsElement(1), "n=\"1\"", "<download/>")},
        {"item without n", catalogue(goodsElement(1), "")},
        {"item n negative", catalogue(goodsElement(1), "n=\"-1\"")},
        {"item n beyond 16 bits", catalogue(goodsElement(1), "n=\"40000\"")},
        {"goods without exchange", catalogue(goodsElement(1, {{"exchange", "<none>"}}), "n=\"1\"")},
        {"goods without its site's price",
         catalogue(goodsElement(1, {{"price1", "<none>"}, {"price2", "4"}}), "n=\"1\"")},
        {"quality without n", catalogue("", "n=\"0\"", "<download res=\"http://h/\"/><quality/>")},
        {"quality entry without color",
         catalogue(
             "", "n=\"0\"",
             "<download res=\"http://h/\"/><quality n=\"1\"><q1 id=\"1\" des=\"x\"/></quality>")},
    };
    for (const auto& [what, xml] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(read(xml), GoodsLoad::Fault);
        EXPECT_FALSE(goods.faultText().isEmpty());
    }
}

// A missing goods element, or numbers that do not fit, leave that one entry empty.
TEST_F(GoodsCatalogueTest, UnusableGoodsEntriesStayEmpty) {
    // Each case puts a bad i2 between a good i1 and a good i3. Entry 2 stays zeroed and blank and
    // is not queued, while AllGoodsNum still follows n="3". qlt must be a whole number, so "2.5"
    // here spoils the entry.
    const std::vector<std::pair<const char*, QString>> cases = {
        {"no i2", ""},
        {"qlt with a fraction", goodsElement(2, {{"qlt", "2.5"}})},
        {"qlt not a number", goodsElement(2, {{"qlt", "x"}})},
        {"qlt empty", goodsElement(2, {{"qlt", ""}})},
        {"qlt beyond 16 bits", goodsElement(2, {{"qlt", "40000"}})},
        {"id beyond 32 bits", goodsElement(2, {{"id", "2147483648"}})},
        {"exchange beyond 16 bits", goodsElement(2, {{"exchange", "70000"}})},
        {"price below 32 bits", goodsElement(2, {{"price1", "-2147483649"}})},
    };
    for (const auto& [what, i2] : cases) {
        SCOPED_TRACE(what);
        ASSERT_EQ(read(catalogue(goodsElement(1) + i2 + goodsElement(3))), GoodsLoad::Ok);
        ASSERT_EQ(goods.AllGoodsNum, 3);
        EXPECT_EQ(goods.AllGoods[1].id, 10);
        EXPECT_EQ(goods.AllGoods[2].id, 0);
        EXPECT_TRUE(goods.AllGoods[2].na.isEmpty());
        EXPECT_TRUE(goods.AllGoods[2].sid.isEmpty());
        EXPECT_EQ(goods.AllGoods[3].id, 30);
        EXPECT_EQ(queuedNames(), QStringList({"p1", "p3"}));
    }
}

TEST_F(GoodsCatalogueTest, LenientNumbersTakeTheLeadingNumber) {
    // The id is read leniently: leading spaces are skipped, a sign is allowed and reading stops at
    // the first other character. A fraction rounds half to even, so 2.5 gives 2, 3.5 gives 4 and
    // .5 gives 0. The item's n of "1 goods" reads as 1 the same way. INT_MIN is written as
    // -2147483647 - 1 because 2147483648 does not fit an int literal.
    const std::vector<std::pair<QString, int32_t>> cases = {
        {"12", 12},
        {"  7x", 7},
        {"abc", 0},
        {"", 0},
        {"-3", -3},
        {"+4", 4},
        {"2.5", 2},
        {"3.5", 4},
        {".5", 0},
        {"1 2", 1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, id] : cases) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_EQ(read(catalogue(goodsElement(1, {{"id", text}}), "n=\"1 goods\"")), GoodsLoad::Ok);
        ASSERT_EQ(goods.AllGoodsNum, 1);
        EXPECT_EQ(goods.AllGoods[1].id, id);
    }
}

TEST_F(GoodsCatalogueTest, EmptyCataloguesReadAsSuccess) {
    // An item with n=0 and a list with no item element both read as Ok, with only the placeholder
    // and nothing queued.
    for (const QString& xml :
         {catalogue("", "n=\"0\""), QString("<list><download res=\"http://h/\"/></list>")}) {
        SCOPED_TRACE(xml.toStdString());
        ASSERT_EQ(read(xml), GoodsLoad::Ok);
        EXPECT_EQ(goods.AllGoodsNum, 0);
        EXPECT_EQ(goods.AllGoods.size(), 1u);
        EXPECT_EQ(goods.DownCount, 0);
    }
}

TEST_F(GoodsCatalogueTest, QualityEntriesMissingFromTheFileStayEmpty) {
    // n="3" gives three entries plus the placeholder. q2 is absent and stays zeroed, and of the
    // two q1 elements the first wins (id 10, not 99). color "255x" reads 255 leniently, and des
    // keeps its spaces.
    const QString head =
        "<download res=\"http://h/\"/><quality n=\"3\"><q3 id=\"30\" color=\"255x\" des=\" gold "
        "\"/>"
        "<q1 id=\"10\" color=\"16777215\" des=\"白\"/><q1 id=\"99\" color=\"0\" "
        "des=\"later\"/></quality>";
    ASSERT_EQ(read(catalogue("", "n=\"0\"", head)), GoodsLoad::Ok);
    ASSERT_EQ(goods.QualityTable.size(), 4u);
    EXPECT_EQ(goods.QualityTable[0].id, 0);
    EXPECT_EQ(goods.QualityTable[1].id, 10);
    EXPECT_EQ(goods.QualityTable[1].color, 16777215);
    EXPECT_EQ(goods.QualityTable[1].des, "白");
    EXPECT_EQ(goods.QualityTable[2].id, 0);
    EXPECT_TRUE(goods.QualityTable[2].des.isEmpty());
    EXPECT_EQ(goods.QualityTable[3].id, 30);
    EXPECT_EQ(goods.QualityTable[3].color, 255);
    EXPECT_EQ(goods.QualityTable[3].des, " gold ");
}

TEST_F(GoodsCatalogueTest, CachedPicturesLoadAndOthersAreQueued) {
    // Setting AppPath to base/program makes picture sources relative to it, so res/p1.gif is
    // recorded as "file:../res/p1.gif".
    goods.AppPath = path("program");
    ASSERT_TRUE(goods.InitGoodsPath(base.path(), 1));
    writeFile("res/p1.gif", smallGif(5, 4));
    writeFile("res/p3.gif", "GIF89a but nothing after");  // undecodable: fetched again
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    QImage(6, 2, QImage::Format_RGB32).save(&buf, "PNG");
    writeFile("res/p5.gif", png);  // whatever the server delivered under the name
    const QString items = goodsElement(1) + goodsElement(2) + goodsElement(3) +
                          goodsElement(4, {{"sid1", "p2"}}) + goodsElement(5);
    ASSERT_EQ(read(catalogue(items, "n=\"5\"")), GoodsLoad::Ok);

    EXPECT_TRUE(goods.AllGoods[1].loaded);
    EXPECT_EQ(goods.AllGoods[1].picture.image().size(), QSize(5, 4));
    EXPECT_EQ(goods.AllGoods[1].picture.source(), "file:../res/p1.gif");
    EXPECT_TRUE(goods.AllGoods[5].loaded);
    EXPECT_EQ(goods.AllGoods[5].picture.width(), 6);
    // Entry 2 has no cached file, 3 cannot be decoded and 4 shares the missing p2, so none of them
    // loads. Entry 5 loads from its PNG content despite the .gif name.
    for (int k : {2, 3, 4}) {
        EXPECT_FALSE(goods.AllGoods[k].loaded) << k;
        EXPECT_TRUE(goods.AllGoods[k].picture.isNull()) << k;
    }
    // Two goods sharing an uncached picture queue it twice.
    EXPECT_EQ(queuedNames(), QStringList({"p2", "p3", "p2"}));
    // The third queued download belongs to i4 (id 40), and DownCount matches the three entries
    // queued.
    EXPECT_EQ(goods.DownQueue[3].goodsId, 40);
    EXPECT_EQ(goods.DownCount, 3);
}

// A cached picture is decoded only when it is a GIF, PNG or JPEG picture, whatever its
// name says; any other is fetched again.
TEST_F(GoodsCatalogueTest, OnlyGifPngAndJpegCachedPicturesLoad) {
    // Each sample carries a web flag. Flagged samples load at 8 x 6, and the others are left
    // unloaded with a 0 x 0 picture and queued again.
    for (const auto& sample : testsupport::pictureSamples(QSize(8, 6))) {
        SCOPED_TRACE(sample.format);
        // The toolkit reads each of them: a refusal is the catalogue's own.
        ASSERT_FALSE(QImage::fromData(sample.bytes, sample.format).isNull());
        writeFile("res/p1.gif", sample.bytes);
        ASSERT_EQ(read(catalogue(goodsElement(1), "n=\"1\"")), GoodsLoad::Ok);
        EXPECT_EQ(goods.AllGoods[1].loaded, sample.web);
        EXPECT_EQ(goods.AllGoods[1].picture.image().size(), sample.web ? QSize(8, 6) : QSize(0, 0));
        EXPECT_EQ(queuedNames(), sample.web ? QStringList() : QStringList{"p1"});
    }
}

// A picture name that is not a plain file name is never turned into a path.
TEST_F(GoodsCatalogueTest, OnlyPlainPictureNamesReachTheCache) {
    // The cases accept names of up to 64 characters. They refuse names with a leading or trailing
    // space, a slash or backslash, "..", a non-ASCII letter or a percent sign, and the empty name.
    const std::vector<std::pair<QString, bool>> cases = {
        {"ok-name_1.2", true},
        {QString(64, 'a'), true},
        {"../outside", false},
        {"a/b", false},
        {"..", false},
        {"a..b", false},
        {"", false},
        {QString(65, 'a'), false},
        {" p1", false},
        {"p1 ", false},
        {"a\\b", false},
        {"ü", false},
        {"/etc/passwd", false},
        {"%2e%2e", false},
    };
    // Puts a decodable GIF one folder above res, so a name that reached outside would find a real
    // picture. picturesRead staying empty shows none did.
    writeFile("outside.gif", smallGif(2, 2));
    for (const auto& [sid, plain] : cases) {
        SCOPED_TRACE(sid.toStdString());
        picturesRead.clear();
        // toHtmlEscaped keeps names with special characters valid inside the attribute.
        ASSERT_EQ(read(catalogue(goodsElement(1, {{"sid1", sid.toHtmlEscaped()}}), "n=\"1\"")),
                  GoodsLoad::Ok);
        const items::GoodsInfo& g = goods.AllGoods[1];
        // A refused name still counts in DownCount as an entry with an empty name, but
        // NextDownload skips it and returns false.
        ASSERT_EQ(goods.DownCount, 1);
        if (plain) {
            EXPECT_EQ(g.sid, sid);
            EXPECT_EQ(picturesRead, QStringList(goods.ResDir + sid + ".gif"));
            EXPECT_EQ(goods.DownQueue[1].name, sid);
            EXPECT_TRUE(goods.NextDownload());
        } else {
            EXPECT_TRUE(g.sid.isEmpty());
            EXPECT_FALSE(g.loaded);
            EXPECT_TRUE(picturesRead.isEmpty());
            EXPECT_TRUE(goods.DownQueue[1].name.isEmpty());
            EXPECT_FALSE(goods.NextDownload());
        }
    }
}

TEST_F(GoodsCatalogueTest, NextDownloadWalksThePendingEntriesInOrder) {
    // i2's name "../x" is refused, which leaves queue entry 2 nameless.
    const QString items =
        goodsElement(1) + goodsElement(2, {{"sid1", "../x"}}) + goodsElement(3) + goodsElement(4);
    ASSERT_EQ(read(catalogue(items, "n=\"4\"")), GoodsLoad::Ok);
    ASSERT_EQ(goods.DownCount, 4);

    // NextDownload copies the first pending named entry and its position into CurDownload.
    ASSERT_TRUE(goods.NextDownload());
    EXPECT_EQ(goods.CurDownload.position, 1);
    EXPECT_EQ(goods.CurDownload.entry.url, "http://h/g/p1.gif");
    goods.DownQueue[1].done = true;
    goods.DownloadState = 100000;  // stored (an id beyond 16 bits), waiting to go into the catalogue
    goods.DownloadStored = true;
    // Moving on clears DownloadState and DownloadStored, then skips the nameless entry 2.
    ASSERT_TRUE(goods.NextDownload());
    EXPECT_EQ(goods.DownloadState, 0);
    EXPECT_FALSE(goods.DownloadStored);
    EXPECT_EQ(goods.CurDownload.position, 3);  // the nameless entry 2 is never transferred
    EXPECT_EQ(goods.CurDownload.entry.goodsId, 30);
    goods.DownQueue[3].done = true;
    ASSERT_TRUE(goods.NextDownload());
    EXPECT_EQ(goods.CurDownload.position, 4);
    goods.DownQueue[4].done = true;

    // With every named entry done, it returns false and clears DownCount and CurDownload.
    EXPECT_FALSE(goods.NextDownload());
    EXPECT_EQ(goods.DownCount, 0);
    EXPECT_EQ(goods.CurDownload.position, 0);
    EXPECT_TRUE(goods.CurDownload.entry.url.isEmpty());
    // With nothing counted it returns at once and leaves the state alone.
    goods.DownloadState = -1;
    EXPECT_FALSE(goods.NextDownload());
    EXPECT_EQ(goods.DownloadState, -1);
}

}  // namespace
