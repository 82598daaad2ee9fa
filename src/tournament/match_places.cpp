// The own place and score during a match, and the final place with its prize.

#include "common/utils.h"
#include "tournament/frame_read.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {
constexpr int kPlaceByte = 24;
constexpr int kScoreByte = 28;
using frame_read::kMaxPlace;

// The prize of a final place: the prize text (row 1) of the first column whose place
// text, "第N名" or "第A-B名", names the place. A text of two characters or less, or with
// more than one "-", names none.
QString prizeOfOwnPlace(const PrizeGrid& prizes, int place) {
    const auto& places = prizes[0];
    for (size_t j = 0; j < places.size(); ++j) {
        const QString& text = places[j];
        if (text.size() <= 2) continue;
        const QStringList parts = text.mid(1, text.size() - 2).split(QLatin1Char('-'));
        bool match = false;
        if (parts.size() == 1) {
            match = common::Val(parts[0]) == place;
        } else if (parts.size() == 2) {
            match = common::Val(parts[0]) <= place && common::Val(parts[1]) >= place;
        }
        if (match) return j < prizes[1].size() ? prizes[1][j] : QString();
    }
    return {};
}
}  // namespace

void Tournament::CmdMatchPlace(const state::WireFrame& msg) {
    if (!MatchCfgDownloading && !MatchCfgOk) return;
    const auto k = currentInstanceOf(msg);
    if (!k) return;
    const int32_t place = frame_read::s32(msg, kPlaceByte);
    if (place > kMaxPlace) return;
    MatchRecord& r = CurMatch[*k];
    // A place of 0 (or below) keeps the stored one.
    if (place > 0) r.MyPlace = static_cast<int16_t>(place);
    r.MyScore = frame_read::s32(msg, kScoreByte);
    links_.form.ListSort.tag = QString::number(r.CId);
    revealSortButton();
    RefreshSortInfo(r);
}

void Tournament::CmdMatchFinal(const state::WireFrame& msg) {
    if (!MatchCfgDownloading && !MatchCfgOk) return;
    const auto k = currentInstanceOf(msg);
    if (!k) return;
    const int32_t place = frame_read::s32(msg, kPlaceByte);
    if (place < 0 || place > kMaxPlace) return;
    auto& f = links_.form;
    MatchRecord& r = CurMatch[*k];
    r.MyPlace = static_cast<int16_t>(place);
    r.MyScore = frame_read::s32(msg, kScoreByte);
    f.ListSort.tag = QString::number(r.CId);
    revealSortButton();
    // The refresh button retired until the panel is opened for a running match again.
    SortReqTick.reset();
    f.ImgRefresh.setVisible(false);
    f.ImgRefresh.setEnabled(false);
    RefreshSortInfo(r);

    const QString prize = prizeOfOwnPlace(r.PrizeTable, r.MyPlace);
    if (prize.count(QLatin1Char(' ')) != prize.size()) {
        AddSysMsg(QStringLiteral("恭喜您在") + r.StratTime + QStringLiteral("开始的比赛中取得第") +
                  QString::number(r.MyPlace) + QStringLiteral("名!"));
        AddSysMsg(QStringLiteral("获得") + prize + QStringLiteral("!"));
    }
    // The finished match's card shows a prize line even without a prize.
    if (f.LblInfoLMatch.isLoaded(4) && f.LblInfoLMatch[4].caption().isEmpty())
        f.LblInfoLMatch[4].setCaption(QStringLiteral("无"));
}

}  // namespace tournament
