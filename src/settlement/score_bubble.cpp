// The score-change bubble of a jing score: a plus sign and gold digits for a gain, or a
// minus sign and red digits for a loss, drawn on the hidden canvas PicShowNum and shown
// in the seat's score bubble (position view + 4), which fades in, holds and fades out.

#include <QPainter>
#include <cmath>

#include "common/picture_loaders.h"
#include "settlement/settlement.h"
#include "state/checked.h"

namespace settlement {

namespace {

constexpr int kGoldDigit = 876;
constexpr int kRedDigit = 886;
constexpr int kPlus = 896;
constexpr int kMinus = 897;
constexpr double kCell = 25;
// A gain stands 40 pixels down in a canvas at least 84 wide; a loss fills its canvas.
constexpr int kGainHeight = 65;
constexpr int kLossHeight = 25;
constexpr double kGainTop = 40;
constexpr int kGainMinWidth = 84;
// The fade every score bubble runs: peak opacity, counter step, fade-out step, hold.
constexpr int16_t kPeak = 210, kFadeIn = 8, kFadeOut = 4, kHold = 2000;

void drawPicture(QPainter& p, int id, double x, double y) {
    if (auto pic = common::LoadResPicture(id, QStringLiteral("gif")))
        p.drawImage(QRectF(x, y, kCell, kCell), pic->image());
}

}  // namespace

void Settlement::ShowScoreChange(int view, double amount) {
    if (amount == 0) return;
    if (view < 0 || view > 3) state::failIndex(view, 4);
    const int pos = view + 4;
    const QString digits = QString::number(static_cast<long long>(std::trunc(std::fabs(amount))));
    const int len = static_cast<int>(digits.size());
    const bool gain = amount > 0;

    auto& canvas = links_.form.PicShowNum;
    canvas.setPicture(platform::ui::Picture());
    for (auto* w : links_.window.bubbles().tagged(pos)) table_window::SpeechBubbles::stop(*w);

    const int width = gain ? std::max((len + 1) * 25, kGainMinWidth) : (len + 1) * 25;
    canvas.resize(width, gain ? kGainHeight : kLossHeight);
    QImage& img = canvas.canvas();
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const double x0 = gain && (len + 1) * 25 < kGainMinWidth ? (kGainMinWidth - (len + 1) * 25) / 2.0 : 0;
        const double y = gain ? kGainTop : 0;
        drawPicture(p, gain ? kPlus : kMinus, x0, y);
        double x = x0 + kCell;
        for (const QChar ch : digits) {
            drawPicture(p, (gain ? kGoldDigit : kRedDigit) + ch.digitValue(), x, y);
            x += kCell;
        }
    }
    const platform::ui::Picture drawing(img.convertToFormat(QImage::Format_RGB32));
    canvas.setPicture(drawing);

    if (links_.form.formState() == platform::ui::Form::Minimized) return;
    auto& bubbles = links_.window.bubbles();
    bubbles.ShowSeatBubble(static_cast<int16_t>(pos), drawing);
    if (auto* w = bubbles.find(pos)) {
        w->showMe(static_cast<int16_t>(pos), QString(), kPeak, kFadeIn, kFadeOut, kHold);
        w->show();
    }
}

}  // namespace settlement
