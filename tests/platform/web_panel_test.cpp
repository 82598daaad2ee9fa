// The embedded web panel: which addresses it navigates, its events on the real engine
// against a local HTTP server, no context menu, no local files, no downloads; and the
// engine module, loaded only where nobody else can change it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <functional>

#include "platform/web_panel.h"
#include "support/code_folders.h"
#include "support/sanitizer.h"
#include "support/wait.h"

namespace {

using platform::isNavigableAddress;

TEST(WebPanelAddress, OnlyAbsoluteHttpAndHttpsWithAHost) {
    const struct {
        const char* address;
        bool navigable;
    } cases[] = {
        {"http://example.test/ad", true},
        {"https://example.test:8443/a?b=c", true},
        {"HTTP://EXAMPLE.TEST/", true},
        {"http://127.0.0.1:8080/x", true},
        {"file:///etc/hosts", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://example.test/", false},
        {"about:blank", false},
        {"http:///nohost", false},
        {"http:", false},
        {"/ad/page.html", false},
        {"example.test/ad", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNavigableAddress(QUrl(QString::fromUtf8(c.address), QUrl::StrictMode)), c.navigable)
            << c.address;
}

// Serves /ok (a small page), /download (an attachment) and 404 for the rest.
class TinyHttpServer {
public:
    TinyHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (auto* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    const QByteArray req = s->readAll();
                    const QByteArray path = req.split(' ').value(1);
                    QByteArray head, body;
                    if (path == "/ok") {
                        body = "<html><body>ad</body></html>";
                        head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
                    } else if (path == "/download") {
                        body = QByteArray(2048, 'x');
                        head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                               "Content-Disposition: attachment; filename=\"got.bin\"\r\n";
                    } else if (path == "/tofile") {
                        body = "<html><body><script>location.href='file:///etc/hosts'</script>"
                               "</body></html>";
                        head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
                    } else {
                        body = "no";
                        head = "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n";
                    }
                    s->write(head + "Content-Length: " + QByteArray::number(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QLatin1String(path));
    }

private:
    QTcpServer server_;
};

// The engine module runs inside the client: it is loaded only from a folder, and as a
// file, that nobody but the user or root can change.
TEST(WebEngineModule, LoadsOnlyWhatNobodyElseCanChange) {
    const QString built = QStringLiteral(DUNMARRA_WEB_ENGINE_DIR "/" DUNMARRA_WEB_ENGINE_FILE);
    const auto chmod = [](const QString& path, mode_t mode) {
        return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    };
    const struct {
        const char* name;
        std::function<bool(const QString& folder, const QString& file)> make;
        bool loads;
        const char* why;  // "@" the folder, "%" the module's file
    } cases[] = {
        {"a copy of the module", [&](const QString&, const QString& f) { return testsupport::copyCodeFile(built, f); }, true, ""},
        {"missing", [](const QString&, const QString&) { return true; }, false, "%: missing"},
        {"writable by the group",
         [&](const QString&, const QString& f) { return testsupport::copyCodeFile(built, f) && chmod(f, 0775); }, false,
         "%: others may change it (mode 0775)"},
        {"in a folder others may write",
         [&](const QString& d, const QString& f) { return testsupport::copyCodeFile(built, f) && chmod(d, 0777); }, false,
         "@: others may change it (mode 0777)"},
        {"a link to the module", [&](const QString&, const QString& f) { return QFile::link(built, f); }, false,
         "%: it is a symbolic link"},
        {"of another user",
         [&](const QString&, const QString& f) {
             return ::geteuid() == 0 && testsupport::copyCodeFile(built, f) &&
                    ::chown(QFile::encodeName(f).constData(), 65534, 65534) == 0;
         },
         false, "%: it belongs to user 65534, neither this user (0) nor root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString file = folder.path() + "/" DUNMARRA_WEB_ENGINE_FILE;
        if (!c.make(folder.path(), file)) {
            ASSERT_NE(::geteuid(), 0u);
            continue;  // only root can give a file away
        }
        QString why;
        EXPECT_EQ(platform::loadWebEngine(folder.path(), &why) != nullptr, c.loads) << why.toStdString();
        if (!c.loads) {
            EXPECT_EQ(why, QString::fromUtf8(c.why).replace("%", file).replace("@", folder.path()));
        }
    }
}

class RealWebPanel : public ::testing::Test {
protected:
    void SetUp() override {
        if (testsupport::underAddressSanitizer())
            GTEST_SKIP() << "the web engine library itself aborts under AddressSanitizer "
                            "(new-delete-type-mismatch inside its own code)";
        // This program does not sit beside the engine module.
        platform::setWebEngineFolderForTests(QStringLiteral(DUNMARRA_WEB_ENGINE_DIR));
        panel = std::make_unique<platform::QtWebPanel>(&host, "WebBrowser1");
        panel->setGeometry(0, 0, 200, 100);
        host.resize(300, 200);
        host.show();
        panel->onNavigateComplete = [this](const QString& u) { events << "navigate " + u; };
        panel->onDownloadComplete = [this] { events << "download"; };
        panel->onDocumentComplete = [this](bool top, const QString& u) {
            events << QStringLiteral("document %1 %2").arg(top).arg(u);
        };
        panel->onNavigateError = [this](const QString& u, int) { events << "error " + u; };
    }

    QWidget host;
    std::unique_ptr<platform::QtWebPanel> panel;
    QStringList events;
    TinyHttpServer http;
};

TEST_F(RealWebPanel, LoadsAPageAndRefusesEverythingElse) {
    const QString ok = http.url("/ok");
    ASSERT_TRUE(panel->Navigate(ok));
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.size() >= 3; })) << events.join('|').toStdString();
    EXPECT_EQ(events, (QStringList{"navigate " + ok, "download", "document 1 " + ok}));

    // Not navigable: nothing starts, nothing is reported, the page stays.
    events.clear();
    for (const char* bad : {"file:///etc/hosts", "javascript:document.body.innerHTML='x'", "about:blank"})
        EXPECT_FALSE(panel->Navigate(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(panel->LocationURL(), ok);

    // A page that sends itself to a local file stays where it is; a download is refused.
    ASSERT_TRUE(panel->Navigate(http.url("/tofile")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.contains("download"); }));
    // The refused download leaves the page as it is; a navigation to the file would have
    // begun within this second (the engine starts one within milliseconds).
    testsupport::pumpFor(1000);
    auto* view = panel->findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->url().scheme(), QStringLiteral("http"));

    const QString before = view->url().toString();
    panel->Navigate(http.url("/download"));
    // Nothing happens to the view: a navigation would begin within this second.
    testsupport::pumpFor(1000);
    EXPECT_EQ(view->url().toString(), before);

    // A right click opens no menu.
    auto* target = view->focusProxy() ? view->focusProxy() : view;
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(10, 10), target->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(target, &menuEvent);
    testsupport::pumpEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMenu*>(w) && w->isVisible());
}

TEST_F(RealWebPanel, UnreachableAddressReportsANavigationError) {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    const QString url = QStringLiteral("http://127.0.0.1:%1/ad").arg(port);
    ASSERT_TRUE(panel->Navigate(url));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !events.isEmpty(); }));
    EXPECT_TRUE(events.first().startsWith("error ")) << events.join('|').toStdString();
}

}  // namespace
