/*
 * Manages the speech-bubble windows of the table. Window helpers set a window's opacity, its
 * topmost band and its picture-cut shape. FrmSpeakBox places itself by position and runs a
 * timer-driven fade in, hold and fade out. SpeechBubbles owns every bubble window and finds each
 * one by its position tag. ShowSeatBubble first makes or reshapes the window for a position;
 * showMe on that window then places it and starts the fade. stop, stopAll and hideAll act on the
 * owned windows.
 */
#include "table_window/speak_box.h"

#include <cmath>

#include "common/design_pictures.h"

namespace table_window {

namespace ui = platform::ui;

namespace {

using ui::kTwipsPerPixel;

// The first placement of a chat bubble, before showMe places it: window left and top in
// twips (a negative width or height: out of sight by the window's size), and the label's
// offsets.
struct FirstPlace {
    bool leftOffTable;   // left = -(window width), else table left + left
    double left;
    bool topOffTable;    // top = -(window height) + top, else table top + top
    double top;
    int labelLeft, labelTop;
};
// Rows for views 0..3, in twips. View 0 starts out of sight to the left, at table top +
// 8550·ScaleY. View 2 starts at table left + 6150·ScaleX and 40 twips below minus its height.
constexpr FirstPlace kFirstPlaces[4] = {
    {true, 0, false, 8550, 260, 180},
    {true, 0, false, 3000, 570, 350},
    {false, 6150, true, 40, 450, 620},
    {false, 11400, true, 0, 270, 470},
};

}  // namespace

bool SetWindowAlpha(ui::Form& window, int alpha) {
    if (alpha < 0 || alpha > 255) return false;
    window.setAlpha(alpha);
    return true;
}

void SetTopMost(ui::Form& window, bool on) { window.setTopmost(on); }

bool SetRegionFromPicture(ui::Form& window, const ui::Picture& picture, uint32_t& keyColour) {
    window.setPicture(picture);
    // A null picture clears the window's picture and returns before any resize or shaping, so the
    // window keeps its size.
    if (picture.isNull()) return true;
    window.resize(picture.width(), picture.height());
    // The key is turned into BGR, so a caller passing 0 gets the top-left pixel's colour back in
    // keyColour.
    if (keyColour < 1) keyColour = ui::toBgr(QColor::fromRgb(picture.image().pixel(0, 0)));
    window.setShapeFromMask(picture.image(), keyColour);
    return true;
}

// ---------------------------------------------------------------- FrmSpeakBox

FrmSpeakBox::FrmSpeakBox(ui::Forms* forms, platform::Clock& clock, const MainForm& table,
                         const state::TableState& layout)
    : Form(forms, QStringLiteral("frmSpeakBox"), kCaption),
      tmrFadeIn(clock, QStringLiteral("tmrFadeIn"), QStringLiteral("frmSpeakBox"), kFadeTickMs, false),
      table_(table),
      layout_(layout) {
    setShowInTaskbar(false);
    labPhrase.setFontName(QStringLiteral("宋体"));
    labPhrase.setFontSize(10.5);
    labPhrase.setWordWrap(true);
    labPhrase.setBackTransparent(true);
    labPhrase.move(0, 0, 140, 50);
    for (size_t i = 0; i < speakBoxes_.size(); ++i) {
        speakBoxes_[i] = std::make_unique<ui::Image>(this, ui::indexedName(QStringLiteral("imgSpeakBox"), static_cast<int>(i)));
        // The images stay hidden; they only hold the chat pictures that ShowSeatBubble reads for
        // positions 0..3.
        speakBoxes_[i]->setPicture(common::LoadDesignPicture(QStringLiteral("frmSpeakBox"), QStringLiteral("imgSpeakBox%1").arg(i)));
        speakBoxes_[i]->setVisible(false);
    }
    tmrFadeIn.onTick = [this] { tmrFadeIn_Timer(); };
}

ui::Image& FrmSpeakBox::imgSpeakBox(int i) {
    if (i < 0 || i >= static_cast<int>(speakBoxes_.size())) ui::failMissingMember(QStringLiteral("imgSpeakBox"), i);
    return *speakBoxes_[static_cast<size_t>(i)];
}

void FrmSpeakBox::showMe(int16_t seat, const QString& phrase, int16_t perc, int16_t fadeIn, int16_t fadeOut,
                         int16_t showTime) {
    const double sx = layout_.ScaleX, sy = layout_.ScaleY;
    const double left = table_.leftTw(), top = table_.topTw(), width = table_.widthTw();
    const double desk = table_.Pic1.width() * kTwipsPerPixel;
    const double w = widthTw();
    struct Place {
        double left, top;
    };
    // Offsets in twips from the table window. Positions 0..3 are seat offsets scaled by ScaleX and
    // ScaleY. Position 4 is centred across the table width, 6 across the desk picture Pic1, and 7
    // sits 2625·ScaleX in from the right edge; all three use this window's width w.
    const Place places[8] = {
        {left + 1500 * sx, top + 7950 * sy},
        {left + 1050 * sx, top + 3000 * sy},
        {left + 6150 * sx, top + 1050 * sy},
        {left + 11400 * sx, top + 3000 * sy},
        {left + (width - w) / 2, top + 7360 * sy},
        {left + 2925 * sx, top + 5550 * sy},
        {left + (desk - w) / 2, top + 2970 * sy},
        {left + width - w - 2625 * sx, top + 5550 * sy},
    };
    // Any other seat keeps the window where it is.
    if (seat >= 0 && seat <= 7) {
        const Place& p = places[seat];
        moveTw(static_cast<int>(std::lround(p.left)), static_cast<int>(std::lround(p.top)));
    }
    perc_ = perc;
    fadeIn_ = fadeIn;
    fadeOut_ = fadeOut;
    showTime_ = showTime;
    labPhrase.setCaption(phrase);
    tmrFadeIn.setEnabled(true);
    counter_ = 0;
}

void FrmSpeakBox::tmrFadeIn_Timer() {
    // Example with perc 200, fadeIn 10, fadeOut 10 and showTime 100: the alpha rises 10, 20 ...
    // 190. Counters 200 to 300 change nothing, which is the hold. From counter 310 on, each tick
    // lowers perc by 10 and sets it as the alpha, because the counter keeps rising past perc +
    // showTime.
    counter_ = static_cast<int16_t>(counter_ + fadeIn_);
    if (counter_ < perc_) SetWindowAlpha(*this, counter_);
    if (counter_ > perc_ + showTime_) {
        perc_ = static_cast<int16_t>(perc_ - fadeOut_);
        // If perc falls below 0, SetWindowAlpha refuses it and the last opacity stays until the
        // check below stops the timer.
        SetWindowAlpha(*this, perc_);
        if (perc_ <= 1) {
            tmrFadeIn.setEnabled(false);
            labPhrase.setCaption({});
            // When the fade ends, the window moves two of its widths to the left of x 0 and keeps
            // its current top.
            moveTw(-2 * widthTw(), topTw());
        }
    }
}

// ---------------------------------------------------------------- SpeechBubbles

SpeechBubbles::SpeechBubbles(ui::Forms* forms, platform::Clock& clock, const MainForm& table,
                             const state::TableState& layout)
    : forms_(forms), clock_(clock), table_(table), layout_(layout) {}

SpeechBubbles::~SpeechBubbles() = default;

std::vector<FrmSpeakBox*> SpeechBubbles::tagged(int position) const {
    // Tags are compared as whole strings, so "1speak" never matches "11speak".
    const QString tag = QString::number(position) + QStringLiteral("speak");
    std::vector<FrmSpeakBox*> found;
    for (const auto& w : windows_)
        if (w->tag == tag) found.push_back(w.get());
    return found;
}

FrmSpeakBox* SpeechBubbles::find(int position) const {
    const auto found = tagged(position);
    return found.empty() ? nullptr : found.front();
}

bool SpeechBubbles::GetSpeakBox(FrmSpeakBox& w, int16_t position, uint32_t& keyColour,
                                const ui::Picture& picture) {
    if (FrmSpeakBox* existing = find(position)) {
        // An existing bubble at positions 0..3 keeps its chat picture; only score positions take
        // the new one. The window w is left untouched.
        if (position > 3) SetRegionFromPicture(*existing, picture, keyColour);
        return false;
    }
    w.tag = QString::number(position) + QStringLiteral("speak");
    w.hide();
    SetRegionFromPicture(w, picture, keyColour);
    return true;
}

void SpeechBubbles::ShowSeatBubble(int16_t view, const ui::Picture& picture) {
    // A fresh zero key makes SetRegionFromPicture read the key colour from each picture's top-left
    // pixel.
    uint32_t key = 0;
    if (FrmSpeakBox* existing = find(view)) {
        GetSpeakBox(*existing, view, key, picture);
        return;
    }
    auto w = std::make_unique<FrmSpeakBox>(forms_, clock_, table_, layout_);
    // Chat positions take their own stored pictures.
    const ui::Picture own = view >= 0 && view <= 3 ? w->imgSpeakBox(view).picture() : picture;
    GetSpeakBox(*w, view, key, own);
    w->labPhrase.setCaption(QStringLiteral("  "));
    if (view >= 0 && view <= 3) {
        const FirstPlace& p = kFirstPlaces[view];
        const int left = p.leftOffTable ? -w->widthTw() : table_.leftTw() + static_cast<int>(std::lround(p.left * layout_.ScaleX));
        // A top marked as off the table adds p.top unscaled to minus the window height. Otherwise
        // the offset is scaled by ScaleY and added to the table top.
        const int top = p.topOffTable ? -w->heightTw() + static_cast<int>(p.top) : table_.topTw() + static_cast<int>(std::lround(p.top * layout_.ScaleY));
        w->moveTw(left, top);
        // Label offsets are stored in twips and converted to pixels for the move.
        w->labPhrase.move(p.labelLeft / double(kTwipsPerPixel), p.labelTop / double(kTwipsPerPixel));
    }
    SetTopMost(*w, true);
    w->show();
    // windows_ takes ownership of the window, and unloadAll destroys every one.
    windows_.push_back(std::move(w));
}

void SpeechBubbles::stop(FrmSpeakBox& w) {
    w.tmrFadeIn.setEnabled(false);
    // Opacity is set to 0 before hiding, so the window stays invisible when shown again until
    // showMe's fade raises it.
    SetWindowAlpha(w, 0);
    w.hide();
    SetTopMost(w, true);
}

void SpeechBubbles::stopAll() {
    for (auto& w : windows_) stop(*w);
}

void SpeechBubbles::hideAll() {
    for (auto& w : windows_) w->hide();
}

}  // namespace table_window
