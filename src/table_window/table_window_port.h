#pragma once
// What the table window's handlers call above the table window in the layering: the
// windows the Client loads on first use, and the item, settlement and chat procedures.
// The Client implements every entry by forwarding; a test watches the calls through its
// own implementation.

#include <QStringList>
#include <cstdint>
#include <utility>

#include "platform/ui.h"

namespace table_window {

class TableWindowPort {
  public:
    virtual ~TableWindowPort() = default;

    // ---- Windows the Client owns ----
    // The rules and settings windows: loaded on demand, or null while not loaded.
    virtual platform::ui::Form& frmRule() = 0;
    virtual platform::ui::Form* frmRuleIfLoaded() = 0;
    virtual void unloadFrmRule() = 0;
    virtual platform::ui::Form& vosSet() = 0;
    virtual platform::ui::Form* vosSetIfLoaded() = 0;
    // The goods window, loaded (hidden) when it is not.
    virtual platform::ui::Form& frmGoods() = 0;
    // The VIP window, or null while not loaded.
    virtual platform::ui::Form* frmVipIfLoaded() = 0;
    // The jade exchange window hidden when it is loaded.
    virtual void hideExchangeFrm() = 0;
    // The loaded windows unloaded in the close order, then the table window hidden.
    virtual void unloadWindows() = 0;

    // ---- Items ----
    // Shuts the plug-in down (code 1 when the table window closes).
    virtual void ExitPropDll(int how) = 0;
    // The remembered prize chips validated and sent.
    virtual void SubmitChip(bool force) = 0;
    // Fills page `page` of the goods window; the page shown comes back in it.
    virtual void ShowGoodsPage(int16_t& page) = 0;
    // Takes the clicked treasure box as the own choice and starts the boxes' movement;
    // shows step `step` of the movement; moves box `box` to view `view`.
    virtual void PropShowStep(int16_t box) = 0;
    virtual void ShowBaoResult(int16_t step) = 0;
    virtual void MoveBao(int16_t box, int16_t sliding, int16_t view) = 0;
    // Asks the server for the prize list when it is needed; draws the stored prize list
    // into Pic_prizesort.
    virtual void askPrizeList() = 0;
    virtual void DrawSortList() = 0;

    // ---- Settlement ----
    // Fills the score window with hand n of the record file; 0 does nothing.
    virtual void LoadRecord(int16_t n) = 0;
    // The hand's result shown (once per hand).
    virtual void ShowResult() = 0;

    // ---- Chat ----
    // The quick phrases of the two lists as read at huifu's load, a double click on list
    // 1 or 2, a click on emoticon cell 0..7.
    virtual std::pair<QStringList, QStringList> readPhrases() = 0;
    virtual void sendPhrase(int list) = 0;
    virtual void sendEmoticon(int cell) = 0;
};

}  // namespace table_window
