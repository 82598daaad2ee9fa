// The second half of the one-time table layout, run once by the start-up after the window
// is shown. Design values scale as in the first half; "px" offsets are plain pixels.

#include "common/picture_loaders.h"
#include "table/table_setup.h"

namespace table {

namespace {
using common::kGif;
const QString kNoVideo = QStringLiteral("您没有视频设备或您的视频源正在使用。");
}  // namespace

void TableSetup::LayoutDeskControls() {
    auto& f = links_.form;
    auto& t = links_.table;
    const double sx = t.ScaleX, sy = t.ScaleY;
    const bool small = sx < 1;

    f.ZhiNan.setVisible(false);

    // The countdown clock below the jing panel, whose height stays its design 107 px.
    f.Time_Img.move(f.Pelko.left() - 10 * sx, f.Pelko.height() + f.Pelko.top() + 20 * sy, 81 * sx, 38 * sy);
    f.Number.move(48 * sx + f.Time_Img.left(), 5 * sy + f.Time_Img.top(), 24 * sx, 24 * sy);
    if (small) {
        f.Time_Img.setLeft(f.Pelko.left());
        f.Number.setFontSize(12);
        f.Number.setLeft(48 * sx + f.Time_Img.left() + 2);
    }

    // Operation buttons in one row, each starting where the previous ends; the step is
    // member 0's width, which its picture gives (50 px on both layouts).
    auto& op = f.Operation;
    op[0].setTop(461 * sy);
    op[0].setLeft(358 * sx);
    for (int i = 1; i <= 5; ++i) op.load(i);
    for (int i = 0; i <= 5; ++i) {
        op[i].setWidth(50 * sx);
        op[i].setHeight(71 * sy);
        common::LoadResToControl(links_.ids.ActPicIds(3 * i), kGif, op[i]);
        if (i > 0) {
            op[i].setTop(op[0].top());
            op[i].setLeft(op[0].width() + op[i - 1].left());
        }
        op[i].setEnabled(false);
        op[i].setVisible(false);
    }

    // The tile sprites, in front of everything so far, sprite 0 frontmost.
    for (int k = 1; k <= 135; ++k) f.MJ_Image.load(k).zOrder(0);
    f.MJ_Image[0].zOrder(0);

    // The dice picture store.
    for (int k = 1; k <= 15; ++k) common::LoadResToControl(links_.ids.DicePicIds(k), kGif, f.SZ_Image.load(k));
    common::LoadResToControl(links_.ids.DicePicIds(0), kGif, f.SZ_Image[0]);

    // The system message lines, directly one above the other: the second takes the
    // height the first reports.
    auto& line0 = f.Sysmsg(0);
    auto& line1 = f.Sysmsg(1);
    if (!small) {
        line0.SetHeight(13);
        line1.SetHeight(line0.Height());
        line0.SetTop(696);
        line1.SetTop(line0.Height() + line0.Top());
        f.Lbchat.move(594, 694, 25, 33);
    } else {
        line0.SetHeight((26 * sy + 4) / 2);
        line1.SetHeight(line0.Height());
        line0.SetTop(696 * sy - 2);
        line1.SetTop(line0.Height() + line0.Top());
        f.Lbchat.move(594 * sx, 694 * sy, 25 * sx, 33 * sy);
    }
    line0.SetWidth(281 * sx);
    line0.SetLeft(312 * sx);
    line1.SetWidth(line0.Width());
    line1.SetLeft(line0.Left());
    line0.show();
    line1.show();

    f.Chat.show();
    f.Chat.Move(318 * sx, 729 * sy, 244 * sx, 18 * sy);

    f.Bird.move(936 * sx, 680 * sy, 82 * sx, 80 * sy);
    f.Bird.zOrder(0);
    f.Bird.setVisible(true);

    // The web panel waits, hidden, over the logo.
    auto& web = f.WebBrowser1();
    web.hide();
    web.Move(f.Bird.left() + 2, f.Bird.top() + 2, 82 * sx, 80 * sy);

    for (auto [tile, left] : {std::pair{&f.last_Up_Show_Image, 416.0}, {&f.last_Down_Show_Image, 544.0}}) {
        tile->move(left * sx, 264 * sy, 41 * sx, 57 * sy);
        tile->setVisible(false);
    }

    // The banner's place is in plain pixels on both layouts.
    f.huMouYiXiao.move(336, 328);
    f.huMouYiXiao.setVisible(false);

    if (!t.VideoAvailable) showVideoNotice();

    // Badges on the left edge; each product is formed on its own and then added.
    auto badge = [](platform::ui::Element& e, double left, double top) {
        e.setLeft(left);
        e.setTop(top);
        e.zOrder(0);
        e.setVisible(false);
    };
    const double smallPx = small ? 8 : 0;
    badge(f.imgBeishu, 4 * sx + 2 * sx, (small ? 562 * sy : 566 * sy) - 310 * sy + 20 * sy);
    badge(f.lblDifen, 56 * sx + 2 * sx + smallPx, (small ? 564 * sy : 567 * sy) - 310 * sy + 20 * sy);
    badge(f.Imgwealth, 2 * sx, 310 * sy);
    f.lbwealth.setLeft(56 * sx + 6 * sx + smallPx);
    f.lbwealth.setFontSize(18);
    badge(f.lbwealth, f.lbwealth.left(), 310 * sy);
    const double diceTop = small ? 536 * sy - 310 * sy - 4 : 540 * sy - 310 * sy;
    badge(f.imgsezi[0], 18 * sx, diceTop);
    badge(f.imgsezi[1], 48 * sx + 2 * sx + (small ? 3 : 0), diceTop);
    f.lblDifen.setFontSize(18);

    const double noticeTop[3] = {280, 312, 344};
    for (int k = 0; k < 3; ++k) {
        f.lbfont[k].setVisible(false);
        f.lbfont[k].setTop(noticeTop[k] * sy);
    }
    for (int k = 0; k < 3; ++k) f.lbfont[k].setLeft(424 * sx - (small ? 10 : 0));

    links_.shared.proto.TableOrder.fill(0);
    links_.play.bindInput();
}

// The notice goes into the two-line area as every system line does, uncut; it is not
// copied to the chat history.
void TableSetup::showVideoNotice() { links_.form.addSysmsgLine(kNoVideo, false); }

}  // namespace table
