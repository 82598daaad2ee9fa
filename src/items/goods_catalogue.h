#pragma once
// The goods catalogue and its picture cache. At start-up the catalogue is read from
// <LobbyBase>/site<SiteNo>/iteminfo.xml; each goods picture is taken from the cache folder
// <LobbyBase>/res/ when it is there, and put on the download queue otherwise. The goods
// window works the queue off one entry at a time; the player's owned goods live here too.

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui.h"

namespace items {

// One goods of the catalogue. Entry 0 of `AllGoods` is always this empty record.
struct GoodsInfo {
    int32_t id = 0;
    QString na;         // name
    QString des;        // description
    QString sid;        // picture file name without extension; empty when none may be used
    QString ext;        // picture file extension, ".gif"
    int32_t price = 0;  // the price on this site
    QString un;         // unit word written after a count
    int16_t qlt = 0;    // quality id
    int16_t exchange = 0;
    platform::ui::Picture picture;
    bool loaded = false;  // picture holds the cached picture
};

struct GoodsQuality {
    int32_t id = 0;
    int32_t color = 0;
    QString des;
};

struct OwnedGoods {
    int32_t id = 0;
    int32_t count = 0;
    int16_t index = 0;  // position in AllGoods, 0 when the id is not in the catalogue
};

struct PicDownload {
    int32_t goodsId = 0;
    QString url;
    QString name;  // the goods' sid
    QString ext;
    bool done = false;
};

// The entry being transferred, with its position in the queue; all empty when idle.
struct CurrentDownload {
    PicDownload entry;
    int16_t position = 0;
};

// Outcome of reading the catalogue.
enum class GoodsLoad {
    Ok,           // read; the catalogue may be empty
    NoCatalogue,  // no file, not well-formed, or no picture address: start-up refuses
    Fault,        // a run-time error: start-up takes its error path
};

// What the goods catalogue is built with; every part may be left out.
struct GoodsCatalogueLinks {
    // The program folder (App.Path) that the sources of cached pictures are told relative
    // to ("file:<path>").
    QString appPath{};
    // Empties the tournament module's list of matches (AllMatch), which a new catalogue
    // replaces; called only once a catalogue is read, so it may reach an object made after
    // this one.
    std::function<void()> emptyMatchList{};
    // Test seam: how a cached picture is read, so that a test or the fuzzer can watch the
    // paths read; left out, GoodsCatalogue::readPictureFile.
    std::function<QImage(const QString& path)> readPicture{};
};

class GoodsCatalogue {
  public:
    explicit GoodsCatalogue(GoodsCatalogueLinks links = {});

    // Sets the paths, creates the cache folder when absent (one level) and empties the
    // download queue. False when the cache folder cannot be created.
    bool InitGoodsPath(const QString& lobbyBase, int siteNo);

    // Reads the catalogue and queues the pictures missing from the cache.
    GoodsLoad GetAllGoods();

    // Picks the next queue entry to transfer into CurDownload; false when none is left.
    bool NextDownload();

    // Puts the cached picture of `goods` into it, when its sid names a file in the cache
    // that decodes. True when the picture was loaded.
    bool loadCachedPicture(GoodsInfo& goods) const;

    // Lookups, each a scan in index order where the first match wins. The price of the
    // goods id (entries 1..AllGoodsNum; 0 when none); the owned count of the goods id
    // (MyGoods entries 1..; 0 when none); the position of the goods id in AllGoods
    // (0..AllGoodsNum, entry 0 included; -1 when none: only a position above 0 is a goods).
    int32_t GetGoodsPrice(int32_t id) const;
    int32_t GetGoodsCount(int32_t id) const;
    int16_t FindGoodsIndex(int32_t id) const;
    // The goods of a prize: for elements 0..count of ids and counts, each goods found
    // written as its name, the count in decimal, its unit and one blank. Elements
    // missing from either list raise the run-time error.
    QString GetPrizeItemsText(uint8_t count, const std::vector<int32_t>& ids,
                              const std::vector<int32_t>& counts) const;

    // What went wrong on the last Fault, for the log.
    const QString& faultText() const { return faultText_; }

    // A picture name the cache may use: 1 to 64 of [A-Za-z0-9_.-], without "..".
    static bool isPlainPictureName(const QString& sid);

    // Decodes a cached picture file; a null image when it is absent, undecodable, or not a
    // GIF, PNG or JPEG picture.
    static QImage readPictureFile(const QString& path);

    // Paths and settings.
    QString AppPath;
    QString LobbyBase;
    QString ResDir;        // <LobbyBase>/res/
    QString ItemInfoPath;  // <LobbyBase>/site<SiteNo>/iteminfo.xml
    QString ResUrl;        // base address of the pictures, from the catalogue
    int SiteNo = 0;

    // The catalogue: entries 1..AllGoodsNum.
    int16_t AllGoodsNum = 0;
    std::vector<GoodsInfo> AllGoods;
    // Qualities: entries 1..n of the file's quality element.
    std::vector<GoodsQuality> QualityTable;
    // Owned goods, entries 1..; filled by the item messages.
    std::vector<OwnedGoods> MyGoods;

    // The download queue: entries 1..DownCount, never removed, only marked done.
    std::vector<PicDownload> DownQueue;
    int16_t DownCount = 0;
    CurrentDownload CurDownload;
    // Without DownloadStored: 0 idle, -1 a transfer runs. With it: the goods id (any
    // 32-bit value) whose picture has been stored and still has to go into the catalogue.
    int32_t DownloadState = 0;
    bool DownloadStored = false;

  private:
    std::function<void()> emptyMatchList_;
    std::function<QImage(const QString& path)> readPicture_;
    QString faultText_;
};

}  // namespace items
