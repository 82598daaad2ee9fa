#pragma once
// The chat's side windows: the history Talk, the quick phrases huifu and the emoticon
// picker frmBiaoqing. They show what the chat puts into them and report the clicks that
// send; the table window loads, places, shows and hides them.

#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/ui.h"
#include "table_window/side_windows.h"
#include "widgets/ani_gif.h"

namespace table_window {

// A list that keeps its newest kMaxEntries entries: each append drops the oldest beyond
// them, whoever writes.
class HistoryList : public platform::ui::ListBox {
  public:
    static constexpr int kMaxEntries = 1000;
    using ListBox::ListBox;
    void AddItem(const QString& s);
};

// The chat history 聊天: the list Text1 and a strip along the top edge that hides it.
class Talk : public ShellWindow {
  public:
    explicit Talk(platform::ui::Forms* forms);
    HistoryList Text1{this, "Text1"};
    platform::ui::Label Label1{this, "Label1"};
    // The line appended, then the list scrolled to its end (top index on the last entry).
    void addLine(const QString& line);
};

// The quick phrases: two lists on two tabs.
class Huifu : public ShellWindow {
  public:
    explicit Huifu(platform::ui::Forms* forms, int16_t& phraseTab);
    platform::ui::ListBox List1{this, "List1"};
    platform::ui::ListBox List2{this, "List2"};
    platform::ui::Image Picture1{this, "Picture1"};
    platform::ui::Image Picture2{this, "Picture2"};
    platform::ui::Label Label1{this, "Label1"};

    // The lists filled; tab 1 selected and lit, both tab tags "0".
    void Form_Load(const QStringList& phrases1, const QStringList& phrases2);
    // Tab 1 (List1, pictures 847 and 848) or tab 2 (List2, 846 and 849) selected.
    void Picture1_Click();
    void Picture2_Click();
    void Picture1_MouseMove();
    void Picture2_MouseMove();
    // The pointer over the window, the strip or a list: both tabs as the selected tab has
    // them.
    void restoreTabs();
    // List 1 or 2 double-clicked.
    std::function<void(int list)> onSend;

  private:
    int16_t& phraseTab_;
};

// The emoticon picker: 18 emoticons on three pages of eight cells.
class FrmBiaoqing : public ShellWindow {
  public:
    FrmBiaoqing(platform::ui::Forms* forms, platform::Clock& clock, std::array<int16_t, 1>& curpage);
    ~FrmBiaoqing() override;
    // Cell c in 0..7; another index is the run-time error of a missing member.
    widgets::ucAniGIF& ucAni_DBQ(int c);
    platform::ui::Image Cmd_Dpp{this, "Cmd_Dpp"};
    platform::ui::Image Cmd_Dnp{this, "Cmd_Dnp"};
    platform::ui::Label Lbl_Dcp{this, "Lbl_Dcp"};

    // The cells placed and filled with page 1; the page buttons at their first pictures.
    void Form_Load();
    void Cmd_Dnp_Click();
    void Cmd_Dpp_Click();
    void Cmd_Dpp_MouseMove();
    void Cmd_Dnp_MouseMove();
    void Form_MouseMove();
    // Cell c clicked.
    std::function<void(int cell)> onCellClick;

  private:
    void showPage(int page);
    std::array<std::unique_ptr<widgets::ucAniGIF>, 8> cells_;
    std::array<int16_t, 1>& curpage_;
};

}  // namespace table_window
