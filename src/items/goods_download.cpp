#include "items/goods_download.h"

#include <QBuffer>
#include <QUrl>
#include <algorithm>

#include "common/picture_cache.h"
#include "common/utils.h"
#include "platform/http_get.h"
#include "platform/replace_file.h"
#include "state/checked.h"

namespace items {

namespace {

constexpr qsizetype kChunk = 4096;

bool plainEntry(const PicDownload& e) {
    return GoodsCatalogue::isPlainPictureName(e.name) && GoodsCatalogue::isPlainPictureName(e.ext);
}

}  // namespace

void GoodsDownload::bind(table_window::FrmGoods& w) {
    w.Timer1.onTick = [this] { Timer1_Timer(); };
    w.Inetdownpic.StateChanged = [this](int state) { Inetdownpic_StateChanged(state); };
}

void GoodsDownload::Timer1_Timer() {
    auto& g = links_.goods;
    auto& w = links_.window();
    if (links_.exitFlag) {
        // A transfer still running is dropped with the whole queue: nothing of it is kept.
        if (g.DownloadState == -1 && !g.DownloadStored) {
            w.Inetdownpic.Cancel();
            g.InitGoodsPath(g.LobbyBase, g.SiteNo);
        }
        w.Timer1.setEnabled(false);
        return;
    }
    if (g.DownloadStored) takeStored();
    if (g.DownCount > 0) {
        if (g.DownloadState == 0 && !g.DownloadStored && g.NextDownload()) start();
    } else {
        w.Timer1.setEnabled(false);
    }
}

void GoodsDownload::start() {
    auto& g = links_.goods;
    auto& http = links_.window().Inetdownpic;
    g.DownloadState = -1;
    http.Cancel();
    const PicDownload& e = g.CurDownload.entry;
    // Names that could leave the cache folder or change the address are never fetched.
    if (!plainEntry(e)) {
        finishEntry();
        return;
    }
    http.setBodyLimit(bodyMost);
    http.setTimeLimit(timeMostMs);
    const QString address = g.ResUrl + QString::fromLatin1(QUrl::toPercentEncoding(e.name + e.ext));
    // Only http and https are fetched; any other address costs its entry.
    if (!http.Execute(address)) finishEntry();
}

void GoodsDownload::Inetdownpic_StateChanged(int state) {
    if (state != platform::HttpGet::StateError && state != platform::HttpGet::StateResponseCompleted) return;
    auto& g = links_.goods;
    if (g.DownloadState != -1 || g.DownloadStored || g.CurDownload.position <= 0) return;
    auto& http = links_.window().Inetdownpic;
    if (state == platform::HttpGet::StateResponseCompleted) {
        if (links_.exitFlag) {
            // The player is leaving: the queue goes, and nothing of this answer is kept.
            http.Cancel();
            g.InitGoodsPath(g.LobbyBase, g.SiteNo);
            return;
        }
        QByteArray body;
        for (QByteArray chunk; !(chunk = http.GetChunk(kChunk)).isEmpty();) body += chunk;
        const PicDownload entry = g.CurDownload.entry;
        if (http.ResponseCode() == 200 && body.size() <= bodyMost && store(entry, body)) {
            finishEntry();
            g.DownloadState = entry.goodsId;
            g.DownloadStored = true;
            return;
        }
    }
    finishEntry();
}

bool GoodsDownload::store(const PicDownload& entry, const QByteArray& body) const {
    if (!plainEntry(entry)) return false;
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    // Only a GIF, PNG or JPEG picture within the bound is kept.
    if (common::ReadWebPicture(buffer, QSize(kSideMost, kSideMost)).isNull()) return false;
    // The lobby's folder may be shared with others: a link planted at the name is replaced,
    // never written through, and the file takes the name only when complete.
    return platform::replaceFile(links_.goods.ResDir + entry.name + entry.ext,
                                 [&body](QIODevice& out) { return out.write(body) == body.size(); })
        .isEmpty();
}

void GoodsDownload::finishEntry() {
    auto& g = links_.goods;
    if (g.CurDownload.position > 0) state::at(g.DownQueue, g.CurDownload.position).done = true;
    g.CurDownload = {};
    g.DownloadState = 0;
    g.DownloadStored = false;
    links_.window().Inetdownpic.Cancel();
}

void GoodsDownload::takeStored() {
    auto& g = links_.goods;
    const int32_t id = g.DownloadState;
    g.DownloadState = 0;
    g.DownloadStored = false;
    const size_t last = g.AllGoods.empty() ? 0 : std::min<size_t>(size_t(std::max<int16_t>(g.AllGoodsNum, 0)), g.AllGoods.size() - 1);
    for (size_t k = 1; k <= last; ++k) {
        if (g.AllGoods[k].id != id) continue;
        g.loadCachedPicture(g.AllGoods[k]);
        int16_t page = state::nearest(common::Val(links_.window().tag));
        links_.view.ShowGoodsPage(page);
        return;
    }
}

void GoodsDownload::resume() {
    const auto& q = links_.goods.DownQueue;
    const bool pending =
        links_.goods.DownCount > 0 && std::any_of(q.begin() + std::min<size_t>(1, q.size()), q.end(), [](const PicDownload& e) {
            return !e.done && !e.name.isEmpty() && !e.ext.isEmpty();
        });
    if (pending || links_.goods.DownloadStored) links_.window().Timer1.setEnabled(true);
}

}  // namespace items
