// What the table window shows of the seats and the table between players: clearing the
// seat views and the wealth badge, the ready marks and the seat-change banner.

#include "table_window/table_window.h"

namespace table_window {

// Members 1 to 3 exist once the table is laid out; before that only member 0 is cleared.
void TableWindow::clearSeatViews() {
    auto& f = links_.form;
    for (int v = 0; v < 4; ++v) {
        if (f.Tou.isLoaded(v)) f.Tou[v].clearPicture();
        for (auto* labels : {&f.Nid, &f.Cash, &f.Level, &f.lbl_score, &f.lbl_sort})
            if (labels->isLoaded(v)) (*labels)[v].setCaption({});
        if (f.img_vip.isLoaded(v)) f.img_vip[v].setVisible(false);
    }
}

void TableWindow::resetWealthBadge() {
    auto& f = links_.form;
    f.lbwealth.setCaption(QStringLiteral("0"));
    f.lbwealth.setVisible(false);
    f.Imgwealth.setVisible(false);
}

void TableWindow::hideReadyMarks() {
    for (int v = 0; v < 4; ++v)
        if (links_.form.OK.isLoaded(v)) links_.form.OK[v].setVisible(false);
}

void TableWindow::hideShuffleDisplay() {
    auto& f = links_.form;
    f.TimerShuffle.setEnabled(false);
    f.LblShuffle.setVisible(false);
    f.ImgShuffle.setVisible(false);
}

void TableWindow::showShuffleDisplay() {
    auto& f = links_.form;
    auto& t = links_.conn.table;
    for (auto* e : std::initializer_list<platform::ui::Element*>{&f.ImgShuffle, &f.LblShuffle}) {
        e->setVisible(true);
        e->zOrder(0);
    }
    f.TimerShuffle.setInterval(300);
    f.TimerShuffle.setEnabled(true);
    f.LblShuffle.setCaption(t.ShuffleText[0]);
    t.ShufflePicClear = true;
    t.ShuffleIndex = 0;
    // The page comes from the server: the panel takes only an absolute http or https
    // address, and one it refuses is neither shown nor raised.
    auto& web = f.WebBrowser2();
    if (web.Navigate(t.GameAdUrl)) {
        web.ZOrder();
        web.show();
    }
}

void TableWindow::startShuffleDisplay() {
    for (auto& c : links_.conn.shared.custom) c.seat = 0;
    showShuffleDisplay();
    links_.conn.table.ShuffleOn = false;
}

}  // namespace table_window
