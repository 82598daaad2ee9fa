// A match's ranking: its frames stored in the record, one page of ten places drawn onto
// the ranking panel, and the own place's summary labels.

#include <QFontMetrics>
#include <QPainter>

#include "common/utils.h"
#include "common/palette.h"
#include "state/checked.h"
#include "tournament/frame_read.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {
namespace ui = platform::ui;

constexpr int kFirstByte = 24;
constexpr int kCountByte = 26;
constexpr int kRowsByte = 28;
constexpr int kRowSize = 36;
constexpr int kNameSize = 32;
// Six rows fill the payload.
constexpr int kMaxRows = 6;
using frame_read::kMaxPlace;
constexpr int kPageRows = 10;

using common::kSong;

// A ranking name: the GBK text of first..last up to its first zero byte. A lead byte in
// the last byte has its trail outside the field, so it is dropped: the name never takes
// a byte of the score after it.
QString rankingName(const state::WireFrame& msg, int first, int last) {
    int end = first;
    while (end <= last) {
        const uint8_t b = state::frameByte(msg, end);
        if (b == 0) break;
        if (b < 0x80) {
            ++end;
        } else if (end == last) {
            break;
        } else {
            end += 2;
        }
    }
    return common::FrameGbkText(msg, first, end);
}

// Pages of ten places for a ranking whose last place is u.
int pageCountOf(int u) {
    return u / kPageRows + (u % kPageRows != 0 ? 1 : 0);
}

// The ranking's face at a size: the Song face without smoothing, so every stroke is in
// its row's colour.
QFont sortFont(double points) {
    QFont font = ui::makeFont(kSong, points, false);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void drawPlain(QPainter& p, double x, double y, const QString& text) {
    const QFontMetricsF m(p.font());
    p.drawText(QPointF(x, y + m.ascent()), text);
}
}  // namespace

MatchRecord* Tournament::sortedRecord() {
    const double id = common::Val(links_.form.ListSort.tag);
    if (id <= 0) return nullptr;
    const size_t last = std::min<size_t>(static_cast<size_t>(std::max<int16_t>(CurMatchNum, 0)), CurMatch.size() - 1);
    for (size_t i = 1; i <= last; ++i)
        if (CurMatch[i].CId == id) return &CurMatch[i];
    return nullptr;
}

void Tournament::showSortPage(const MatchRecord& record, int16_t first) {
    auto& f = links_.form;
    QString curPage, pageCount, pageText;
    auto& up = f.ImgUppage[1];
    auto& down = f.ImgDownpage[1];
    auto& page = f.LblShowPage[1];
    if (DrawMatchSort(f.Pic_sortDetail, record.SortList, curPage, pageCount, pageText, first)) {
        for (ui::Image* b : {&up, &down}) {
            b->setVisible(true);
            b->setEnabled(true);
        }
        page.setVisible(true);
        up.zOrder(0);
        down.zOrder(0);
        f.LblSortInfo[0].tag = curPage;
        page.tag = pageCount;
        page.setCaption(pageText);
    } else {
        for (ui::Image* b : {&up, &down}) {
            b->setVisible(false);
            b->setEnabled(false);
        }
        page.setVisible(false);
    }
}

