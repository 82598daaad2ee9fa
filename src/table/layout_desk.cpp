// The first half of the one-time table layout, run once by the start-up while the window
// is still hidden. Design values are pixels of the 1024 x 768 table: lefts and widths are
// multiplied by ScaleX, tops and heights by ScaleY and passed on unrounded; offsets marked
// "px" are plain pixels. A position taken from another control reads it as just set.

#include "common/picture_loaders.h"
#include "table/table_setup.h"

namespace table {

namespace {
using common::kGif;
}  // namespace

TableSetup::TableSetup(TableSetupLinks links) : links_(std::move(links)) {}

void TableSetup::LayoutDesk() {
    auto& f = links_.form;
    auto& t = links_.table;
    auto& h = links_.shared.hand;
    const double sx = t.ScaleX, sy = t.ScaleY;
    const bool small = sx < 1;

    h.JingLayout = true;

    // The jing panel keeps its design size; the tiles in it are placed and sized in px.
    f.Pelko.setLeft(890 * sx);
    f.Pelko.setTop(100 * sy);
    for (auto [tile, offset] : {std::pair{&f.ZJ_image, 20.0}, {&f.FJ_image, 70.0}}) {
        tile->setWidth(30);
        tile->setHeight(46);
        tile->setLeft(f.Pelko.left() + offset);
        tile->setTop(f.Pelko.top() + 50);
        tile->zOrder(0);
        tile->setVisible(false);
    }
    f.UP_SHOW_image.setVisible(false);
    f.DOWN_SHOW_image.setVisible(false);

    links_.window.layoutPortraits();

    // VIP badges: their pictures give their size.
    const QPointF vip[4] = {{68, 730}, {50, 60}, {394, 60}, {740, 60}};
    for (int v = 0; v < 4; ++v) {
        f.img_vip[v].setTop(vip[v].y() * sy);
        f.img_vip[v].setLeft(vip[v].x() * sx);
    }
    for (int v = 0; v < 4; ++v) {
        f.img_vip[v].setVisible(false);
        f.img_vip[v].zOrder(0);
        t.SeatAniA[static_cast<size_t>(v)] = 0;
        t.SeatAniB[static_cast<size_t>(v)] = 0;
    }
    t.VipAnimOn = false;

    // Jade buttons. The task picture's load is not trapped: without it start-up fails.
    f.ImgJadeTask.setTop(450 * sy);
    f.ImgJadeTask.setLeft(3 * sx);
    f.ImgJadeTask.tag = QStringLiteral("0");
    f.ImgJadeTask.setVisible(false);
    f.ImgJadeTask.zOrder(0);
    common::LoadResToControlNoTrap(680, kGif, f.ImgJadeTask);
    f.ImgJadeExch.setTop(623 * sy);
    f.ImgJadeExch.setLeft(3 * sx);
    f.ImgJadeExch.tag = QStringLiteral("0");
    f.ImgJadeExch.setVisible(true);
    common::LoadResToControl(560, kGif, f.ImgJadeExch);

    links_.window.layoutButtonBar();

    // Seat labels of views 1 to 3; the small layout sets 8 points on all but the names
    // and the own gold, score and rank.
    for (int k = 1; k <= 3; ++k) {
        const auto arrays = {&f.Nid, &f.Cash, &f.Level, &f.lbl_score, &f.lbl_sort};
        for (auto* arr : arrays) arr->load(k);
        for (auto* arr : arrays) (*arr)[k].setVisible(true);
        if (small) {
            for (auto* l : {&f.Cash[k], &f.Level[k], &f.Level[0], &f.lbl_score[k], &f.lbl_sort[k]})
                l->setFontSize(8);
        }
    }

    for (int k = 0; k < 3; ++k) f.lbl_matchinfo[k].setCaption({});
    h.SeatsArranged = false;
    t.ViewRecordMode = false;
    LayoutSeatLabels();

    // Ready marks, which keep their picture's size.
    for (int k = 1; k <= 3; ++k) f.OK.load(k).setVisible(false);
    const QPointF ok[4] = {{490 * sx, 570 * sy},
                           {120 * sx, 280 * sy + 50 * sy},
                           {490 * sx, 145 * sy},
                           {860 * sx, 280 * sy + 50 * sy}};
    for (int v = 0; v < 4; ++v) {
        f.OK[v].setTop(ok[v].y());
        f.OK[v].setLeft(ok[v].x());
    }

    f.Img_bg.setVisible(false);

    // Koupai buttons: no picture exists under their ids, so they keep their design size
    // and the second is placed from the first's unscaled width.
    common::LoadResToControl(links_.ids.KoupaiPicIds(0), kGif, f.imgKoupai[0]);
    common::LoadResToControl(links_.ids.KoupaiPicIds(2), kGif, f.imgKoupai[1]);
    f.imgKoupai[0].setLeft(450 * sx);
    f.imgKoupai[0].setTop(500 * sy);
    f.imgKoupai[1].setLeft(f.imgKoupai[0].width() + f.imgKoupai[0].left() + 40 * sx);
    f.imgKoupai[1].setTop(f.imgKoupai[0].top());

    t.VideoAvailable = false;
    h.BoxResultPending = false;
    h.BoxPhase = 0;

    // Warehouse button.
    if (small) {
        f.Bank.setWidth(f.Bank.width() * sx);
        f.Bank.setHeight(f.Bank.height() * sy);
    }
    f.Bank.setLeft(699 * sx);
    f.Bank.setTop(658 * sy);
    f.Bank.setVisible(true);
    f.Bank.zOrder(0);

    f.lbl_matchtime.setCaption({});
    f.lbl_matchtime.setVisible(false);

    h.RoomBase = 200;
}

void TableSetup::LayoutSeatLabels() {
    auto& f = links_.form;
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;
    auto at = [&](platform::ui::Element& e, double left, double top) {
        e.setTop(top * sy);
        e.setLeft(left * sx);
    };
    const double seatLeft[4] = {181, 165, 509, 852};
    at(f.Nid[0], seatLeft[0], 700);
    at(f.Cash[0], seatLeft[0], 724);
    at(f.Level[0], seatLeft[0], 744);
    for (int v = 1; v <= 3; ++v) {
        at(f.Nid[v], seatLeft[v], 15);
        at(f.Cash[v], seatLeft[v], 40);
        at(f.Level[v], seatLeft[v], 62);
    }
    at(f.Location, 760, 668);

    // The chat-bar buttons take their pictures' size unless a load fails.
    for (auto [button, left, id] : {std::tuple{&f.imgword1, 640.0, 662}, {&f.imgword2, 668.0, 664}}) {
        button->move(left * sx, 660 * sy, 29 * sx, 27 * sy);
        button->tag = QStringLiteral("0");
        common::LoadResToControl(id, kGif, *button);
    }
    f.imgLocation.setStretch(true);
    f.imgLocation.move(632 * sx, 654 * sy, 394 * sx, 39 * sy);

    at(f.lbl_score[0], seatLeft[0], 724);
    at(f.lbl_sort[0], seatLeft[0], 744);
    for (int v = 1; v <= 3; ++v) {
        at(f.lbl_score[v], seatLeft[v], 40);
        at(f.lbl_sort[v], seatLeft[v], 64);
    }
}

}  // namespace table
