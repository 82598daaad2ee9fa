// The module that holds the web engine: a view on a private, off-the-record profile that
// never shows a context menu, has no access to local files, no bridge to the program's
// code, opens no windows and downloads nothing.

#include "platform/web_engine/web_engine.h"

#include <QContextMenuEvent>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace platform::web_engine {

namespace {

// Refuses every navigation the panel does not accept, and every new window.
class PanelPage : public QWebEnginePage {
  public:
    PanelPage(std::function<bool(const QUrl&)> accepts, QWebEngineProfile* profile, QObject* parent)
        : QWebEnginePage(profile, parent), accepts_(std::move(accepts)) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        return accepts_ && accepts_(url);
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

  private:
    std::function<bool(const QUrl&)> accepts_;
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

class EngineView : public View {
  public:
    EngineView(QWidget* panel, Hooks hooks)
        : profile_(new QWebEngineProfile), view_(new PanelView(panel)) {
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
        QObject::connect(profile_, &QWebEngineProfile::downloadRequested, view_,
                         [](QWebEngineDownloadRequest* d) { d->cancel(); });

        auto* page = new PanelPage(std::move(hooks.accepts), profile_, view_);
        view_->setPage(page);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(page, &QWebEnginePage::loadingChanged, view_,
                         [hooks = std::move(hooks)](const QWebEngineLoadingInfo& info) {
                             const QString url = info.url().toString();
                             switch (info.status()) {
                                 case QWebEngineLoadingInfo::LoadSucceededStatus:
                                     if (hooks.loaded) hooks.loaded(url);
                                     break;
                                 case QWebEngineLoadingInfo::LoadFailedStatus:
                                     if (info.errorCode() != kAborted && hooks.failed)
                                         hooks.failed(url, info.errorCode());
                                     break;
                                 default:
                                     break;
                             }
                         });
    }

    ~EngineView() override {
        // The page (a child of the view) must go before its profile.
        delete view_;
        delete profile_;
    }

    QWidget* widget() override { return view_; }
    void load(const QUrl& url) override { view_->load(url); }

  private:
    QWebEngineProfile* profile_;
    QWebEngineView* view_;
};

}  // namespace

}  // namespace platform::web_engine

extern "C" Q_DECL_EXPORT platform::web_engine::View* dunmarra_web_engine_view(
    QWidget* panel, platform::web_engine::Hooks hooks) {
    return new platform::web_engine::EngineView(panel, std::move(hooks));
}
