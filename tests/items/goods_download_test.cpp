// The goods picture download against a scripted picture server: a picture arriving while
// its page is shown, bad answers that cost only their own picture, names that may not
// become paths or addresses, and leaving the table with pictures pending or in transfer.

#include "items/goods_download.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/clock.h"
#include "support/fake_url_opener.h"
#include "support/http_server.h"
#include "support/picture_samples.h"
#include "widgets/gif/gif_writer.h"

namespace {

namespace ui = platform::ui;
using testsupport::HttpServer;
using testsupport::waitUntil;

// A one-frame GIF of w x h pixels in one colour.
QByteArray gifOf(int w, int h, uint32_t rgb) {
    gif::WriterOptions o;
    o.width = w;
    o.height = h;
    o.palette = {0x000000, rgb};
    gif::WriterFrame f;
    f.width = w;
    f.height = h;
    f.indices.assign(size_t(w) * size_t(h), 1);
    const auto bytes = gif::writeGif(o, {f});
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

class GoodsDownloadTest : public ::testing::Test {
  protected:
    GoodsDownloadTest() {
        goods.InitGoodsPath(lobby.path(), 1);
        // Goods 1..14: id 100 + k, picture name p<k>; the player owns one of each, so
        // goods 13 is the first slot of page 2.
        goods.AllGoods.assign(1, {});
        goods.MyGoods.assign(1, {});
        for (int k = 1; k <= 14; ++k) {
            items::GoodsInfo g;
            g.id = 100 + k;
            g.na = QStringLiteral("G%1").arg(k);
            g.sid = QStringLiteral("p%1").arg(k);
            g.ext = QStringLiteral(".gif");
            goods.AllGoods.push_back(g);
            goods.MyGoods.push_back({100 + k, 1, int16_t(k)});
        }
        goods.AllGoodsNum = 14;
        view.splitGoodsInfo();
        dl.bind(w);
        dl.bodyMost = 4096;
        restart();
    }

    // A fresh server, queue and window page; Timer1 on as after the window's load.
    void restart() {
        server = std::make_unique<HttpServer>();
        goods.InitGoodsPath(lobby.path(), 1);
        goods.ResUrl = server->url("/pics/");
        w.Timer1.setEnabled(true);
    }
    void queue(const QString& name, int32_t id = 0) {
        goods.DownQueue.push_back({id, goods.ResUrl + name + ".gif", name, QStringLiteral(".gif"), false});
        ++goods.DownCount;
    }
    void queueGoods(int k) { queue(goods.AllGoods[size_t(k)].sid, goods.AllGoods[size_t(k)].id); }
    void serveGif(const QString& name, const QByteArray& body) {
        server->serve("/pics/" + name + ".gif", {200, "image/gif", body});
    }
    // One tick of Timer1, as its 50 ms period would give it.
    void tick() {
        if (w.Timer1.enabled()) w.Timer1.onTick();
    }
    // Ticks until Timer1 goes off, letting each transfer end in between. `firstLimitMs`:
    // the first transfer's time limit, short for an answer that stalls; the others keep the
    // client's own limit, which a busy machine never reaches.
    void runQueue(int firstLimitMs = items::GoodsDownload::kTimeMostMs) {
        for (int n = 0; n < 50 && w.Timer1.enabled(); ++n) {
            dl.timeMostMs = n == 0 ? firstLimitMs : items::GoodsDownload::kTimeMostMs;
            tick();
            ASSERT_TRUE(waitUntil([&] { return !w.Inetdownpic.StillExecuting(); }));
        }
        EXPECT_FALSE(w.Timer1.enabled());
    }
    QStringList requested() const { return server->requests(); }
    QString res(const QString& file) const { return goods.ResDir + file; }
    int16_t show(int16_t page) {
        view.ShowGoodsPage(page);
        return page;
    }

    QTemporaryDir lobby, app;
    std::unique_ptr<HttpServer> server;
    ui::Forms forms;
    platform::ManualClock clock;
    table_window::FrmGoods w{&forms, clock};
    items::GoodsCatalogue goods{{.appPath = app.path()}};
    testsupport::RecordingUrlOpener opener;
    items::GoodsWindow view{{goods, [this]() -> table_window::FrmGoods& { return w; }, opener, app.path()}};
    bool exitFlag = false;
    items::GoodsDownload dl{{goods, [this]() -> table_window::FrmGoods& { return w; }, view, exitFlag}};
};

TEST_F(GoodsDownloadTest, APictureArrivesIntoItsSlotAndTheCache) {
    const QByteArray body = gifOf(20, 10, 0x0000FF);
    serveGif("p13", body);
    queueGoods(13);
    ASSERT_EQ(show(2), 2);
    EXPECT_EQ(w.iPic1[1].pictureSource(), ui::resourceSource(786));
    view.iPic1_Click(2);
    const QStringList appBefore = filesIn(app.path());

    runQueue();

    EXPECT_EQ(requested(), QStringList{"/pics/p13.gif"});
    EXPECT_EQ(bytesOf(res("p13.gif")), body);
    const QImage stored(res("p13.gif"));
    EXPECT_EQ(stored.size(), QSize(20, 10));
    EXPECT_EQ(stored.pixelColor(3, 3), QColor(0, 0, 255));
    // The slot shows the picture, on page 2 again with its first slot selected.
    EXPECT_TRUE(goods.AllGoods[13].loaded);
    EXPECT_EQ(w.iPic1[1].picture().image().convertToFormat(QImage::Format_RGB32),
              stored.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(w.iPic1[1].rect(), QRectF(32, 51, 20, 10));
    EXPECT_EQ(w.tag, "2");
    EXPECT_EQ(w.LblshowPage.caption(), "2/2");
    EXPECT_EQ(w.LblNum[0].caption(), "G13");
    EXPECT_EQ(w.ImgSelected.rect().topLeft(), QPointF(27, 46));
    EXPECT_EQ(filesIn(app.path()), appBefore);
    EXPECT_EQ(filesIn(goods.ResDir), QStringList{"p13.gif"});
}

TEST_F(GoodsDownloadTest, ABadAnswerCostsOnlyItsOwnPicture) {
    const QByteArray good = gifOf(8, 8, 0x00FF00);
    // A valid picture followed by padding: only the limit refuses it.
    const QByteArray padded = good + QByteArray(6000, '\0');
    HttpServer::Response overTrue{200, "image/gif", padded};
    HttpServer::Response overNone{200, "image/gif", padded};
    overNone.contentLength = HttpServer::kNoLength;
    overNone.writes = 6;
    overNone.pauseMs = 10;
    HttpServer::Response overFalse{200, "image/gif", padded};
    overFalse.contentLength = 40000;  // more than is sent: the close cuts it short
    HttpServer::Response stall{200, "image/gif", good};
    stall.stall = true;
    HttpServer::Response redirect{302, "text/plain", "moved"};
    redirect.location = "file:///etc/hostname";
    const struct {
        const char* name;
        HttpServer::Response answer;
    } cases[] = {
        {"status 500 with a picture", {500, "image/gif", good}},
        {"status 404", {404, "text/plain", "404 Not Found"}},
        {"200 with an HTML page", {200, "text/html", "<html><body>proxy error</body></html>"}},
        {"200 over the limit, true Content-Length", overTrue},
        {"200 over the limit, no Content-Length", overNone},
        {"200 over the limit, false Content-Length", overFalse},
        {"a picture over 1024 x 1024", {200, "image/gif", gifOf(1025, 2, 0xFF0000)}},
        {"headers, then a stall past the time limit", stall},
        {"a close in mid-body", {200, "image/gif", good, 20}},
        {"a redirect to a file: address", redirect},
    };
    const QStringList appBefore = filesIn(app.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        for (int k : {1, 2}) {
            goods.AllGoods[size_t(k)].loaded = false;
            goods.AllGoods[size_t(k)].picture = {};
            QFile::remove(res(goods.AllGoods[size_t(k)].sid + ".gif"));
        }
        // A cache file put there after start-up: the bad answer must not touch it.
        {
            QFile old(res("p1.gif"));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old picture");
        }
        server->serve("/pics/p1.gif", c.answer);
        serveGif("p2", good);
        queueGoods(1);
        queueGoods(2);
        show(1);

        runQueue(c.answer.stall ? 300 : items::GoodsDownload::kTimeMostMs);

        EXPECT_EQ(requested(), (QStringList{"/pics/p1.gif", "/pics/p2.gif"}));
        EXPECT_EQ(bytesOf(res("p1.gif")), "old picture");
        EXPECT_EQ(bytesOf(res("p2.gif")), good);
        EXPECT_FALSE(goods.AllGoods[1].loaded);
        EXPECT_EQ(w.iPic1[1].pictureSource(), ui::resourceSource(786));
        EXPECT_TRUE(goods.AllGoods[2].loaded);
        EXPECT_EQ(filesIn(goods.ResDir), (QStringList{"p1.gif", "p2.gif"})) << "no temporary file";
        EXPECT_EQ(filesIn(app.path()), appBefore);
    }
}

// The lobby's folder may be shared: a link planted at a picture's name is replaced by the
// picture, and what it led to, outside the folder, keeps its bytes and its mode.
TEST_F(GoodsDownloadTest, ALinkPlantedAtAPicturesNameIsReplacedNotWrittenThrough) {
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("victim.txt");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the player's own file\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(goods.ResDir));
    ASSERT_TRUE(QFile::link(victim, res("p2.gif")));
    const QByteArray body = gifOf(6, 4, 0x00FF00);
    serveGif("p2", body);
    queueGoods(2);
    show(1);

    runQueue();

    EXPECT_EQ(requested(), QStringList{"/pics/p2.gif"});
    EXPECT_EQ(bytesOf(victim), "the player's own file\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(victim).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    const QFileInfo stored(res("p2.gif"));
    EXPECT_FALSE(stored.isSymLink());
    EXPECT_TRUE(stored.isFile());
    EXPECT_EQ(bytesOf(res("p2.gif")), body);
    EXPECT_TRUE(goods.AllGoods[2].loaded);
    EXPECT_EQ(filesIn(goods.ResDir), QStringList{"p2.gif"}) << "no temporary file";
}

// Only GIF, PNG and JPEG pictures are decoded and kept, whatever their name; any other
// format counts as a failed download.
TEST_F(GoodsDownloadTest, OnlyGifPngAndJpegPicturesAreKept) {
    for (const auto& sample : testsupport::pictureSamples(QSize(8, 6))) {
        SCOPED_TRACE(sample.format);
        // The toolkit reads each of them: a refusal is the download's own.
        ASSERT_FALSE(QImage::fromData(sample.bytes, sample.format).isNull());
        ASSERT_LE(sample.bytes.size(), dl.bodyMost);
        restart();
        goods.AllGoods[1].loaded = false;
        goods.AllGoods[1].picture = {};
        QFile::remove(res("p1.gif"));
        serveGif("p1", sample.bytes);
        queueGoods(1);
        show(1);

        runQueue();

        EXPECT_EQ(requested(), QStringList{"/pics/p1.gif"});
        EXPECT_TRUE(goods.DownQueue[1].done);
        EXPECT_EQ(goods.AllGoods[1].loaded, sample.web);
        EXPECT_EQ(bytesOf(res("p1.gif")), sample.web ? sample.bytes : QByteArray("(none)"));
        if (sample.web) {
            EXPECT_EQ(w.iPic1[1].picture().image().size(), QSize(8, 6));
        } else {
            EXPECT_EQ(w.iPic1[1].pictureSource(), ui::resourceSource(786));
        }
        EXPECT_EQ(filesIn(goods.ResDir), sample.web ? QStringList{"p1.gif"} : QStringList()) << "no temporary file";
    }
}

TEST_F(GoodsDownloadTest, OnlyPlainNamesAndWebAddressesAreFetched) {
    const QByteArray good = gifOf(4, 4, 0x123456);
    queue("../x");
    queue("a/b");
    queue("gold_1.v2");
    serveGif("gold_1.v2", good);
    server->serve("/x.gif", {200, "image/gif", good});
    server->serve("/pics/a/b.gif", {200, "image/gif", good});

    runQueue();

    EXPECT_EQ(requested(), QStringList{"/pics/gold_1.v2.gif"});
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(goods.DownQueue[size_t(p)].done) << p;
    EXPECT_EQ(filesIn(goods.ResDir), QStringList{"gold_1.v2.gif"});
    EXPECT_EQ(filesIn(lobby.path()), QStringList{"res"});

    // A picture address that is not http or https: its entries are done, nothing asked.
    for (const QString& base : {QStringLiteral("file://") + lobby.path() + "/", QStringLiteral("ftp://127.0.0.1/")}) {
        restart();
        goods.ResUrl = base;
        queue("p1");
        runQueue();
        EXPECT_TRUE(goods.DownQueue[1].done) << base.toStdString();
        EXPECT_TRUE(requested().isEmpty()) << base.toStdString();
        EXPECT_FALSE(QFile::exists(res("p1.gif"))) << base.toStdString();
    }
}

TEST_F(GoodsDownloadTest, LeavingDuringATransferDropsItAndTheQueue) {
    const QByteArray good = gifOf(6, 6, 0xABCDEF);
    const struct {
        const char* name;
        bool stall;  // the answer has not completed by the next tick
    } cases[] = {
        {"left while the answer is still coming", true},
        {"the answer completes after leaving, before the next tick", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        HttpServer::Response r{200, "image/gif", good};
        r.stall = c.stall;
        server->serve("/pics/p1.gif", r);
        serveGif("p2", good);
        queueGoods(1);
        queueGoods(2);

        tick();
        ASSERT_TRUE(waitUntil([&] { return requested().size() == 1; }));
        exitFlag = true;
        if (!c.stall) { ASSERT_TRUE(waitUntil([&] { return !w.Inetdownpic.StillExecuting(); })); }
        tick();
        exitFlag = false;

        EXPECT_FALSE(w.Inetdownpic.StillExecuting());
        EXPECT_FALSE(w.Timer1.enabled());
        EXPECT_EQ(goods.DownCount, 0);
        EXPECT_EQ(goods.DownQueue.size(), 1u);
        EXPECT_EQ(goods.DownloadState, 0);
        EXPECT_TRUE(filesIn(goods.ResDir).isEmpty());
        dl.resume();
        EXPECT_FALSE(w.Timer1.enabled()) << "nothing is left to fetch";
        EXPECT_EQ(requested(), QStringList{"/pics/p1.gif"});
    }
}

}  // namespace
