#include "platform/web_panel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QResizeEvent>

#include "platform/event_guard.h"
#include "platform/failure_record.h"
#include "platform/path_checks.h"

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

void WebPanel::unbindEvents() {
    onNavigateComplete = nullptr;
    onDownloadComplete = nullptr;
    onDocumentComplete = nullptr;
    onNavigateError = nullptr;
}

bool WebPanel::Navigate(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isNavigableAddress(url)) return false;
    location_ = url.toString();
    startNavigation(url);
    return true;
}

// The engine reports a navigation's end from the event loop: its handlers run guarded.
void WebPanel::completed(const QString& url) {
    const QString panel = objectName();
    runEvent([panel] { return QStringLiteral("the navigation end of %1").arg(panel); }, [&] {
        if (onNavigateComplete) onNavigateComplete(url);
        if (onDownloadComplete) onDownloadComplete();
        if (onDocumentComplete) onDocumentComplete(true, url);
    });
}

void WebPanel::failed(const QString& url, int statusCode) {
    const QString panel = objectName();
    runEvent([panel] { return QStringLiteral("the navigation error of %1").arg(panel); }, [&] {
        if (onNavigateError) onNavigateError(url, statusCode);
    });
}

web_engine::CreateView loadWebEngine(const QString& folder, QString* why) {
    const QString name = QStringLiteral(DUNMARRA_WEB_ENGINE_FILE);
    const QString file = folder + QLatin1Char('/') + name;
    auto refuse = [why](const QString& reason) -> web_engine::CreateView {
        if (why) *why = reason;
        return nullptr;
    };
    if (const QFileInfo info(file); !info.exists() && !info.isSymLink())
        return refuse(file + QStringLiteral(": missing"));
    // The module runs inside the client, which holds the ticket: only one that nobody but
    // the user or root can have put there is loaded, held to the same folders as the prop
    // plug-in.
    if (const QString fault = loadableCodeFault(folder, name); !fault.isEmpty()) return refuse(fault);
    QLibrary lib(file);
    if (!lib.load()) return refuse(lib.errorString());
    if (auto f = reinterpret_cast<web_engine::CreateView>(lib.resolve(web_engine::kCreateView))) return f;
    return refuse(lib.errorString());
}

namespace {

QString& engineFolderForTests() {
    static QString folder;
    return folder;
}

// The engine module's entry, loaded once per process from beside the program.
web_engine::CreateView engineModule() {
    static const web_engine::CreateView create = [] {
        const QString& given = engineFolderForTests();
        QString why;
        const web_engine::CreateView f =
            loadWebEngine(given.isEmpty() ? QCoreApplication::applicationDirPath() : given, &why);
        if (!f) qCWarning(lcFailure, "web panel: no web engine: %s", qUtf8Printable(oneLine(why)));
        return f;
    }();
    return create;
}

// What a panel reports when the engine cannot be had: a failed navigation.
constexpr int kNoEngine = -2;

}  // namespace

QtWebPanel::QtWebPanel(QWidget* parent, const QString& name) : WebPanel(parent, name) {}

QtWebPanel::~QtWebPanel() = default;

void QtWebPanel::startNavigation(const QUrl& url) {
    if (!engine_) {
        const web_engine::CreateView create = engineModule();
        if (!create) {
            // Reported after the caller's own steps, as the engine reports its failures.
            QMetaObject::invokeMethod(
                this, [this, u = url.toString()] { failed(u, kNoEngine); }, Qt::QueuedConnection);
            return;
        }
        web_engine::Hooks hooks;
        hooks.accepts = [](const QUrl& u) { return isNavigableAddress(u); };
        hooks.loaded = [this](const QString& u) { completed(u); };
        hooks.failed = [this](const QString& u, int code) { failed(u, code); };
        engine_.reset(create(this, std::move(hooks)));
        // A child made after its panel was shown stays hidden unless shown itself; from
        // here on it follows the panel.
        engine_->widget()->setGeometry(rect());
        engine_->widget()->show();
    }
    engine_->load(url);
}

void setWebEngineFolderForTests(const QString& folder) { engineFolderForTests() = folder; }

void QtWebPanel::resizeEvent(QResizeEvent* e) {
    if (engine_) engine_->widget()->setGeometry(0, 0, e->size().width(), e->size().height());
    WebPanel::resizeEvent(e);
}

}  // namespace platform
