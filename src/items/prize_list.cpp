// The lucky-draw wins: the prize-list reply read record by record, each win filed into
// the nine newest and the three big prizes, and both drawn as the rows of Pic_prizesort.

#include <QDateTime>
#include <QPainter>

#include "common/utils.h"
#include "items/items.h"
#include "platform/gbk.h"
#include "state/checked.h"

namespace items {

namespace {

constexpr uint8_t kPrizeListKind = 4;
constexpr uint8_t kListChanged = 255;
constexpr int kKindByte = 16, kChangedByte = 17, kCountByte = 18, kFirstRecord = 19;
// The payload ends here; a record reaching past it is not read.
constexpr int kLastPayloadByte = 259;
// A record's fixed part and the size of each goods entry.
constexpr int kRecordBase = 56, kGoodsEntry = 6;
constexpr int kNameField = 24;
constexpr int kPrizeNameField = 16;
constexpr int kListRows = 9, kBigSlots = 3;

// Column centres of the rows, and the row tops 20 * r + 79.
constexpr std::array<int, 6> kColumnCentres{60, 180, 310, 415, 555, 675};
constexpr int kRowH = 20, kRowTop = 60;
constexpr int kRowTextTop = kRowH + kRowTop + (kRowH - 28) / 2 + 3;

int32_t little32(const state::WireFrame& f, int at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | state::frameByte(f, at + k);
    return static_cast<int32_t>(v);
}

uint16_t little16(const state::WireFrame& f, int at) {
    return static_cast<uint16_t>(state::frameByte(f, at) | (state::frameByte(f, at + 1) << 8));
}

// The nickname field: a one-byte character that would start in its last two bytes, or a
// two-byte one in its last three, ends the name with "..."; a zero byte ends it whole.
QString nickName(const state::WireFrame& f, int from) {
    const int last = from + kNameField - 1;
    QByteArray bytes;
    for (int p = from;;) {
        const uint8_t b = state::frameByte(f, p);
        if (b == 0) return platform::gbk::decode(bytes);
        const int width = b < 128 ? 1 : 2;
        if (p >= last - width) return platform::gbk::decode(bytes) + QStringLiteral("...");
        bytes.append(static_cast<char>(b));
        if (width == 2) bytes.append(static_cast<char>(state::frameByte(f, p + 1)));
        p += width;
    }
}

// Offers a win to the big prizes: a slot holding it ends the walk; else the first slot
// holding an older win of its kind, or an empty one, takes it.
void offerBig(std::array<PrizeSortRec, 4>& big, const PrizeSortRec& rec) {
    for (int k = 1; k <= kBigSlots; ++k) {
        auto& slot = big[size_t(k)];
        if (slot.ID == rec.ID) return;
        if (slot.ID < rec.ID && (slot.BigKind == rec.BigKind || slot.ID == 0)) {
            slot = rec;
            return;
        }
    }
}

bool isBigPrize(const PrizeSortRec& rec) { return rec.BigKind != 255 && rec.ID > 0; }

}  // namespace

QString PrizeTimeText(int32_t winTime) {
    const QDateTime start(QDate(1970, 1, 1), QTime(8, 0), Qt::UTC);
    return start.addSecs(winTime).toString(QStringLiteral("MM-dd hh:mm"));
}

void Items::ParsePrizeList(const state::WireFrame& msg) {
    if (state::frameByte(msg, kKindByte) != kPrizeListKind) return;
    if (state::frameByte(msg, kChangedByte) == kListChanged) prizeNeedUpdate = true;
    const int count = state::frameByte(msg, kCountByte);
    int r = kFirstRecord;
    for (int k = 0; k < count; ++k) {
        // The goods count decides the length; a record not wholly inside ends the reply.
        if (r + kRecordBase - 2 > kLastPayloadByte) break;
        const int n = state::frameByte(msg, r + kRecordBase - 2);
        if (r + kRecordBase - 1 + kGoodsEntry * n > kLastPayloadByte) break;
        PrizeSortRec rec;
        rec.ID = little32(msg, r);
        rec.PrizeName = common::FrameGbkText(msg, r + 4, r + 4 + kPrizeNameField);
        rec.WinTime = little32(msg, r + 20);
        rec.NickName = nickName(msg, r + 24);
        rec.Smoke = static_cast<int16_t>(little16(msg, r + 48));
        rec.Gold = little32(msg, r + 50);
        rec.ItemCount = static_cast<uint8_t>(n);
        rec.ItemIds.assign(size_t(n) + 1, 0);
        rec.ItemCounts.assign(size_t(n) + 1, 0);
        for (int j = 1; j <= n; ++j) {
            const int entry = r + kRecordBase - 1 + kGoodsEntry * (j - 1);
            rec.ItemIds[size_t(j)] = little16(msg, entry);
            rec.ItemCounts[size_t(j)] = little32(msg, entry + 2);
        }
        rec.BigKind = state::frameByte(msg, r + kRecordBase - 1 + kGoodsEntry * n);
        InsertPrize(rec);
        r += kRecordBase + kGoodsEntry * n;
    }
    if (!links_.form.Pic_prizesort.isHidden()) DrawSortList();
}

void Items::InsertPrize(const PrizeSortRec& rec) {
    const PrizeSortRec* offered = nullptr;
    PrizeSortRec candidate;
    bool listed = false;
    for (int i = 1; i <= kListRows && !listed; ++i) {
        if (prizesorts[size_t(i)].ID == rec.ID) {
            listed = true;  // already listed: nothing to offer
        } else if (prizesorts[size_t(i)].ID < rec.ID) {
            for (int j = kListRows; j >= i + 1; --j) {
                if (prizesorts[size_t(j - 1)].ID <= 0) continue;
                // The record leaving the last row the list itself shows.
                if (j == kListRows - BigPrizeCount) {
                    candidate = prizesorts[size_t(j)];
                    offered = &candidate;
                }
                prizesorts[size_t(j)] = prizesorts[size_t(j - 1)];
            }
            prizesorts[size_t(i)] = rec;
            listed = true;
        }
    }
    if (!listed) offered = &rec;
    if (!offered || !isBigPrize(*offered)) return;
    offerBig(BigPrizes, *offered);
    BigPrizeCount = 0;
    for (int k = 1; k <= kBigSlots; ++k) BigPrizeCount = int16_t(BigPrizeCount + (BigPrizes[size_t(k)].ID > 0));
    if (listed) return;
    // A win older than the whole list: the last row the list shows beside the big prizes
    // is offered as well.
    const PrizeSortRec& last = prizesorts[size_t(kListRows - BigPrizeCount)];
    if (!isBigPrize(last)) return;
    // Not counted again: the next insert's count takes this prize in.
    offerBig(BigPrizes, last);
}

void Items::DrawSortList() {
    auto& pic = links_.form.Pic_prizesort;
    QImage& canvas = pic.canvas();
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setFont(platform::ui::makeFont(QStringLiteral("宋体"), 10, false));
    const QFontMetrics metrics(p.font());
    for (int r = 1; r <= kListRows; ++r) {
        if (prizesorts[size_t(r)].ID < 1) break;
        const PrizeSortRec& rec =
            r + BigPrizeCount > kListRows ? BigPrizes[size_t(r - (kListRows - BigPrizeCount))] : prizesorts[size_t(r)];
        const int top = kRowH * r + kRowTextTop;
        p.setPen(platform::ui::fromBgr(links_.table.SortColors[size_t(std::min(r - 1, 3))]));
        const std::array<QString, 6> texts{PrizeTimeText(rec.WinTime),
                                           rec.NickName,
                                           rec.PrizeName,
                                           QString::number(rec.Gold),
                                           links_.goods.GetPrizeItemsText(rec.ItemCount, rec.ItemIds, rec.ItemCounts),
                                           QString::number(rec.Smoke)};
        for (size_t c = 0; c < texts.size(); ++c) {
            const int x = kColumnCentres[c] - metrics.horizontalAdvance(texts[c]) / 2;
            p.drawText(QPoint(x, top + metrics.ascent()), texts[c]);
        }
    }
    p.end();
    pic.update();
}

}  // namespace items
