#include "platform/web_panel.h"

#include <QContextMenuEvent>
#include <QResizeEvent>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace platform {

bool isNavigableAddress(const QUrl& url) {
    if (!url.isValid() || url.isRelative()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    return !url.host().isEmpty();
}

WebPanel::WebPanel(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool WebPanel::Navigate(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isNavigableAddress(url)) return false;
    location_ = url.toString();
    startNavigation(url);
    return true;
}

void WebPanel::completed(const QString& url) {
    if (onNavigateComplete) onNavigateComplete(url);
    if (onDownloadComplete) onDownloadComplete();
    if (onDocumentComplete) onDocumentComplete(true, url);
}

void WebPanel::failed(const QString& url, int statusCode) {
    if (onNavigateError) onNavigateError(url, statusCode);
}

namespace {

// Refuses every navigation the page itself starts towards anything but http and https,
// and every new window.
class PanelPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        return isNavigableAddress(url);
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

// A view without the engine's right-click menu.
class PanelView : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }
};

// Chromium's "aborted": a navigation replaced by another, or refused by the page filter.
constexpr int kAborted = -3;

}  // namespace

QtWebPanel::QtWebPanel(QWidget* parent, const QString& name)
    : WebPanel(parent, name), profile_(new QWebEngineProfile(this)), view_(new PanelView(this)) {
    // A profile without a storage name keeps nothing on disk.
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    auto* s = profile_->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    QObject::connect(profile_, &QWebEngineProfile::downloadRequested, this,
                     [](QWebEngineDownloadRequest* d) { d->cancel(); });

    auto* page = new PanelPage(profile_, view_);
    view_->setPage(page);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    QObject::connect(page, &QWebEnginePage::loadingChanged, this,
                     [this](const QWebEngineLoadingInfo& info) {
                         const QString url = info.url().toString();
                         switch (info.status()) {
                             case QWebEngineLoadingInfo::LoadSucceededStatus:
                                 completed(url);
                                 break;
                             case QWebEngineLoadingInfo::LoadFailedStatus:
                                 if (info.errorCode() != kAborted) failed(url, info.errorCode());
                                 break;
                             default:
                                 break;
                         }
                     });
}

QtWebPanel::~QtWebPanel() {
    // The page must go before its profile.
    delete view_;
    view_ = nullptr;
}

void QtWebPanel::startNavigation(const QUrl& url) { view_->load(url); }

void QtWebPanel::resizeEvent(QResizeEvent* e) {
    view_->setGeometry(0, 0, e->size().width(), e->size().height());
    WebPanel::resizeEvent(e);
}

}  // namespace platform
