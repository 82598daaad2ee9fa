/*
 * Shows rule.ini's text in a borderless panel. The constructor routes clicks on the panel and on
 * its label to hide() and runs Form_Load once, which sizes the window and fills the label through
 * DecodeRules. showEvent centres the panel over its owner.
 */
#include "table_window/frm_rule.h"

#include <QFile>
#include <QShowEvent>

#include "common/design_pictures.h"
#include "platform/gbk.h"

namespace table_window {

FrmRule::FrmRule(platform::ui::Forms* forms, QString appPath, QWidget* owner)
    : Form(forms, QStringLiteral("FrmRule")), appPath_(std::move(appPath)), owner_(owner) {
    // Borderless and kept off the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setPicture(common::LoadDesignPicture(QStringLiteral("FrmRule"), QStringLiteral("Picture")));
    LblInfo.move(16, 64, 305, 457);
    LblInfo.setBackTransparent(true);
    LblInfo.setFontName(QStringLiteral("MS Sans Serif"));
    LblInfo.setFontSize(9.75);
    LblInfo.setWordWrap(true);
    onClick = [this] { hide(); };
    LblInfo.onClick = [this] { hide(); };
    Form_Load();
}

void FrmRule::Form_Load() {
    LblInfo.setAutoSize(false);
    moveTw(leftTw(), topTw(), 5175, 8060);
    LblInfo.setCaption({});
    QFile f(appPath_ + QStringLiteral("/rule.ini"));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
    LblInfo.setCaption(DecodeRules(f.readAll()));
}

QString FrmRule::DecodeRules(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    const qsizetype n = bytes.size();
    // Example: the bytes 41 C0 30 80 give 'A', then C0 30 decoded as one pair; the lone 80 at
    // index 3 stops the loop, since 3 + 1 is not below 4.
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 128) {
            text.append(QChar(b));
            ++i;
        } else if (i + 1 < n) {
            text.append(platform::gbk::decode(bytes.mid(i, 2)));
            i += 2;
        } else {
            break;  // half a character at the end of the file
        }
    }
    return text;
}

void FrmRule::showEvent(QShowEvent* e) {
    // Only showings made by the program are centred; spontaneous ones from the window system keep
    // the place. With an owner at x 100 and 1040 wide, and this panel 345 wide, x = 100 + 695 / 2
    // = 447.
    if (owner_ && !e->spontaneous()) {
        const QRect o = owner_->frameGeometry();
        QWidget::move(o.x() + (o.width() - width()) / 2, o.y() + (o.height() - height()) / 2);
    }
    Form::showEvent(e);
}

}  // namespace table_window
