/*
 * Scrolls queued texts one at a time from the right edge to the left. Add trims, numbers and
 * stores a text in a 200-slot ring read at readPos_ and written at writePos_, and starts Timer1 if
 * it is stopped. Each tick of onTimer either takes the next line and works out its tick count, or
 * draws the line on show one step further left, or, once that line has passed, raises EndShow and
 * moves readPos_ on. Only Clear stops the timer.
 */
#include "widgets/move_word.h"
#include "common/palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/control_tree.h"

namespace widgets {

namespace {
using common::kRed;
using common::kSong;

// Blanks only, as the text is trimmed.
QString trimBlanks(const QString& s) {
    // Only U+0020 is dropped, from both ends: "  ab " gives "ab", while tabs stay.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}
}  // namespace

moveWord::moveWord(QWidget* parent, const QString& name, platform::Clock& clock)
    : ShapedControl(parent, name, kRed),
      Timer1(clock, name + QStringLiteral(".Timer1"), platform::ui::windowNameOf(parent)),
      clock_(clock) {
    setBackColor(kRed);
    clearCanvas();
    Timer1.onTick = [this] { onTimer(); };
    ReadProperties(PropertyBag{});
}

QFont moveWord::font() const {
    return crispFont(kSong, fontSize_, false);
}

void moveWord::describe(platform::ui::ControlProperties& out) const {
    ShapedControl::describe(out);
    out.text = current_.text;
    out.foreColor = current_.foreColor;
    out.font = platform::ui::DesignFont{kSong, double(fontSize_), shade_};
}

void moveWord::setFontSize(int size) {
    // 30 becomes 24. The line on show keeps the tick count measured at its start.
    fontSize_ = std::clamp(size, 8, 24);
}

void moveWord::setBackPic(const platform::ui::Picture& pic) {
    backPic_ = pic;
    if (pic.isNull()) return;
    setMaskPicture(pic.image());
    resizeNow(QSize(pic.width(), pic.height()));
}

void moveWord::PrintText(const QString& text, uint32_t fColor, uint32_t rColor) {
    const int W = width(), H = height();
    inked_ = true;
    clearCanvas();
    QImage& c = canvas();
    {
        QPainter p(&c);
        if (!backPic_.isNull()) p.drawImage(QRect(0, 0, W, H), backPic_.image());
        if (!text.isEmpty()) {
            p.setFont(font());
            const int left = W - step_ * tickCount_;
            // Left- and top-aligned, clipped to the rectangle; newlines break lines.
            auto draw = [&](QRect r, uint32_t colour) {
                if (r.width() <= 0 || r.height() <= 0) return;
                p.save();
                p.setClipRect(r);
                p.setPen(platform::ui::fromBgr(colour));
                p.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
                p.restore();
            };
            // The shadow is drawn first, one pixel right of and below the text, so the text covers
            // it.
            if (shade_) draw(QRect(QPoint(left, 2), QPoint(W - 1, H - 1)), rColor);
            draw(QRect(QPoint(left - 1, 1), QPoint(W - 1, H - 1)), fColor);
        }
    }
    // The shape is taken from the whole canvas, picture and text together, so text drawn in the
    // mask colour becomes transparent.
    setMaskPicture(c);
    update();
}

double moveWord::Add(const QString& text, uint32_t foreColor, uint32_t shadeColor, uint8_t Pri) {
    const QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty()) return 0;
    while (justFinished_) clock_.wait(1);
    // A 200th waiting line would make the ring look empty and lose the queue.
    if (waiting() >= kSlots - 1) return 0;
    adding_ = true;
    running_ += 1;
    Message m{running_, trimmed, foreColor, shadeColor};
    // The first line since made or cleared is always appended, whatever its priority.
    if (Pri == 0 || firstMessage_) {
        ring_[static_cast<size_t>(writePos_)] = m;
        writePos_ = static_cast<int16_t>((writePos_ + 1) % kSlots);
    } else if (tickCount_ != 0) {
        // The line on show works from its copy: its slot takes the new line, which the
        // read position reaches when the line on show ends.
        ring_[static_cast<size_t>(readPos_)] = m;
        readPos_ = static_cast<int16_t>((readPos_ + kSlots - 1) % kSlots);
    } else {
        // Nothing on show: the new line goes in front of the waiting ones.
        readPos_ = static_cast<int16_t>((readPos_ + kSlots - 1) % kSlots);
        ring_[static_cast<size_t>(readPos_)] = m;
    }
    adding_ = false;
    firstMessage_ = false;
    if (!Timer1.enabled()) {
        // The interval is taken only here, when the timer starts, so a later setSpeed acts only
        // after Clear and the next Add. A negative speed gives 0.
        Timer1.setInterval(static_cast<uint32_t>(std::max<int16_t>(0, speed_)));
        Timer1.setEnabled(true);
        tickCount_ = 0;
        needed_ = 0;
    }
    return m.number;
}

void moveWord::Clear() {
    Timer1.setEnabled(false);
    ring_ = {};
    readPos_ = writePos_ = 0;
    running_ = 0;
    current_ = {};
    tickCount_ = needed_ = 0;
    adding_ = justFinished_ = false;
    firstMessage_ = true;
    if (!inked_) return;
    inked_ = false;
    clearCanvas();
    setMaskPicture(backPic_.isNull() ? QImage() : backPic_.image());
    update();
}

void moveWord::onTimer() {
    while (adding_) clock_.wait(1);
    if (tickCount_ != 0) {
        // With W=200 and a measured width of 100, needed_ is 300/6+1 = 51. Frames at counts 1 to
        // 51 move the left edge from 194 to -106, and the next tick ends the line.
        if (tickCount_ > needed_ && needed_ >= 1) {
            double number = current_.number;
            if (EndShow) EndShow(number);
            readPos_ = static_cast<int16_t>((readPos_ + 1) % kSlots);
            justFinished_ = true;
            tickCount_ = 0;
            return;
        }
        PrintText(current_.text, current_.foreColor, current_.shadeColor);
        ++tickCount_;
        return;
    }
    if (readPos_ != writePos_) {
        current_ = ring_[static_cast<size_t>(readPos_)];
        justFinished_ = false;
        // The two leading blanks make the line scroll a gap further before it counts as gone.
        const double w =
            QFontMetricsF(font()).horizontalAdvance(QStringLiteral("  ") + current_.text);
        // Whole pixels rounded half to even, then whole steps.
        needed_ = static_cast<int32_t>(std::nearbyint(w + width())) / step_ + 1;
        // This first frame is drawn at count 0 with the left edge at the right border, so only one
        // pixel column of the text can show.
        PrintText(current_.text, current_.foreColor, current_.shadeColor);
        repaint();
        tickCount_ = 1;
    } else {
        // An idle tick with an empty ring also clears justFinished_, letting a waiting Add go on.
        justFinished_ = false;
    }
}

}  // namespace widgets
