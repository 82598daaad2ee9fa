#include "table_window/main_form.h"

namespace table_window {

MainForm::MainForm(platform::ui::Forms* forms) : Form(forms, QStringLiteral("Dunmarra")) {
    resize(1040, 796);
    setBackColor(0x000000);
    Pic1.move(8, 20, 1024, 768);
    Pic1.setBackColor(0x4A7A1F);
}

}  // namespace table_window
