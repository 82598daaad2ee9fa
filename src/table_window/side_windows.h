#pragma once
// The small windows around the table: the exit dialog, the server notice dialog, the
// player tip, and the base of the five side windows (chat history, quick phrases,
// emoticons, score and hero boards).

#include <array>
#include <memory>

#include "platform/ui.h"

namespace table_window {

enum class Side { Talk, huifu, frmBiaoqing, Score, Hero };

// A side window: its design name and size and its background colour; the chat windows
// and the record boards derive from it.
class ShellWindow : public platform::ui::Form {
  public:
    ShellWindow(platform::ui::Forms* forms, Side which);
    Side which() const { return which_; }

  private:
    Side which_;
};

// A picture button of a dialog: its Tag is "0" with the normal and "1" with the hover
// picture.
struct DialogButton {
    platform::ui::Image& img;
    int normal, hover;
};

class FrmExit : public platform::ui::Form {
  public:
    explicit FrmExit(platform::ui::Forms* forms);
    // Prepares the buttons; Image3 shows only during a hand when not watching.
    void Form_Load(bool inGame, bool watchMode, bool shufflePicClear);
    void pbCloseMe_MouseMove();
    void pbCancel_MouseMove();
    void Form_MouseMove();

    platform::ui::Image Image1{this, "Image1"};
    platform::ui::Image Image2{this, "Image2"};
    platform::ui::Image Image3{this, "Image3"};
    platform::ui::Image pbCloseMe{this, "pbCloseMe"};
    platform::ui::Image pbCancel{this, "pbCancel"};
};

class FrmOtherExit : public platform::ui::Form {
  public:
    explicit FrmOtherExit(platform::ui::Forms* forms);
    platform::ui::Label Label1{this, "Label1"};
    platform::ui::Image imgOK{this, "imgOK"};
    platform::ui::Image imgCancel{this, "imgCancel"};
};

class Information : public platform::ui::Form {
  public:
    explicit Information(platform::ui::Forms* forms);
    platform::ui::Label& Inf(int i) { return *inf_.at(static_cast<size_t>(i)); }

  private:
    std::array<std::unique_ptr<platform::ui::Label>, 9> inf_;
};

// Design pictures drawn in memory: the skin bitmap, the caption buttons, the dialogs'
// backgrounds and texts.
namespace design {
QImage skinBitmap();
platform::ui::Picture captionButton(bool close, int state);  // 1 normal, 2 hover, 3 pressed
QImage textPicture(int width, int height, const QStringList& lines, uint32_t rgb);
QImage panel(int width, int height, const QStringList& captions = {});
}  // namespace design

}  // namespace table_window
