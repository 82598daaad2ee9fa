#pragma once
// An embedded web page on a table surface. It navigates only to absolute http and https
// addresses with a host; any other address leaves the panel as it was. It never shows a
// context menu, has no access to local files, no bridge to the program's code and no
// downloads. The real panel runs on the embedded web engine; tests use a recording fake.

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui.h"
#include "platform/web_engine/web_engine.h"

namespace platform {

// An absolute http or https address with a host, and nothing else.
bool isNavigableAddress(const QUrl& url);

class WebPanel : public QWidget, public ui::Control, public ui::Placed<WebPanel> {
public:
    WebPanel(QWidget* parent, const QString& name);
    QString name() const override { return objectName(); }
    QString kind() const override { return QStringLiteral("WebPanel"); }
    // The four notices below.
    void unbindEvents() override;

    // Starts loading the page at `address` when it is navigable; otherwise does nothing.
    // Returns whether a navigation started.
    bool Navigate(const QString& address);
    // The last address navigated to (empty before the first).
    QString LocationURL() const { return location_; }
    // Brings the panel in front of its siblings (ZOrder 0).
    void ZOrder() { raise(); }

    // The events of a navigation, in their order: NavigateComplete, DownloadComplete and
    // DocumentComplete on success; NavigateError on failure. DocumentComplete says whether
    // the completed document is the panel's own top-level document.
    std::function<void(const QString& url)> onNavigateComplete;
    std::function<void()> onDownloadComplete;
    std::function<void(bool topLevel, const QString& url)> onDocumentComplete;
    std::function<void(const QString& url, int statusCode)> onNavigateError;

protected:
    virtual void startNavigation(const QUrl& url) = 0;
    // Implementations report the outcome of a navigation through these.
    void completed(const QString& url);
    void failed(const QString& url, int statusCode);

private:
    QString location_;
};

// The real panel: a web engine view on a private, off-the-record profile. The engine is a
// module of its own, loaded and started with the first navigation; until then the panel
// is a plain widget that keeps its place, size, visibility and z position like any other.
class QtWebPanel : public WebPanel {
public:
    QtWebPanel(QWidget* parent, const QString& name);
    ~QtWebPanel() override;

protected:
    void startNavigation(const QUrl& url) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::unique_ptr<web_engine::View> engine_;
};

// The engine module in `folder` (absolute), loaded after the checks the prop plug-in gets
// (loadableCodeFault, path_checks.h): the folder and the module of the user or root,
// neither writable by group or others, neither a link. Null when it is missing, refused or
// does not load; `why` then names the path and why. The panels' own load writes that as a
// warning line in the failure record.
web_engine::CreateView loadWebEngine(const QString& folder, QString* why = nullptr);
// The panels load the engine once, from the program's folder. A test program, which does
// not sit beside the module, names the module's folder here before its first page.
void setWebEngineFolderForTests(const QString& folder);

// Makes the panel named `name` on parent.
using WebPanelFactory =
    std::function<std::unique_ptr<WebPanel>(QWidget* parent, const QString& name)>;

}  // namespace platform
