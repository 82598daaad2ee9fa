/*
 * Reads the goods catalogue XML into AllGoods and QualityTable, and queues a download for each
 * goods whose picture is not in the cache folder. NextDownload then hands out those queue entries
 * one at a time. InitGoodsPath must run first: it sets ItemInfoPath and ResDir, which GetAllGoods
 * reads, and it empties the queue, which GetAllGoods only appends to. Every table keeps an empty
 * entry 0, so positions count from 1, matching the file's q1 and i1 elements. A missing required
 * part ends the read with Fault and a faultText, while an entry whose numbers are unusable is only
 * left empty.
 */
#include "items/goods_catalogue.h"

#include "common/numbers.h"
#include "common/picture_cache.h"
#include "common/xml_sections.h"
#include "state/checked.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <limits>
#include <optional>

namespace items {

namespace {

// The catalogue's second level: download, quality and item.
struct CatalogueDoc {
    common::XmlSection download, quality, item;
};

// A false result here is treated as no catalogue at all.
bool parseCatalogue(const QByteArray& data, CatalogueDoc& doc) {
    return common::readXmlSections(data, {{u"download", &doc.download}, {u"quality", &doc.quality}, {u"item", &doc.item}});
}

using common::leadingNumber;

// An integer written plainly: optional blanks, an optional sign, digits, optional blanks.
std::optional<int64_t> plainInteger(QStringView text, int64_t lo, int64_t hi) {
    // Unlike leadingNumber, trailing text is refused. " +12 " gives 12, while "12a", a lone sign
    // or an empty string give nothing.
    const QStringView t = text.trimmed();
    qsizetype i = (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    for (qsizetype j = i; j < t.size(); ++j)
        if (t[j].unicode() < '0' || t[j].unicode() > '9') return std::nullopt;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < lo || v > hi) return std::nullopt;
    return v;
}

constexpr int64_t kMin16 = std::numeric_limits<int16_t>::min();
using state::kMax16;
using state::kMin32;
using state::kMax32;

// Removes leading and trailing blanks (spaces) only.
QString trimBlanks(const QString& s) {
    // Only the space character is trimmed; tabs and line breaks stay.
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ') ++a;
    while (b > a && s[b - 1] == u' ') --b;
    return s.mid(a, b - a);
}

}  // namespace

// Each table starts with its single empty entry 0. With no readPicture given, pictures are read
// from disk by readPictureFile.
GoodsCatalogue::GoodsCatalogue(GoodsCatalogueLinks links)
    : AppPath(std::move(links.appPath)),
      AllGoods(1),
      QualityTable(1),
      MyGoods(1),
      DownQueue(1),
      emptyMatchList_(std::move(links.emptyMatchList)),
      readPicture_(links.readPicture ? std::move(links.readPicture)
                                     : &GoodsCatalogue::readPictureFile) {}

bool GoodsCatalogue::isPlainPictureName(const QString& sid) {
    // Slashes, backslashes and colons fall outside the allowed set, and ".." is refused, so ResDir
    // + sid cannot name a file outside the cache folder.
    if (sid.isEmpty() || sid.size() > 64 || sid.contains(QStringLiteral(".."))) return false;
    for (QChar c : sid) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                        (u >= '0' && u <= '9') || u == '_' || u == '.' || u == '-';
        if (!ok) return false;
    }
    return true;
}

QImage GoodsCatalogue::readPictureFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The server may deliver a GIF, PNG or JPEG picture under a ".gif" name: the content
    // decides, and no other format is decoded.
    return common::ReadWebPicture(file);
}

bool GoodsCatalogue::InitGoodsPath(const QString& lobbyBase, int siteNo) {
    SiteNo = siteNo;
    LobbyBase = lobbyBase;
    ResDir = lobbyBase + QStringLiteral("/res/");
    ItemInfoPath = lobbyBase + QStringLiteral("/site") + QString::number(siteNo) +
                   QStringLiteral("/iteminfo.xml");
    // A new path drops any running or queued download, so the queued entries of an earlier
    // catalogue are never fetched.
    CurDownload = {};
    DownQueue.assign(1, {});
    DownCount = 0;
    DownloadState = 0;
    DownloadStored = false;
    // QDir::mkdir creates only the last level, so a missing lobby folder makes this step fail.
    if (QFileInfo(ResDir).isDir() || QDir().mkdir(ResDir)) return true;
    faultText_ = QStringLiteral("cannot create the picture cache folder %1").arg(ResDir);
    return false;
}

