#pragma once
// The table window: a borderless skinned window around the 1024 x 768 table picture Pic1.

#include "platform/ui.h"

namespace table_window {

class MainForm : public platform::ui::Form {
public:
    explicit MainForm(platform::ui::Forms* forms);

    // The table picture: the design surface that holds the table's controls.
    platform::ui::Surface Pic1{this};
};

}  // namespace table_window
