#pragma once
// Speech bubbles: small borderless windows kept above all others, cut to the shape of
// their picture, that fade in beside a seat, stay a while, fade out and are then moved
// out of sight. Positions 4 to 7 are the score bubbles of views 0 to 3 (a picture of the
// score change); each position has at most one window, made on first use and reused.
// Every bubble window is captioned "speakbox" and tagged with its position and "speak".
//
// Also the two window helpers other windows use: SetWindowAlpha (whole-window opacity 0
// to 255) and SetTopMost (the topmost band).

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/ui.h"
#include "state/table_state.h"
#include "table_window/main_form.h"

namespace table_window {

// Sets the window's opacity for 0 <= alpha <= 255 and returns true; any other value
// changes nothing and returns false.
bool SetWindowAlpha(platform::ui::Form& window, int alpha);
// Puts the window into the topmost band (on) or takes it out; size and place unchanged.
void SetTopMost(platform::ui::Form& window, bool on);
// The window takes the picture as its own, the picture's size and the shape of every
// pixel that differs from the key colour; a key colour below 1 is read from pixel (0, 0)
// and handed back. Returns true.
bool SetRegionFromPicture(platform::ui::Form& window, const platform::ui::Picture& picture, uint32_t& keyColour);

class FrmSpeakBox : public platform::ui::Form {
  public:
    static inline const QString kCaption = QStringLiteral("speakbox");
    // The tick of the fade: close to the shortest period the system's timers give.
    static constexpr uint32_t kFadeTickMs = 16;

    FrmSpeakBox(platform::ui::Forms* forms, platform::Clock& clock, const MainForm& table,
                const state::TableState& layout);

    // The position in decimal followed by "speak".
    QString tag;
    platform::ui::Label labPhrase{this, "labPhrase"};
    // The hidden chat-bubble pictures of positions 0..3, stored with the window's design;
    // another index is the run-time error of a missing member.
    platform::ui::Image& imgSpeakBox(int i);
    platform::Timer tmrFadeIn;

    // Places the window for position `seat` (another position keeps its place), shows
    // `phrase` and starts the fade from counter 0 with the peak opacity `perc`, the
    // counter step `fadeIn`, the fade-out step `fadeOut` and the hold `showTime`.
    void showMe(int16_t seat, const QString& phrase, int16_t perc, int16_t fadeIn, int16_t fadeOut,
                int16_t showTime);
    // One step of the fade.
    void tmrFadeIn_Timer();

  private:
    const MainForm& table_;
    const state::TableState& layout_;
    std::array<std::unique_ptr<platform::ui::Image>, 4> speakBoxes_;
    int16_t counter_ = 0;
    int16_t perc_ = 0;
    int16_t fadeIn_ = 0;
    int16_t fadeOut_ = 0;
    int16_t showTime_ = 0;
};

// The bubble windows of the table window.
class SpeechBubbles {
  public:
    SpeechBubbles(platform::ui::Forms* forms, platform::Clock& clock, const MainForm& table,
                  const state::TableState& layout);
    ~SpeechBubbles();

    // Makes sure the window of position `view` exists. A score position (4 to 7) whose
    // window exists takes the new picture's size and shape; a new window is prepared
    // with the picture, shown in the topmost band and left for showMe to place.
    void ShowSeatBubble(int16_t view, const platform::ui::Picture& picture);
    // Prepares window `w` as the bubble of `position` and returns true, unless such a
    // bubble exists: then a score bubble takes the picture, and the result is false.
    bool GetSpeakBox(FrmSpeakBox& w, int16_t position, uint32_t& keyColour, const platform::ui::Picture& picture);

    // The loaded windows tagged for `position`, and the first of them (null for none).
    std::vector<FrmSpeakBox*> tagged(int position) const;
    FrmSpeakBox* find(int position) const;
    const std::vector<std::unique_ptr<FrmSpeakBox>>& all() const { return windows_; }

    // A bubble stopped: its fade off, fully transparent, hidden, in the topmost band.
    static void stop(FrmSpeakBox& w);
    // Every bubble stopped (the table window restored after a hand).
    void stopAll();
    // Every bubble hidden (the table window minimised).
    void hideAll();
    // Every bubble window unloaded.
    void unloadAll() { windows_.clear(); }

  private:
    platform::ui::Forms* forms_;
    platform::Clock& clock_;
    const MainForm& table_;
    const state::TableState& layout_;
    std::vector<std::unique_ptr<FrmSpeakBox>> windows_;
};

}  // namespace table_window
