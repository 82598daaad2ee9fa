#pragma once
// The rules window: a tall panel that shows the plain text of rule.ini from the program
// folder, read once when the window loads. A click anywhere on it hides it.

#include <QByteArray>
#include <QString>

#include "platform/ui.h"

namespace table_window {

class FrmRule : public platform::ui::Form {
  public:
    // owner: the window it is centred on when shown (may be null).
    FrmRule(platform::ui::Forms* forms, QString appPath, QWidget* owner);

    platform::ui::Label LblInfo{this, "LblInfo"};

    // The text of the rules file's bytes: a byte of 128 or more starts a two-byte
    // character with the byte after it; a lead byte cut off at the very end shows nothing.
    static QString DecodeRules(const QByteArray& bytes);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Form_Load();
    QString appPath_;
    QWidget* owner_;
};

}  // namespace table_window
