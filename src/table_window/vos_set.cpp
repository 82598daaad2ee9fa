/*
 * A sound settings dialog with an OK button, a cancel button and a column of rows. Rows 0 to 3
 * switch music, voice, sound effects and the voice dialect, and the row at kVideoRow stays
 * disabled. Every button's picture comes from VosPicIds through facesOf and showFace, and showFace
 * records the face in the button's tag ("0" to "3") so that mouse moves can swap normal and
 * hovered pictures. A row click applies its switch at once and flips its changed flag. Cancel
 * replays the flagged toggles to undo them, OK keeps them, and both clear the flags.
 */
#include "table_window/vos_set.h"

#include <QPixmap>
#include <QShowEvent>

#include "common/design_pictures.h"

namespace table_window {

using platform::ui::Image;

namespace {

// Places in the dialog's units. Cancel sits 1.45 button widths right of OK (28 + 65 × 1.45 =
// 122.25), and row i sits at 56 + 42 × i, so row 3 is at 182.
constexpr double kLeftOk = 28;
constexpr double kButtonsTop = 280;
constexpr double kRowLeft = 125;
constexpr double kRowTop = 56;
constexpr double kRowStep = 42;
constexpr double kButtonWidth = 65;
constexpr double kButtonHeight = 30;
constexpr int kVideoRow = 4;
constexpr int kOnPicture = 6;  // 开启, shown by the disabled video row

// The dialect codes compared with seat 0's voiceDialect; row 3 sets all four seats to one of them.
const QString kMandarin = QStringLiteral("00");
const QString kLocal = QStringLiteral("27");

// The face a tag names: "0" A, "1" A hovered, "2" B, "3" B hovered.
bool tagIsB(const QString& tag) {
    return tag == QLatin1String("2") || tag == QLatin1String("3");
}
bool tagIsHovered(const QString& tag) {
    return tag == QLatin1String("1") || tag == QLatin1String("3");
}

}  // namespace

VosSet::Design VosSet::LoadDesign() {
    Design d;
    d.background = common::LoadDesignPicture(QStringLiteral("VosSet"), QStringLiteral("Picture"));
    d.cursor = common::LoadDesignPicture(QStringLiteral("VosSet"), QStringLiteral("MouseIcon"));
    return d;
}

VosSet::VosSet(platform::ui::Forms* forms, common::Sound& sound,
               std::array<state::PlayerDetail, 4>& Detail, platform::PropHost& prop,
               const std::array<int, 12>& VosPicIds, PictureLoader load, Design design)
    : Form(forms, QStringLiteral("VosSet"), QStringLiteral("音效设置")),
      sound_(sound),
      Detail_(Detail),
      prop_(prop),
      VosPicIds_(VosPicIds),
      load_(std::move(load)) {
    // Borderless and kept off the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    resize(222, 329);
    setPicture(design.background);
    // The designed buttons: Command1(0..1) and Command2(0).
    Command1.load(1);
    // Without a design cursor picture the pointing hand is used; otherwise the picture with its
    // hot spot.
    const QCursor pointer = design.cursor.isNull()
                                ? QCursor(Qt::PointingHandCursor)
                                : QCursor(QPixmap::fromImage(design.cursor.image()),
                                          design.cursorHotSpot.x(), design.cursorHotSpot.y());
    for (int i = 0; i < 2; ++i) {
        Command1[i].setStretch(true);
        Command1[i].setCursor(pointer);
        Command1[i].setVisible(true);
        Command1[i].onClick = [this, i] { Command1_Click(i); };
        Command1[i].onMouseMove = [this, i](const platform::ui::MouseArgs&) {
            Command1_MouseMove(i);
        };
    }
    Command2[0].setStretch(true);
    Command2[0].setCursor(pointer);
    onMouseMove = [this](const platform::ui::MouseArgs&) { Form_MouseMove(); };
    // Runs after the handlers are bound, placing the buttons and giving them their first faces.
    Form_Load();
}

void VosSet::Form_Load() {
    Command1[0].move(kLeftOk, kButtonsTop, kButtonWidth, kButtonHeight);
    Command1[1].move(kLeftOk + kButtonWidth * 1.45, kButtonsTop, kButtonWidth, kButtonHeight);
    // Both start on their normal A face: entry 0 for OK and entry 2 for cancel.
    showFace(Command1[0], facesOf(false, 0), false, false);
    showFace(Command1[1], facesOf(false, 1), false, false);
    for (int i = 0; i < kRows; ++i) {
        Image& row = Command2.load(i);
        row.move(kRowLeft, kRowTop + kRowStep * i, kButtonWidth, kButtonHeight);
        row.setVisible(true);
        row.onClick = [this, i] { Command2_Click(i); };
        row.onMouseMove = [this, i](const platform::ui::MouseArgs&) { Command2_MouseMove(i); };
    }
    // Rows 0 to 3 show the face of their actual switch or dialect.
    refreshRows();
    Image& video = Command2[kVideoRow];
    // The video row keeps the 开启 picture and tag "0" while disabled; the index checks in the row
    // handlers ignore it.
    load_(VosPicIds_[kOnPicture], video);
    video.tag = QStringLiteral("0");
    video.setToolTipText(QStringLiteral("设置将在下次入座生效"));
    video.setEnabled(false);
}

// Gives the picture entries {a, b}, and a hovered face adds 1 to the chosen one. For example, row
// 1 with voice off and hovered uses b = 6, so entry 7.
VosSet::Faces VosSet::facesOf(bool row, int index) {
    if (!row) return {index * 2, -1};  // 确定 0/1, 取消 2/3
    if (index <= 2) return {4, 6};     // 关闭 while on, 开启 while off
    if (index == 3) return {10, 8};    // the local dialect, 普通话
    return {kOnPicture, -1};
}

void VosSet::showFace(Image& button, Faces faces, bool faceB, bool hovered) {
    // For example, row 3 in Mandarin and not hovered: b = 8, entry 8, tag "2".
    const int entry = (faceB ? faces.b : faces.a) + (hovered ? 1 : 0);
    load_(VosPicIds_[static_cast<size_t>(entry)], button);
    button.tag = QString::number((faceB ? 2 : 0) + (hovered ? 1 : 0));
}

bool VosSet::isMandarin() const {
    return Detail_[0].voiceDialect == kMandarin;
}

// The B face means the switch is off, or, for row 3, that the dialect is Mandarin.
bool VosSet::rowShowsB(int row) const {
    switch (row) {
        case 0:
            return !sound_.MusicOn;
        case 1:
            return !sound_.VoiceOn;
        case 2:
            return !sound_.SoundOn;
        case 3:
            return isMandarin();
        default:
            return false;
    }
}

void VosSet::refreshRows() {
    for (int i = 0; i < kVideoRow; ++i)
        showFace(Command2[i], facesOf(true, i), rowShowsB(i), false);
}

void VosSet::showEvent(QShowEvent* e) {
    // Switches change while the dialog is hidden (sound failures, minimising, the desk
    // reset): show where they stand now.
    if (!e->spontaneous()) refreshRows();
    Form::showEvent(e);
}

void VosSet::toggleRow(int row, bool notify) {
    switch (row) {
        case 0:
            if (sound_.MusicOn) {
                sound_.MusicOn = false;
                sound_.StopWav();
            } else {
                sound_.MusicOn = true;
                // Turning music on plays SoundFiles[1] and sets the volume to 3000.
                sound_.PlayWav(sound_.SoundFiles[1], true);
                sound_.SetWavVolume(3000);
            }
            break;
        case 1:
            sound_.VoiceOn = !sound_.VoiceOn;
            break;
        case 2:
            sound_.SoundOn = !sound_.SoundOn;
            // The plug-in gets a copy: it is told of the switch, it does not set it.
            if (notify)
                prop_.call([this](platform::PropPlugin& p) {
                    bool on = sound_.SoundOn;
                    p.rec_state(platform::PropPlugin::kSoundState, on);
                });
            break;
        case 3: {
            // Seat 0 decides: Mandarin turns every seat to the local code, any other code turns
            // them all to Mandarin, and VoiceDir follows.
            const bool toLocal = isMandarin();
            for (auto& d : Detail_) d.voiceDialect = toLocal ? kLocal : kMandarin;
            sound_.VoiceDir = toLocal ? sound_.LocalVoiceDir() : sound_.MandarinVoiceDir();
            break;
        }
        default:
            return;
    }
    // The row is redrawn unhovered with the face of its new state.
    showFace(Command2[row], facesOf(true, row), rowShowsB(row), false);
}

void VosSet::Command2_Click(int index) {
    if (index < 0 || index >= kVideoRow) return;  // the video row does nothing
    // Flipping means two clicks on one row cancel out, and cancel then replays nothing for it.
    changed[static_cast<size_t>(index)] = !changed[static_cast<size_t>(index)];
    toggleRow(index, true);
}

void VosSet::Command1_Click(int index) {
    // Every row toggle is its own inverse, so on cancel (index 1) replaying each flagged row
    // restores the state it had when the dialog opened.
    hide();
    if (index == 1) {
        for (int i = 0; i < kVideoRow; ++i)
            if (changed[static_cast<size_t>(i)]) toggleRow(i, false);
    }
    for (int i = 0; i < kVideoRow; ++i) changed[static_cast<size_t>(i)] = false;
}

void VosSet::Command1_MouseMove(int index) {
    Image& b = Command1[index];
    // An already hovered button is not reloaded on further moves over it.
    if (tagIsHovered(b.tag)) return;
    showFace(b, facesOf(false, index), tagIsB(b.tag), true);
}

void VosSet::Command2_MouseMove(int index) {
    if (index < 0 || index >= kVideoRow) return;
    Image& b = Command2[index];
    if (tagIsHovered(b.tag)) return;
    showFace(b, facesOf(true, index), tagIsB(b.tag), true);
}

// A move over the background returns each hovered button to its normal picture, keeping the A or B
// face read from its tag.
void VosSet::Form_MouseMove() {
    for (int i = 0; i < 2; ++i)
        if (tagIsHovered(Command1[i].tag))
            showFace(Command1[i], facesOf(false, i), tagIsB(Command1[i].tag), false);
    for (int i = 0; i < kVideoRow; ++i)
        if (tagIsHovered(Command2[i].tag))
            showFace(Command2[i], facesOf(true, i), tagIsB(Command2[i].tag), false);
}

}  // namespace table_window
