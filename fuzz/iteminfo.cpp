// Arbitrary bytes as a site's goods catalogue. The reader must never crash, and every
// picture path it reads or queues must name a file directly inside <base>/res/.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "items/goods_catalogue.h"

namespace {

QTemporaryDir* base = nullptr;

// True when `path` is a plain file name directly inside the cache folder.
bool insideCache(const QString& path) {
    const QString res = base->path() + "/res/";
    if (!path.startsWith(res)) return false;
    const QString name = path.mid(res.size());
    return !name.isEmpty() && !name.contains('/') && name != "." && name != ".." &&
           QDir::cleanPath(path) == path;
}

void check(bool ok, const char* what, const QString& path) {
    if (ok) return;
    std::fprintf(stderr, "%s outside the cache: %s\n", what, path.toUtf8().constData());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);  // the image format plug-ins
    // A static object, so the folder goes when the fuzzer's run ends with exit().
    static QTemporaryDir dir;
    base = &dir;
    QDir(base->path()).mkpath("site1");
    QDir(base->path()).mkpath("res");
    // A picture outside the cache that a traversing name could reach.
    QFile outside(base->path() + "/outside.gif");
    outside.open(QIODevice::WriteOnly);
    static const char gif[] =
        "GIF89a\x01\x00\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02L\x01\x00;";
    outside.write(gif, sizeof gif - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        QFile f(base->path() + "/site1/iteminfo.xml");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    items::GoodsCatalogue goods{{
        .readPicture =
            [](const QString& path) {
                check(insideCache(path), "picture read", path);
                return items::GoodsCatalogue::readPictureFile(path);
            },
    }};
    if (!goods.InitGoodsPath(base->path(), 1)) std::abort();
    goods.GetAllGoods();
    for (size_t p = 1; p < goods.DownQueue.size(); ++p) {
        const items::PicDownload& e = goods.DownQueue[p];
        if (!e.name.isEmpty())
            check(insideCache(goods.ResDir + e.name + e.ext), "queued picture", e.name);
    }
    while (goods.NextDownload()) {
        const items::PicDownload& e = goods.CurDownload.entry;
        check(insideCache(goods.ResDir + e.name + e.ext), "transfer", e.name);
        goods.DownQueue[size_t(goods.CurDownload.position)].done = true;
    }
    return 0;
}
