#pragma once
// The marquee line: queued texts scroll one after the other from the right edge to the
// left over an optional background picture. Red (&HFF) is the transparent colour, so
// only the picture and the text are visible and take the mouse.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "platform/clock.h"
#include "platform/ui.h"
#include "widgets/property_bag.h"
#include "widgets/shaped_control.h"

namespace widgets {

class moveWord : public ShapedControl {
  public:
    static constexpr int kSlots = 200;
    static constexpr uint32_t kDefaultColor = 0xFFFF80;

    struct Message {
        double number = 0;
        QString text;
        uint32_t foreColor = kDefaultColor;
        uint32_t shadeColor = kDefaultColor;
    };

    // Its timer is named "<name>.Timer1".
    moveWord(QWidget* parent, const QString& name, platform::Clock& clock);
    QString kind() const override { return QStringLiteral("moveWord"); }
    QString pictureSource() const override { return backPic_.source(); }
    // Its text is the message scrolling now.
    void describe(platform::ui::ControlProperties& out) const override;
    void unbindEvents() override {
        ShapedControl::unbindEvents();
        EndShow = nullptr;
    }

    // Nothing is persisted: an instance reads no properties.
    void ReadProperties(const PropertyBag&) {}

    // Limited to 8..24 points; nothing is redrawn.
    void setFontSize(int size);
    int fontSize() const { return fontSize_; }
    // The timer interval in ms, taken when Add starts the timer.
    void setSpeed(int ms) { speed_ = static_cast<int16_t>(ms); }
    int speed() const { return speed_; }
    // Draws a shadow copy of the text (the font itself stays as it is).
    void setFontBold(bool on) { shade_ = on; }
    bool fontBold() const { return shade_; }
    const platform::ui::Picture& BackPic() const { return backPic_; }
    // Stores the picture; a picture becomes the shape and sizes the control. Nothing is
    // drawn.
    void setBackPic(const platform::ui::Picture& pic);

    // Draws one frame of text at the current tick count.
    void PrintText(const QString& text, uint32_t fColor, uint32_t rColor);
    // Queues a text; returns its number, or 0 when nothing was queued (blank text, or
    // the queue full with 199 waiting lines).
    double Add(const QString& text, uint32_t foreColor = kDefaultColor,
               uint32_t shadeColor = kDefaultColor, uint8_t Pri = 0);

    // Drops every queued line and the one on show, stops the scroll and clears the
    // drawing: the marquee as made (its size, font, speed and picture stay).
    void Clear();

    // Raised when a message has scrolled out, with its number.
    std::function<void(double& number)> EndShow;

    platform::Timer Timer1;

    // State, for the table window and tests.
    int32_t tickCount() const { return tickCount_; }
    const Message& current() const { return current_; }
    int waiting() const { return (writePos_ - readPos_ + kSlots) % kSlots; }
    // The k-th waiting line (0 the one on show or next), k below waiting().
    const Message& waitingAt(int k) const { return ring_[static_cast<size_t>((readPos_ + k) % kSlots)]; }

    // The surface font the text is drawn and measured in.
    QFont font() const;

  private:
    void onTimer();

    platform::Clock& clock_;
    int fontSize_ = 18;
    int16_t speed_ = 100;
    int16_t step_ = 6;
    bool shade_ = false;
    platform::ui::Picture backPic_;

    std::array<Message, kSlots> ring_;
    int16_t readPos_ = 0;
    int16_t writePos_ = 0;
    double running_ = 0;
    Message current_;
    int32_t tickCount_ = 0;
    int32_t needed_ = 0;
    bool adding_ = false;
    bool justFinished_ = false;
    bool firstMessage_ = true;
    bool inked_ = false;  // drawn on since made or cleared
};

}  // namespace widgets
