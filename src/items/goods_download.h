#pragma once
// The goods picture download: the goods window's 50 ms timer takes the pictures queued by
// the catalogue one at a time, fetches each from the operator's picture server, keeps it
// in the cache folder when it is a GIF, PNG or JPEG picture within the limits, puts it into the catalogue
// and redraws the window's page. A bad answer costs only its own picture.

#include <QByteArray>
#include <cstdint>
#include <functional>

#include "items/goods_catalogue.h"
#include "items/goods_window.h"
#include "table_window/frm_goods.h"

namespace items {

struct GoodsDownloadLinks {
    GoodsCatalogue& goods;
    // The goods window, which owns the timer and the transfer.
    std::function<table_window::FrmGoods&()> window;
    // Redraws the window's page when a picture has arrived.
    GoodsWindow& view;
    // Set while the player leaves the table; the login verdict clears it.
    const bool& exitFlag;
};

class GoodsDownload {
  public:
    // What one goods picture may be: its body in bytes, the time its answer may take, and
    // its width and height once decoded.
    static constexpr qint64 kBodyMost = 1 << 20;
    static constexpr int kTimeMostMs = 30000;
    static constexpr int kSideMost = 1024;

    explicit GoodsDownload(GoodsDownloadLinks links) : links_(std::move(links)) {}

    // Routes the window's timer and transfer events here.
    void bind(table_window::FrmGoods& w);

    // Each 50 ms tick: stops while the player leaves (cancelling a running transfer and
    // emptying the queue), puts a stored picture into the catalogue and redraws the page,
    // and starts the next queued picture when none is running.
    void Timer1_Timer();
    // The transfer's state: a completed answer is checked and stored, an error costs its
    // entry; either way the next entry starts at the next tick.
    void Inetdownpic_StateChanged(int state);
    // After a new login: the timer on again while pictures are still to be fetched.
    void resume();

    // The limits of a transfer; tests lower them.
    qint64 bodyMost = kBodyMost;
    int timeMostMs = kTimeMostMs;

  private:
    void start();
    // Keeps a checked body as the picture's cache file; false when it may not be kept.
    bool store(const PicDownload& entry, const QByteArray& body) const;
    // The running entry ends: marked done, nothing running, the transfer stopped.
    void finishEntry();
    // The picture just stored goes into its catalogue entry, and the page is redrawn.
    void takeStored();
    GoodsDownloadLinks links_;
};

}  // namespace items
