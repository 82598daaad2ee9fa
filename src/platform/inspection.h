#pragma once
// A reading of the running client's screen for automation and debugging: every loaded
// window with its controls in painting order, every timer and the tick count as JSON,
// and a picture of each visible window. Reading changes no control, timer or state.

#include <QJsonObject>
#include <QString>

#include "platform/clock.h"
#include "platform/ui.h"

namespace platform {

// {"tick": N, "windows": [{"name", "caption", "visible", "state", "left", "top", "width",
// "height", "opacity", "topmost", "controls": [...]}], "timers": [{"name", "window",
// "interval", "enabled"}]}. Window geometry is in pixels; each control carries "name",
// "kind", "container", "left", "top", "width", "height", "visible", "enabled", "z" and
// those of "picture", "text", "items", "foreColor", "backColor", "font" {"name", "size",
// "bold"} and "tooltip" that its kind has.
QJsonObject readScreen(const ui::Forms& forms, Clock& clock);

// Creates the folder with mode 0700 when it is missing (its parents as needed); a folder
// that is a link, or not the user's own, or open to group or others is refused. Returns an
// error text, empty on success.
QString prepareInspectionFolder(const QString& folder);

// Writes reading n into the folder: "inspect-<n>-<window name>.png" for each visible
// window, then "inspect-<n>.json", each to a new temporary file renamed into place, so the
// JSON appears last, no file is ever seen half written and a link at a file's name is
// replaced, not followed. The folder is checked first as prepareInspectionFolder does.
// Returns an error text, empty on success.
QString writeInspection(const QString& folder, int n, const ui::Forms& forms, Clock& clock);

}  // namespace platform