bool GoodsCatalogue::loadCachedPicture(GoodsInfo& goods) const {
    // With no sid nothing is read. The caller then queues the goods with an empty name, which
    // NextDownload skips.
    if (goods.sid.isEmpty()) return false;
    const QString path = ResDir + goods.sid + goods.ext;
    QImage image = readPicture_(path);
    if (image.isNull()) return false;
    goods.picture =
        platform::ui::Picture(std::move(image), {}, platform::ui::fileSource(AppPath, path));
    goods.loaded = true;
    return true;
}

GoodsLoad GoodsCatalogue::GetAllGoods() {
    faultText_.clear();
    auto fault = [this](const QString& what) {
        faultText_ = ItemInfoPath + QStringLiteral(": ") + what;
        return GoodsLoad::Fault;
    };

    // The old catalogue and the match list are cleared before the file is even checked, so
    // NoCatalogue always leaves the catalogue empty.
    AllGoodsNum = 0;
    AllGoods.assign(1, {});
    if (emptyMatchList_) emptyMatchList_();
    ResUrl.clear();

    if (!QFileInfo(ItemInfoPath).isFile()) return GoodsLoad::NoCatalogue;
    QFile file(ItemInfoPath);
    if (!file.open(QIODevice::ReadOnly)) return GoodsLoad::NoCatalogue;
    CatalogueDoc doc;
    if (!parseCatalogue(file.readAll(), doc)) return GoodsLoad::NoCatalogue;

    // A missing download element, or a res made only of blanks, gives NoCatalogue. A download
    // element without res is a Fault.
    if (doc.download.present) {
        if (!doc.download.attrs.hasAttribute(QStringLiteral("res")))
            return fault(QStringLiteral("download has no res"));
        ResUrl = trimBlanks(doc.download.attrs.value(QStringLiteral("res")).toString());
    }
    if (ResUrl.isEmpty()) return GoodsLoad::NoCatalogue;

    // The number of entries an element announces: required, and within 0..32767.
    auto entryCount = [](const QXmlStreamAttributes& attrs) -> std::optional<int64_t> {
        if (!attrs.hasAttribute(QStringLiteral("n"))) return std::nullopt;
        return leadingNumber(attrs.value(QStringLiteral("n")), 0, kMax16);
    };

    if (doc.quality.present) {
        const auto q = entryCount(doc.quality.attrs);
        if (!q) return fault(QStringLiteral("quality has no usable n"));
        // The table is sized n + 1 so that q1..qn land at their own index; a missing qk keeps an
        // empty entry.
        QualityTable.assign(size_t(*q) + 1, {});
        for (int k = 1; k <= *q; ++k) {
            const auto it =
                doc.quality.children.constFind(QStringLiteral("q") + QString::number(k));
            if (it == doc.quality.children.constEnd()) continue;
            const QXmlStreamAttributes& a = *it;
            // A present qk must carry all three attributes or the whole read faults. By contrast,
            // an id or color that does not parse only leaves the entry empty.
            if (!a.hasAttribute(QStringLiteral("id")) || !a.hasAttribute(QStringLiteral("color")) ||
                !a.hasAttribute(QStringLiteral("des")))
                return fault(QStringLiteral("q%1 lacks an attribute").arg(k));
            const auto id = leadingNumber(a.value(QStringLiteral("id")), kMin32, kMax32);
            const auto color = leadingNumber(a.value(QStringLiteral("color")), kMin32, kMax32);
            if (!id || !color) continue;  // a number out of range leaves the entry empty
            QualityTable[k] = {int32_t(*id), int32_t(*color),
                               a.value(QStringLiteral("des")).toString()};
        }
    }

    // With no item element the read is Ok: the catalogue is empty and the qualities are kept.
    if (!doc.item.present) return GoodsLoad::Ok;
    const auto m = entryCount(doc.item.attrs);
    if (!m) return fault(QStringLiteral("item has no usable n"));
    AllGoodsNum = int16_t(*m);
    AllGoods.assign(size_t(*m) + 1, {});
    // The price attribute is chosen by site, so site 3 reads price3.
    const QString priceName = QStringLiteral("price") + QString::number(SiteNo);
    static const char* const kRequired[] = {"id", "na", "des", "un", "sid1", "qlt", "exchange"};
    for (int k = 1; k <= *m; ++k) {
        const auto it = doc.item.children.constFind(QStringLiteral("i") + QString::number(k));
        if (it == doc.item.children.constEnd()) continue;  // a missing goods stays empty
        const QXmlStreamAttributes& a = *it;
        // Each required attribute is checked before any number is parsed. A missing one faults the
        // read and leaves the entries before it already filled.
        for (const char* name : kRequired)
            if (!a.hasAttribute(QLatin1String(name)))
                return fault(QStringLiteral("i%1 has no %2").arg(k).arg(QLatin1String(name)));
        if (!a.hasAttribute(priceName))
            return fault(QStringLiteral("i%1 has no %2").arg(k).arg(priceName));

        const auto id = leadingNumber(a.value(QStringLiteral("id")), kMin32, kMax32);
        // Only qlt must be a plain integer; the other numbers accept a leading number.
        const auto qlt = plainInteger(a.value(QStringLiteral("qlt")), kMin16, kMax16);
        const auto exchange = leadingNumber(a.value(QStringLiteral("exchange")), kMin16, kMax16);
        const auto price = leadingNumber(a.value(priceName), kMin32, kMax32);
        if (!id || !qlt || !exchange || !price) continue;  // unusable numbers: entry stays empty

        GoodsInfo& g = AllGoods[k];
        g.id = int32_t(*id);
        g.na = a.value(QStringLiteral("na")).toString();
        g.des = a.value(QStringLiteral("des")).toString();
        g.un = a.value(QStringLiteral("un")).toString();
        // A name that could leave the cache folder is treated as no name: nothing is read
        // for it and nothing downloaded.
        const QString sid = a.value(QStringLiteral("sid1")).toString();
        g.sid = isPlainPictureName(sid) ? sid : QString();
        g.ext = QStringLiteral(".gif");
        g.qlt = int16_t(*qlt);
        g.exchange = int16_t(*exchange);
        g.price = int32_t(*price);
        // A goods missing from the cache is appended as queue entry DownCount, with the address
        // ResUrl + sid + ".gif". The queue is not emptied here, so a second read without
        // InitGoodsPath adds its entries after the first's.
        if (!loadCachedPicture(g)) {
            ++DownCount;
            DownQueue.resize(size_t(DownCount) + 1);
            DownQueue[DownCount] = {g.id, ResUrl + g.sid + g.ext, g.sid, g.ext, false};
        }
    }
    return GoodsLoad::Ok;
}

bool GoodsCatalogue::NextDownload() {
    // An empty queue returns at once and leaves CurDownload as it was.
    if (DownCount == 0) return false;
    CurDownload = {};
    DownloadState = 0;
    DownloadStored = false;
    // The first entry from position 1 that has a name and an extension and is not done wins. For
    // example, with A done at position 1 and B at position 2, B becomes current at position 2.
    for (size_t p = 1; p < DownQueue.size(); ++p) {
        const PicDownload& e = DownQueue[p];
        if (!e.name.isEmpty() && !e.ext.isEmpty() && !e.done) {
            CurDownload = {e, int16_t(p)};
            return true;
        }
    }
    // When nothing is left, DownCount drops to 0 so that later calls return at once, although the
    // entries stay in DownQueue.
    DownCount = 0;
    return false;
}

}  // namespace items
