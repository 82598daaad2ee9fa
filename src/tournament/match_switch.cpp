// The tournament switch-off, the ranking button's reveal and the binding of the
// tournament controls' events.

#include "tournament/time_text.h"
#include "tournament/tournament.h"

namespace tournament {

void Tournament::bindControls() {
    bindListHandlers();
    bindSortHandlers();
}

void Tournament::switchOffTournament() {
    MatchCfgOk = false;
    MatchListShown = false;
    MatchCfgDownloading = false;
    auto& f = links_.form;
    // Hidden first, then their own flag cleared: a hidden inode_pic takes no press.
    f.ImgShowMatch.hide();
    f.ImgShowSort.hide();
    f.ImgShowMatch.setEnabledFlag(false);
    f.ImgShowSort.setEnabledFlag(false);
    f.ImgOpenMatchBtn.setVisible(false);
    f.ImgOpenMatchBtn.setEnabled(false);
}

void Tournament::revealSortButton() {
    auto& b = links_.form.ImgShowSort;
    if (b.isVisible()) return;
    b.show();
    b.setEnabledFlag(true);
    b.QWidget::raise();
}

QString Tournament::nameCaption(const QString& matchName) {
    return QStringLiteral("   ") + table_window::MainForm::kDesignCaption + matchName;
}

void Tournament::promoteNextInstance(MatchRecord& r) {
    r.StratTime = r.NextTime;
    r.StratSecs = r.NextSecs;
    r.Duration = r.NextDuration;
    r.StrDuration = r.NextStrDuration;
    setStartTime(r.NextTime, r.NextSecs, std::nullopt);
    r.NextDuration = 0;
    r.NextStrDuration.clear();
    r.CMstate = 0;
    r.CPstate = 0;
    r.StateTick.reset();
}

}  // namespace tournament
