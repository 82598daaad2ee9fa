#pragma once
// The jade prize-exchange window's contents and buttons: the fixed catalogue of twenty
// prizes shown eight a page, the paging, the table's jade button that shows and hides the
// window, and the two buttons to the operator's exchange page and to the signed recharge
// page. The window itself is the table window's ExchangeFrm.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/url_opener.h"
#include "state/shared.h"
#include "table_window/exchange_frm.h"
#include "table_window/main_form.h"

namespace items {

// A catalogue entry: the prize name, its price in jade and, for one entry, a third line;
// the picture's resource id.
struct ExchangeItem {
    QStringList lines;
    int16_t picture = 0;
};

// The twenty entries, in order; entry i shows picture 810 + i.
const std::vector<ExchangeItem>& ExchangeCatalogue();

struct ExchangeWindowLinks {
    const state::Shared& shared;
    // The exchange window, loaded (hidden) when it is not.
    std::function<table_window::ExchangeFrm&()> window;
    // The exchange window when it is loaded, else null.
    std::function<table_window::ExchangeFrm*()> windowIfLoaded;
    table_window::MainForm& form;
    platform::UrlOpener& opener;
    // The program folder, where dunmarra.ini holds the operator's settings.
    QString appPath;
};

class ExchangeWindow {
  public:
    static constexpr int kJadeHover = 561;

    explicit ExchangeWindow(ExchangeWindowLinks links) : links_(std::move(links)) {}

    // The catalogue taken in, the first page current, the window's drag ended.
    void LoadExchangeList();
    // Page p's entries in slots 1..8 (the slots past the catalogue's end empty) and the
    // page label "current/pages".
    void ShowExchangePage(int16_t p);
    // The previous and the next page; nothing past either end.
    void pageUp_Click();
    void pageDown_Click();
    // The operator's exchange page opened.
    void exchange_MouseDown();
    // The signed recharge link built afresh from the own seat's account name and the
    // ticket, and opened; nothing with no name.
    void img_buyvip_MouseDown();

    // The table's jade button released (any button): the window hidden when shown, else
    // centred over the table window and shown; loaded at the first use.
    void ImgJadeExch_MouseUp();
    // The pointer over the jade button: its hover picture.
    void ImgJadeExch_MouseMove();
    // The window hidden when it is loaded (the table window minimised or restored).
    void hideExchangeFrm();

    std::vector<ExchangeItem> Items;
    int32_t LastIndex = 0;
    int16_t CurrentPage = 0;
    int16_t PageCount = 0;

  private:
    ExchangeWindowLinks links_;
};

}  // namespace items
