#pragma once
// The goods window: loaded hidden at start-up and unloaded at close. Its pages, its
// picture downloads and its buttons come with the goods window's own step; until then it
// is an empty window.

#include "platform/ui.h"

namespace items {

class FrmGoods : public platform::ui::Form {
  public:
    explicit FrmGoods(platform::ui::Forms* forms) : Form(forms, QStringLiteral("FrmGoods")) {
        hide();
    }
};

}  // namespace items
