#pragma once
// The web engine as a module of its own, loaded by a web panel on its first navigation:
// the program starts without the engine's libraries, so a table that never shows a page
// neither maps them nor starts the engine's helper processes.

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace platform::web_engine {

// One page view filling the panel it was made for; deleting it deletes the view and its
// private profile.
class View {
  public:
    virtual ~View() = default;
    // The view's widget, a child of its panel.
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
};

// What the panel decides and hears: which addresses the page may go to by itself, and how
// a navigation ended (loaded, or failed with the engine's error code). A navigation that
// was aborted (replaced by another, or refused) reports nothing.
struct Hooks {
    std::function<bool(const QUrl& url)> accepts;
    std::function<void(const QString& url)> loaded;
    std::function<void(const QString& url, int code)> failed;
};

// The module's one exported function.
using CreateView = View* (*)(QWidget* panel, Hooks hooks);
inline constexpr char kCreateView[] = "dunmarra_web_engine_view";

}  // namespace platform::web_engine