void Tournament::CmdMatchRanking(const state::WireFrame& msg) {
    if (!MatchCfgDownloading && !MatchCfgOk) return;
    const auto k = currentInstanceOf(msg);
    if (!k) return;
    const int first = frame_read::u16(msg, kFirstByte);
    const int count = std::min<int>(frame_read::u16(msg, kCountByte), kMaxRows);
    if (count > 0 && first + count - 1 > kMaxPlace) return;
    auto& f = links_.form;
    MatchRecord& r = CurMatch[*k];
    f.ListSort.tag = QString::number(r.CId);
    if (count == 0) return;

    // The list ends with this frame's last place: a frame for low places starts a new
    // ranking, later frames grow it again.
    r.SortList.resize(static_cast<size_t>(first + count));
    const QString& own = links_.shared.Detail[0].username;
    for (int row = 0; row < count; ++row) {
        const int at = kRowsByte + row * kRowSize;
        auto& place = r.SortList[static_cast<size_t>(first + row)];
        place.RoomKey = rankingName(msg, at, at + kNameSize - 1);
        place.RoomChipVal = frame_read::s32(msg, at + kNameSize);
        if (place.RoomKey == own) {
            r.MyPlace = static_cast<int16_t>(first + row);
            r.MyScore = place.RoomChipVal;
        }
    }

    if (!f.Pic_sortDetail.isHidden()) {
        if (first <= kPageRows) {
            showSortPage(r, 1);
        } else {
            // Later places only change the page count; the page on screen stays.
            const QString pages = QString::number(pageCountOf(static_cast<int>(r.SortList.size()) - 1));
            auto& page = f.LblShowPage[1];
            page.tag = pages;
            page.setCaption(f.LblSortInfo[0].tag + QLatin1Char('/') + pages);
        }
        RefreshSortInfo(r);
    }
    revealSortButton();
}

bool Tournament::DrawMatchSort(platform::ui::Surface& pic, const std::vector<state::RoomChipRec>& rows,
                               QString& curPage, QString& pageCount, QString& pageText, int16_t& first) {
    QImage& canvas = pic.canvas(pic.picture().image().size());
    canvas.fill(Qt::transparent);
    const int u = static_cast<int>(rows.size()) - 1;
    if (u < 1) {
        pic.update();
        return false;
    }
    const int pages = pageCountOf(u);
    pageCount = QString::number(pages);
    // A first beyond the list, or one that starts no page, shows the last page.
    if (first >= u || first < 1 || (first - 1) % kPageRows != 0)
        first = static_cast<int16_t>((pages - 1) * kPageRows + 1);
    curPage = QString::number((first - 1) / kPageRows + 1);
    pageText = curPage + QLatin1Char('/') + pageCount;
    const bool more = pages > 1;

    const double x0 = SortLeft;
    const double x1 = SortLeft + SortColW[0];
    const double x2 = SortLeft + SortColW[0] + SortColW[1];
    QPainter p(&canvas);
    p.setFont(sortFont(12));
    double h = QFontMetricsF(p.font()).height();
    p.setPen(ui::fromBgr(SortHeadColor));
    const double headY = (SortRowH - h) / 2 + SortTop;
    drawPlain(p, x0, headY, QStringLiteral("名次"));
    drawPlain(p, x1, headY, QStringLiteral("昵称"));
    drawPlain(p, x2, headY, QStringLiteral("积分"));

    p.setFont(sortFont(11));
    h = QFontMetricsF(p.font()).height();
    const auto& colours = links_.table.SortColors;
    for (int i = 0; i < kPageRows; ++i) {
        const int r = first + i;
        const double y = (i + 1) * SortRowH + SortTop + (SortRowH - h) / 2 + 3;
        p.setPen(ui::fromBgr(colours[static_cast<size_t>(std::min(r, 4) - 1)]));
        const auto& row = rows[static_cast<size_t>(r)];
        drawPlain(p, x0, y, QString::number(r));
        drawPlain(p, x1, y, row.RoomKey);
        drawPlain(p, x2, y, QString::number(row.RoomChipVal));
        if (r >= u) break;
    }
    p.end();
    pic.update();
    return more;
}

QString Tournament::sortGapText(const MatchRecord& record) {
    if (record.SortList.size() < 2 || record.MyPlace == 1) return QStringLiteral("0");
    return QString::number(static_cast<int64_t>(std::llround(record.SortList[1].RoomChipVal - record.MyScore)));
}

void Tournament::RefreshSortInfo(const MatchRecord& record) {
    auto& info = links_.form.LblSortInfo;
    info[0].setCaption(record.MyPlace == 0 ? QStringLiteral("无排名")
                                           : QStringLiteral("%1/%2").arg(record.MyPlace).arg(record.SignNum));
    info[1].setCaption(QString::number(static_cast<int64_t>(std::llround(record.MyScore))));
    info[2].setCaption(sortGapText(record));
    for (int i = 0; i <= 2; ++i) info[i].setVisible(true);
}

}  // namespace tournament
