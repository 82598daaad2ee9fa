#pragma once
// The sound settings dialog "音效设置": switches for the background music, the system
// sounds and the game sounds, the dialect of the voice clips, and a video switch that is
// always disabled. Changes act at once; 取消 undoes those made since 确定 or 取消 was
// last clicked. Nothing it sets is stored between runs.

#include <QPoint>
#include <QString>
#include <array>
#include <functional>

#include "common/sound.h"
#include "platform/prop_plugin.h"
#include "platform/ui.h"
#include "state/shared.h"

namespace table_window {

class VosSet : public platform::ui::Form {
  public:
    // Loads picture id into the control; 1 on success, 0 with the control unchanged.
    using PictureLoader = std::function<int(int id, platform::ui::Image& control)>;
    // The dialog's design: its background and the pointer its buttons show.
    struct Design {
        platform::ui::Picture background;
        platform::ui::Picture cursor;  // 32 x 32
        QPoint cursorHotSpot{11, 1};
    };
    // The design pictures of the dialog's window design.
    static Design LoadDesign();

    VosSet(platform::ui::Forms* forms, common::Sound& sound,
           std::array<state::PlayerDetail, 4>& Detail, platform::PropHost& prop,
           const std::array<int, 12>& VosPicIds, PictureLoader load, Design design);

    // 确定 (0) and 取消 (1).
    platform::ui::ControlArray<platform::ui::Image> Command1{this, "Command1"};
    // Rows 0 背景音乐, 1 系统声音, 2 功能声音, 3 方言选择, 4 视频功能 (disabled).
    platform::ui::ControlArray<platform::ui::Image> Command2{this, "Command2"};

    static constexpr int kRows = 5;
    // True for a row clicked an odd number of times since 确定 or 取消.
    std::array<bool, kRows> changed{};

    void Command1_Click(int index);
    void Command1_MouseMove(int index);
    void Command2_Click(int index);
    void Command2_MouseMove(int index);
    void Form_MouseMove();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Form_Load();
    // The VosPicIds entries of a button's two faces: {A normal, B normal}; B is -1 for none.
    struct Faces {
        int a = -1;
        int b = -1;
    };
    static Faces facesOf(bool row, int index);
    void showFace(platform::ui::Image& button, Faces faces, bool faceB, bool hovered);
    // The row's own state: true while it shows face B.
    bool rowShowsB(int row) const;
    void refreshRows();
    // Switches row 0 to 3 and shows its new face; notify tells the plug-in of sound.
    void toggleRow(int row, bool notify);
    bool isMandarin() const;

    common::Sound& sound_;
    std::array<state::PlayerDetail, 4>& Detail_;
    platform::PropHost& prop_;
    std::array<int, 12> VosPicIds_;
    PictureLoader load_;
};

}  // namespace table_window
