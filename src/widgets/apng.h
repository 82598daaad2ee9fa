#pragma once
// A sprite-sheet animation: a PNG of equal frames laid out in a grid, read from the
// program's image resources, shown one frame at a time on a timer and drawn with alpha
// over the control's background.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/ui.h"

namespace widgets {

// Reads the bytes of resource id of a resource type; none when the id does not exist.
using ResourceReader = std::function<std::optional<QByteArray>(int id, const QString& type)>;

class APNG : public QWidget, public platform::ui::Control {
  public:
    // Its timer is named "<name>.Timer1".
    APNG(QWidget* parent, const QString& name, platform::Clock& clock, ResourceReader reader);
    QString name() const override { return objectName(); }
    QString kind() const override { return QStringLiteral("APNG"); }
    // "res:<id>" of the sheet loaded last.
    QString pictureSource() const override { return sheetSource_; }
    void describe(platform::ui::ControlProperties& out) const override;

    // Loads the sheet of resource ResId (type "GIF", PNG bytes), drawn at (left, top) in
    // frames of width \ CountX by height \ CountY. A count below 1 changes nothing; a sheet
    // that cannot be decoded keeps the previous one; a missing resource raises
    // platform::RuntimeError. Neither draws nor moves the frame index. Returns 0.
    int LoadAnimation(int ResId, int left, int top, int CountX, int CountY);
    // Stops the timer; a FrameIndex of 0 or more is shown at once.
    void Pause(int FrameIndex = -1);
    // A FrameIndex of 0 or more is shown at once; an interval above 0 becomes the timer's;
    // then the timer runs.
    void Start(int FrameIndex = -1, int interval = 40);

    // A hidden copy named `name` beside this one: same parent, place, size and sheet (a
    // control array's loaded member).
    std::unique_ptr<APNG> loadCopy(const QString& name) const;
    // No container of windowless elements: the control is a window of its own.
    platform::ui::Surface* container() const { return nullptr; }

    platform::Timer Timer1;

    // State, for tests. Asking for the sheet decodes it.
    int frameIndex() const { return frameIndex_; }
    QSize frameSize() const { return {frameWidth_, frameHeight_}; }
    const QImage& sheet() const;
    bool sheetDecoded() const { return pending_.isNull(); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void onTimer();
    int64_t frames() const { return int64_t{countX_} * countY_; }

    platform::Clock& clock_;
    ResourceReader reader_;
    // The sheet as premultiplied 32-bit pixels, converted once: when the control is first
    // painted after a load, from the encoded bytes kept until then (shared with every
    // control that loads the same sheet).
    mutable QImage sheet_;
    mutable QByteArray pending_;
    QString sheetSource_;
    int countX_ = 0, countY_ = 0;
    int left_ = 0, top_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    int frameIndex_ = 0;
};

}  // namespace widgets
