/*
 * Shows one cell of a sprite sheet at a time. LoadAnimation reads the sheet's size from the
 * resource's header and derives the frame size from it. The pixels are decoded on the first paint
 * through sheet(). The timer's ticks advance the frame index, which paintEvent wraps into the grid
 * and draws.
 */
#include "widgets/apng.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <climits>

#include "common/picture_cache.h"

#include "platform/control_tree.h"
#include "platform/runtime_error.h"

namespace widgets {

APNG::APNG(QWidget* parent, const QString& name, platform::Clock& clock, ResourceReader reader)
    : QWidget(parent),
      Timer1(clock, name + QStringLiteral(".Timer1"), platform::ui::windowNameOf(parent)),
      clock_(clock),
      reader_(std::move(reader)) {
    setObjectName(name);
    Timer1.onTick = [this] { onTimer(); };
}

std::unique_ptr<APNG> APNG::loadCopy(const QString& name) const {
    // Copies only the loaded sheet and its layout; the frame index, the timer's interval and
    // whether the timer runs start fresh in the copy.
    auto copy = std::make_unique<APNG>(parentWidget(), name, clock_, reader_);
    copy->setGeometry(geometry());
    copy->sheet_ = sheet_;
    copy->pending_ = pending_;
    copy->sheetSource_ = sheetSource_;
    copy->countX_ = countX_;
    copy->countY_ = countY_;
    copy->left_ = left_;
    copy->top_ = top_;
    copy->frameWidth_ = frameWidth_;
    copy->frameHeight_ = frameHeight_;
    copy->hide();
    return copy;
}

void APNG::describe(platform::ui::ControlProperties& out) const { out.picture = sheetSource_; }

int APNG::LoadAnimation(int ResId, int left, int top, int CountX, int CountY) {
    if (CountX < 1 || CountY < 1) return 0;
    std::optional<QByteArray> bytes;
    if (reader_) bytes = reader_(ResId, QStringLiteral("GIF"));
    // With no reader, or no such resource, the bytes stay empty and the load raises an error
    // before any state changes.
    if (!bytes)
        throw platform::RuntimeError(
            platform::RuntimeError::ResourceNotFound,
            QStringLiteral("Resource with identifier '%1' not found").arg(ResId));
    // The header tells whether the bytes are a picture and its size; the pixels wait for
    // the first paint. A format whose header gives no size is decoded at once.
    QSize size;
    QImage decoded;
    {
        QBuffer buffer(&*bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        common::PinFormat(reader, *bytes);
        // Bytes that no reader can read return without touching the previous sheet.
        if (!reader.canRead()) return 0;
        if (reader.supportsOption(QImageIOHandler::Size)) size = reader.size();
    }
    if (!size.isValid()) {
        decoded = common::DecodeSheet(*bytes);
        size = decoded.size();
    }
    if (size.isEmpty()) return 0;
    sheet_ = decoded;
    // One of the two holds the sheet: either the decoded image or, when that is null, the encoded
    // bytes for sheet() to decode later.
    pending_ = decoded.isNull() ? *bytes : QByteArray();
    sheetSource_ = platform::ui::resourceSource(ResId);
    countX_ = CountX;
    countY_ = CountY;
    left_ = left;
    top_ = top;
    // Integer division: a 100 by 30 sheet in 3 columns and 1 row gives 33 by 30 frames, and the
    // sheet's last pixel column is never drawn.
    frameWidth_ = size.width() / countX_;
    frameHeight_ = size.height() / countY_;
    return 0;
}

const QImage& APNG::sheet() const {
    if (!pending_.isNull()) {
        sheet_ = common::DecodeSheet(pending_);
        pending_ = QByteArray();
    }
    return sheet_;
}

void APNG::Pause(int FrameIndex) {
    Timer1.setEnabled(false);
    if (FrameIndex >= 0) {
        frameIndex_ = FrameIndex;
        repaint();
    }
}

void APNG::Start(int FrameIndex, int interval) {
    if (FrameIndex >= 0) {
        frameIndex_ = FrameIndex;
        repaint();
    }
    if (interval > 0) Timer1.setInterval(static_cast<uint32_t>(interval));
    Timer1.setEnabled(true);
}

void APNG::onTimer() {
    // Reduce first so that a control never painted cannot count past the range.
    if (frames() > 0) frameIndex_ = static_cast<int>(frameIndex_ % frames());
    // At INT_MAX the index wraps to 0 instead of overflowing.
    frameIndex_ = frameIndex_ < INT_MAX ? frameIndex_ + 1 : 0;
    repaint();
}

void APNG::paintEvent(QPaintEvent*) {
    // Calling sheet() here is what makes the deferred decoding happen on the first paint.
    if (countX_ < 1 || countY_ < 1 || sheet().isNull()) return;
    frameIndex_ = static_cast<int>(frameIndex_ % frames());
    const int column = frameIndex_ % countX_;
    // Frames go in row-major order: with 4 columns, index 6 is column 2 of row 1.
    const int row = frameIndex_ / countX_;
    QPainter p(this);
    // The frame is drawn at its own size at (left_, top_), not scaled to the control.
    p.drawImage(QRect(left_, top_, frameWidth_, frameHeight_), sheet_,
                QRect(frameWidth_ * column, frameHeight_ * row, frameWidth_, frameHeight_));
}

}  // namespace widgets
