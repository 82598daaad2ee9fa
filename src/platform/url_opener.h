#pragma once
// Opens an operator's web page in the user's browser. Only absolute http and https
// addresses with a host are opened; anything else opens nothing.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

namespace platform {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the browser.
    virtual bool open(const QString& address) = 0;
    // An absolute http or https address with a host.
    static bool isOpenable(const QString& address);
};

// Through the desktop's handler. An address may carry the ticket (the signed recharge
// link), and a command line, or a message about a failed start, can be read by others, so
// the address is never handed over itself: it goes into a page of its own in a private
// folder that sends the browser on to it, and the page's file:// address is opened
// instead. The page is removed when its time is up, by a detached process that outlives
// the client's end, by the opener's timer and with the opener, whichever comes first.
class QtUrlOpener : public UrlOpener {
  public:
    // Hands a page's file:// address to the desktop; QDesktopServices by default.
    using Launch = std::function<bool(const QUrl& page)>;
    // Long enough for a browser that has to start first to read the page.
    static constexpr int kKeepMs = 60000;

    explicit QtUrlOpener(QString folder = defaultFolder(), Launch launch = {},
                         int keepMs = kKeepMs);
    ~QtUrlOpener() override;
    QtUrlOpener(const QtUrlOpener&) = delete;
    QtUrlOpener& operator=(const QtUrlOpener&) = delete;

    bool open(const QString& address) override;

    // $XDG_RUNTIME_DIR/dunmarra-links, or /tmp/dunmarra-links-<uid> without it; it must be
    // the user's own with no access for others, or nothing is opened.
    static QString defaultFolder();
    // The page that sends a browser on to url at once (a refresh to it, and a link to it
    // for a browser that does not follow refreshes), url escaped for HTML.
    static QByteArray forwardingPage(const QUrl& url);

  private:
    void remove(const QString& page);
    // Pages of earlier runs that ended before removing theirs.
    void removeStale();

    QString folder_;
    Launch launch_;
    int keepMs_;
    QStringList pages_;
    // Context of the removal timers: they go with the opener.
    std::unique_ptr<QObject> timers_;
};

}  // namespace platform
