// The embedded web panel: which addresses it navigates, its events on the real engine
// against a local HTTP server, no context menu, no local files, no downloads.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineView>

#include "platform/web_panel.h"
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

bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

class RealWebPanel : public ::testing::Test {
protected:
    void SetUp() override {
        if (underAddressSanitizer())
            GTEST_SKIP() << "the web engine library itself aborts under AddressSanitizer "
                            "(new-delete-type-mismatch inside its own code)";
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
