// The download of the match configuration: its end stores the body only when it has the
// announced digest, through a new temporary file of the program folder renamed over the
// old copy in one step (a link at its name is replaced, never written through), loads it,
// and shows the match list when the own list has come.

#include <QIODevice>

#include "common/md5.h"
#include "common/picture_loaders.h"
#include "common/utils.h"
#include "platform/replace_file.h"
#include "state/checked.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {
constexpr qsizetype kChunk = 10240;
constexpr int kOpenButtonPicture = 1564;
using common::kGif;
}  // namespace

void Tournament::Inet1_StateChanged(int state) {
    if (state != platform::HttpGet::StateError && state != platform::HttpGet::StateResponseCompleted) return;
    // An ending that no running download of this client waits for is dropped.
    if (!MatchCfgDownloading) return;
    if (state == platform::HttpGet::StateError) {
        // A transfer cut short, too slow or too large: the tournament goes off.
        switchOffTournament();
        return;
    }
    auto fail = [this] {
        MatchCfgOk = false;
        MatchCfgDownloading = false;
        MatchListShown = false;
    };
    // Only a whole 200 answer is taken, and nothing while the player is leaving.
    if (links_.table.ExitFlag || Inet1().ResponseCode() != 200 || !storeDownload()) return fail();
    initMatchUI();
    if (!GetAllMatch()) return fail();
    MatchCfgOk = true;
    MatchCfgLoaded = true;
    MatchCfgDownloading = false;
    // Without the own list its frame builds the rows later.
    if (MatchMineReceived) showLoadedMatches();
}

bool Tournament::storeDownload() {
    auto& http = Inet1();
    const auto write = [&http](QIODevice& out) {
        for (QByteArray chunk; !(chunk = http.GetChunk(kChunk)).isEmpty();)
            if (out.write(chunk) != chunk.size()) return false;
        return true;
    };
    // The digest of the bytes as stored; a mismatch leaves the old copy alone.
    const auto announced = [this](const QString& written) {
        const QString digest = common::Md5OfFile(written);
        return !digest.isEmpty() && digest.compare(Md5_Server, Qt::CaseInsensitive) == 0;
    };
    return platform::replaceFile(links_.appPath + u'/' + MatchFileName, write,
                                 platform::NewFileAccess::Shared, announced)
        .isEmpty();
}

void Tournament::showLoadedMatches() {
    splitMatchInfo();
    int16_t page = 1;
    if (!InitCurMatchShow(page)) {
        MatchCfgOk = false;
        MatchCfgDownloading = false;
        MatchListShown = false;
        return;
    }
    MatchListShown = true;
    auto& f = links_.form;
    f.ImgShowMatch.show();
    f.ImgShowMatch.setEnabledFlag(true);
    f.ImgShowMatch.QWidget::raise();
    f.ImgOpenMatchBtn.tag = QStringLiteral("0");
    f.ImgOpenMatchBtn.setVisible(true);
    f.ImgOpenMatchBtn.setEnabled(true);
    f.ImgOpenMatchBtn.zOrder(0);
    common::LoadResToControl(kOpenButtonPicture, kGif, f.ImgOpenMatchBtn);
    // The ranking button for a match the player takes part in while it runs; the last
    // such match is the one it shows.
    for (int i = 1; i <= CurMatchNum && size_t(i) < CurMatch.size(); ++i) {
        const MatchRecord& r = CurMatch[size_t(i)];
        if (r.StratTime.isEmpty() || r.CMstate != 1 || r.CPstate != 1) continue;
        f.ImgShowSort.show();
        f.ImgShowSort.setEnabledFlag(true);
        f.ImgShowSort.QWidget::raise();
        f.ListSort.tag = QString::number(r.CId);
    }
    ShowMatchInfo(state::nearest(common::Val(f.LblMathStart[0].tag)));
}

}  // namespace tournament
