#include "platform/ui_font.h"

#include <QVariant>
#include <algorithm>

namespace platform::ui {

QString fontFamily(const QString& designName) {
    if (designName == QStringLiteral("宋体")) return QStringLiteral("Noto Serif CJK SC");
    // The sans-serif interface face, and the quick-phrase lists' calligraphic face, are
    // drawn with the installed sans CJK family.
    if (designName == QStringLiteral("MS Sans Serif") || designName == QStringLiteral("华文新魏"))
        return QStringLiteral("Noto Sans CJK SC");
    return designName;
}

QFont makeFont(const QString& name, double pointSize, bool bold) {
    QFont f(fontFamily(name));
    f.setPixelSize(std::max(1, qRound(pointSize * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

namespace {
// Where a windowed control keeps its design font (dynamic properties of the widget).
constexpr char kFontName[] = "designFontName";
constexpr char kFontSize[] = "designFontSize";
constexpr char kFontBold[] = "designFontBold";
}  // namespace

void setDesignFont(QWidget& w, const DesignFont& font) {
    w.setFont(makeFont(font.name, font.size, font.bold));
    w.setProperty(kFontName, font.name);
    w.setProperty(kFontSize, font.size);
    w.setProperty(kFontBold, font.bold);
}

DesignFont designFontOf(const QWidget& w) {
    const QVariant name = w.property(kFontName);
    if (name.isValid())
        return {name.toString(), w.property(kFontSize).toDouble(), w.property(kFontBold).toBool()};
    const QFont f = w.font();
    const double size = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
    return {f.family(), size, f.bold()};
}

}  // namespace platform::ui
