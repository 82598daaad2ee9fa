/*
 * Turns the open windows, their controls in paint order, and the clock's timers into one JSON
 * reading. It can also write that reading, together with a PNG of each visible window, into a
 * folder that must belong to the user alone. The reading is taken before any window is grabbed.
 * Each file is written through replaceFile with private access, and every step returns an error
 * text, empty on success.
 */
#include "platform/inspection.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>
#include <QIODevice>

#include "platform/control_tree.h"
#include "platform/path_checks.h"
#include "platform/replace_file.h"

namespace platform {

namespace {

// Only the properties the control's kind has become keys; the rest are left out instead of written
// as null.
QJsonObject controlJson(const ui::PaintedControl& c) {
    const ui::ControlProperties p = ui::propertiesOf(c);
    QJsonObject o{{"name", c.control->name()},
                  {"kind", c.control->kind()},
                  {"container", c.container ? c.container->name() : QString()},
                  {"left", p.left},
                  {"top", p.top},
                  {"width", p.width},
                  {"height", p.height},
                  {"visible", p.visible},
                  {"enabled", p.enabled},
                  {"z", c.z}};
    if (p.picture) o["picture"] = *p.picture;
    if (p.text) o["text"] = *p.text;
    if (p.items) o["items"] = QJsonArray::fromStringList(*p.items);
    // The colours are widened to qint64 so that the unsigned 0xBBGGRR value becomes a plain JSON
    // number.
    if (p.foreColor) o["foreColor"] = qint64{*p.foreColor};
    if (p.backColor) o["backColor"] = qint64{*p.backColor};
    if (p.font)
        o["font"] =
            QJsonObject{{"name", p.font->name}, {"size", p.font->size}, {"bold", p.font->bold}};
    if (p.tooltip) o["tooltip"] = *p.tooltip;
    return o;
}

QJsonObject windowJson(const ui::Form& f) {
    QJsonArray controls;
    // The array follows controlsInPaintOrder, back to front across the whole window; "z" counts
    // only within the control's container.
    for (const ui::PaintedControl& c : ui::controlsInPaintOrder(f)) controls.append(controlJson(c));
    return QJsonObject{{"name", f.name()},
                       {"caption", f.caption()},
                       {"visible", f.isVisible()},
                       {"state", f.isMinimized() ? "minimised" : "normal"},
                       {"left", f.x()},
                       {"top", f.y()},
                       {"width", f.width()},
                       {"height", f.height()},
                       {"opacity", f.windowOpacity()},
                       {"topmost", f.topmost()},
                       {"controls", controls}};
}

}  // namespace

// Windows keep the order of forms.all(); tick is the clock's current tick count.
QJsonObject readScreen(const ui::Forms& forms, Clock& clock) {
    QJsonArray windows;
    for (const ui::Form* f : forms.all()) windows.append(windowJson(*f));
    QJsonArray timers;
    for (const Timer* t : clock.timers())
        timers.append(QJsonObject{{"name", t->name()},
                                  {"window", t->window()},
                                  {"interval", qint64{t->interval()}},
                                  {"enabled", t->enabled()}});
    return QJsonObject{
        {"windows", windows}, {"timers", timers}, {"tick", qint64{clock.tickCount()}}};
}

QString prepareInspectionFolder(const QString& folder) {
    if (folder.isEmpty()) return QStringLiteral("no folder given");
    // Without a trailing separator, which would make the checks follow a link.
    const QFileInfo info(QDir::cleanPath(folder));
    // A dangling link is not taken as missing: exists() is false but isSymLink() is true, so it
    // goes on to the private-folder check.
    if (!info.exists() && !info.isSymLink() && !QDir().mkpath(info.absolutePath()))
        return folder + QStringLiteral(": cannot create the folder");
    // Only the user's own folder that nobody else may enter: others could read the
    // pictures, or plant links where the files are written.
    if (const QString fault = privateFolderFault(info.filePath()); !fault.isEmpty())
        return folder + QStringLiteral(": ") + fault;
    return {};
}

QString writeInspection(const QString& folder, int n, const ui::Forms& forms, Clock& clock) {
    if (QString error = prepareInspectionFolder(folder); !error.isEmpty()) return error;
    // The reading comes first, before anything is painted for the pictures.
    const QByteArray json = QJsonDocument(readScreen(forms, clock)).toJson(QJsonDocument::Indented);
    const QDir dir(folder);
    // Each file goes through a new temporary file renamed into place: whatever stands at its
    // name, a planted link too, is replaced and never written through.
    for (ui::Form* f : forms.all()) {
        // Hidden windows get no picture but are still in the JSON.
        if (!f->isVisible()) continue;
        const QImage image = f->grab().toImage();
        const QString path =
            dir.filePath(QStringLiteral("inspect-%1-%2.png").arg(n).arg(f->name()));
        const QString error = replaceFile(
            path, [&](QIODevice& out) { return image.save(&out, "PNG"); }, NewFileAccess::Private);
        // The first file that fails ends the writing, and no JSON is written.
        if (!error.isEmpty()) return error;
    }
    // The JSON is written last; a short write counts as a failure because the byte count must
    // equal the size.
    return replaceFile(dir.filePath(QStringLiteral("inspect-%1.json").arg(n)),
                       [&](QIODevice& out) { return out.write(json) == json.size(); },
                       NewFileAccess::Private);
}

}  // namespace platform
