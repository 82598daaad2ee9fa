// Opening operator pages in the browser: the address, which may carry the ticket, goes
// into a private page that sends the browser on to it, and never onto a command line or
// into a message; the page is removed after a while.

#include "platform/url_opener.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "support/failure_lines.h"
#include "support/http_server.h"
#include "support/plain_folder.h"
#include "support/sanitizer.h"
#include "support/unsafe_folders.h"
#include "support/wait.h"
#include "support/x_server.h"

namespace {

using platform::QtUrlOpener;
using testsupport::waitUntil;

const QString kTicket = QStringLiteral("TiCkEt7x9Q");

QString signedLink(const QString& page) {
    return page + QStringLiteral("?l=player1&z=") + kTicket +
           QStringLiteral("&m=0123456789abcdef0123456789abcdef");
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Where the page's refresh leads, as a browser reads the attribute.
QString refreshTarget(const QByteArray& page) {
    static const QRegularExpression refresh(
        QStringLiteral(R"re(<meta http-equiv="refresh" content="0;url=([^"]*)">)re"));
    QString target = refresh.match(QString::fromUtf8(page)).captured(1);
    target.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    target.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    target.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return target.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

QStringList pagesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A launcher that keeps what it was handed, and the page's mode and bytes as a browser
// would read them while it opens the page, and answers as told.
struct Recorder {
    std::vector<QUrl> launched;
    std::vector<mode_t> modes;
    std::vector<QByteArray> contents;
    bool answer = true;
    QtUrlOpener::Launch launch() {
        return [this](const QUrl& page) {
            launched.push_back(page);
            modes.push_back(modeOf(page.toLocalFile()));
            contents.push_back(contentOf(page.toLocalFile()));
            return answer;
        };
    }
};

class UrlOpenerTest : public ::testing::Test {
  protected:
    QTemporaryDir root;
    QString folder = root.path() + QStringLiteral("/links");
    Recorder browser;
};

TEST(UrlOpenerPage, LeadsTheBrowserToTheAddressAsItIs) {
    const char* addresses[] = {
        "http://www.dunmarra.test/chongzhi/"
        "member.php?l=player1&z=TiCkEt7x9Q&m=0123456789abcdef0123456789abcdef",
        "https://pay.dunmarra.test:8443/a?b=c&d=e;f#top",
        "http://www.dunmarra.test/x?name=o'neil&v=%41+%2B",
        "http://[::1]:8080/duihuan",
    };
    for (const char* a : addresses) {
        SCOPED_TRACE(a);
        const QUrl url(QString::fromLatin1(a), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid());
        const QByteArray page = QtUrlOpener::forwardingPage(url);
        EXPECT_EQ(refreshTarget(page), url.toString(QUrl::FullyEncoded));
        // Every "&" of the address is written as a character reference.
        EXPECT_FALSE(QString::fromUtf8(page).contains(
            QRegularExpression(QStringLiteral("&(?!amp;|rarr;)"))));
        EXPECT_TRUE(page.contains(
            "<a href=\"" + url.toString(QUrl::FullyEncoded).toHtmlEscaped().toUtf8() + "\">"));
    }
    // The signed link reaches the browser exactly as it was built.
    EXPECT_EQ(refreshTarget(QtUrlOpener::forwardingPage(QUrl(QString::fromLatin1(addresses[0])))),
              QString::fromLatin1(addresses[0]));
}

TEST_F(UrlOpenerTest, APrivatePageIsLaunchedAndRemovedAfterAWhile) {
    const QString link = signedLink(QStringLiteral("http://www.dunmarra.test/chongzhi/member.php"));
    QtUrlOpener opener(folder, browser.launch(), 200);
    ASSERT_TRUE(opener.open(link));

    ASSERT_EQ(browser.launched.size(), 1u);
    const QUrl page = browser.launched[0];
    ASSERT_TRUE(page.isLocalFile());
    EXPECT_FALSE(page.toString().contains(kTicket));
    const QString path = page.toLocalFile();
    EXPECT_EQ(QFileInfo(path).absolutePath(), folder);
    EXPECT_EQ(modeOf(folder) & 07777, 0700u);
    // Read at the launch: the page may be gone by now on a slow machine.
    EXPECT_TRUE(S_ISREG(browser.modes[0]));
    EXPECT_EQ(browser.modes[0] & 07777, 0600u);
    EXPECT_EQ(browser.contents[0], QtUrlOpener::forwardingPage(QUrl(link)));

    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(path); }));
    EXPECT_EQ(pagesIn(folder), QStringList());
}

TEST_F(UrlOpenerTest, NoPageOutlivesItsUse) {
    const QString link = signedLink(QStringLiteral("http://www.dunmarra.test/chongzhi/member.php"));
    {
        // A launch that fails takes its page with it at once.
        browser.answer = false;
        QtUrlOpener opener(folder, browser.launch());
        EXPECT_FALSE(opener.open(link));
        ASSERT_EQ(browser.launched.size(), 1u);
        EXPECT_EQ(pagesIn(folder), QStringList());
    }
    {
        // Pages still kept go with the opener.
        browser.answer = true;
        QtUrlOpener opener(folder, browser.launch());
        ASSERT_TRUE(opener.open(link));
        ASSERT_TRUE(opener.open(link));
        EXPECT_EQ(pagesIn(folder).size(), 2);
    }
    EXPECT_EQ(pagesIn(folder), QStringList());

    // A page left by a run that ended early goes with the next opening once it is older
    // than a page is kept; anything younger, or of another name, stays.
    const QString stale = folder + QStringLiteral("/page-stale1.html");
    const QString young = folder + QStringLiteral("/page-young1.html");
    const QString other = folder + QStringLiteral("/notes.txt");
    for (const QString& f : {stale, young, other}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    {
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    }
    QtUrlOpener opener(folder, browser.launch());
    ASSERT_TRUE(opener.open(link));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_TRUE(QFile::exists(other));
}

// Every real ending of the client runs no destructor and no timer, and a kill runs
// nothing: the page goes in its time all the same. Here the opener lives on and no event
// is handled while the page is waited for, so neither the opener's timer nor its
// destructor can be what removes it.
TEST_F(UrlOpenerTest, APageGoesInItsTimeWithoutTheClientsTimerOrDestructor) {
    const QString link = signedLink(QStringLiteral("http://www.dunmarra.test/chongzhi/member.php"));
    QtUrlOpener opener(folder, browser.launch(), 300);
    ASSERT_TRUE(opener.open(link));
    ASSERT_EQ(browser.launched.size(), 1u);
    const QString path = browser.launched[0].toLocalFile();
    const int64_t cap = testsupport::steadyMs() + testsupport::kWaitCapMs;
    while (QFile::exists(path) && testsupport::steadyMs() < cap)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(pagesIn(folder), QStringList());
}

// A remover that cannot be started is said, and the page goes with the opener's own timer
// all the same. The process limit that makes the fork fail does not bind root.
TEST_F(UrlOpenerTest, ARemoverThatCannotStartIsSaidAndThePageGoesAllTheSame) {
    if (::geteuid() == 0) GTEST_SKIP() << "no process limit binds root";
    const QString link = signedLink(QStringLiteral("http://www.dunmarra.test/chongzhi/member.php"));
    QtUrlOpener opener(folder, browser.launch(), 200);
    const testsupport::FailureLines record{QString()};
    rlimit was {};
    ASSERT_EQ(::getrlimit(RLIMIT_NPROC, &was), 0);
    rlimit none = was;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &none), 0);
    const bool opened = opener.open(link);
    ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &was), 0);
    ASSERT_TRUE(opened);
    const QStringList warnings = record.of(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("forwarding page's remover not started (")) << warnings[0].toStdString();
    EXPECT_TRUE(waitUntil([&] { return pagesIn(folder).isEmpty(); }));
}

// Nothing is written or launched for an address that is not a web page, or into a folder
// that is not the user's alone.
TEST_F(UrlOpenerTest, NothingIsLaunchedForABadAddressOrFolder) {
    for (const char* a : {"file:///etc/passwd", "javascript:alert(1)", "member.php?z=TiCkEt7x9Q",
                          "http:///nohost", ""}) {
        SCOPED_TRACE(a);
        QtUrlOpener opener(folder, browser.launch());
        EXPECT_FALSE(opener.open(QString::fromLatin1(a)));
    }
    EXPECT_TRUE(browser.launched.empty());
    EXPECT_FALSE(QFile::exists(folder));

    for (const auto& c : testsupport::unsafeFolders()) {
        SCOPED_TRACE(c.name);
        const QString f = root.path() + "/" + c.name;
        ASSERT_TRUE(c.make(f));
        QtUrlOpener opener(f, browser.launch());
        // Under the default rules: the refusal is shown, with the folder and why.
        const testsupport::FailureLines lines{QString()};
        EXPECT_FALSE(opener.open(
            signedLink(QStringLiteral("http://www.dunmarra.test/chongzhi/member.php"))));
        EXPECT_EQ(lines.of(QtWarningMsg),
                  QStringList(QStringLiteral("web page not opened: ") + f + ": " + c.why));
        EXPECT_TRUE(browser.launched.empty());
        EXPECT_EQ(pagesIn(f), QStringList());
        EXPECT_EQ(pagesIn(f + "-real"), QStringList());
    }
}

// Messages the toolkit gives while opening, kept instead of written out.
struct CapturedMessages {
    static inline QStringList seen;
    static void keep(QtMsgType, const QMessageLogContext&, const QString& text) { seen << text; }
    CapturedMessages() {
        seen.clear();
        previous = qInstallMessageHandler(&CapturedMessages::keep);
    }
    ~CapturedMessages() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

TEST_F(UrlOpenerTest, TheDesktopsOwnLaunchFailingShowsNoTicket) {
    // This program runs without a desktop: the toolkit's launch fails and says so.
    CapturedMessages messages;
    QtUrlOpener opener(folder);
    const bool opened =
        opener.open(signedLink(QStringLiteral("http://www.dunmarra.test/chongzhi/member.php")));
    if (!opened) {
        EXPECT_EQ(pagesIn(folder), QStringList());
    }
    for (const QString& m : CapturedMessages::seen)
        EXPECT_FALSE(m.contains(kTicket)) << m.toStdString();
}

// A real browser engine handed the page asks the web server for the signed link itself.
TEST_F(UrlOpenerTest, ABrowserGivenThePageReachesTheSignedLink) {
    if (testsupport::underAddressSanitizer())
        GTEST_SKIP() << "the web engine library itself aborts under AddressSanitizer";
    testsupport::HttpServer server;
    server.serve(QStringLiteral("/chongzhi/member.php"), {200, "text/html", "<html>vip</html>"});
    const QString link = signedLink(server.url(QStringLiteral("/chongzhi/member.php")));
    QWebEngineView view;
    // As a desktop browser does, a local page may lead on to the web.
    view.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    QtUrlOpener opener(folder, [&view](const QUrl& page) {
        view.load(page);
        return true;
    });
    ASSERT_TRUE(opener.open(link));
    ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty(); }));
    EXPECT_EQ(server.requests().first(), QUrl(link).path() + "?" + QUrl(link).query());
}

// The client's own opener on a display of its own, with the desktop's launcher replaced
// by a program that records its command line, the page it was given and every process
// whose command line holds the ticket while it runs.
TEST_F(UrlOpenerTest, OnADesktopNoCommandLineHoldsTheTicket) {
    if (!testsupport::XServer::available()) GTEST_SKIP() << "no Xvfb";
    testsupport::XServer x;
    ASSERT_TRUE(x.start()) << x.errors().toStdString();
    // The toolkit splits the launcher's command line at spaces: its folder has none.
    QTemporaryDir binFolder(testsupport::plainFolder() + "/bin-XXXXXX");
    ASSERT_TRUE(binFolder.isValid());
    const QString bin = binFolder.path(), seen = root.path() + "/seen", run = root.path() + "/run";
    for (const QString& d : {seen, run})
        ASSERT_TRUE(QDir().mkdir(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    {
        QFile ticket(root.path() + "/ticket");
        ASSERT_TRUE(ticket.open(QIODevice::WriteOnly));
        ticket.write(kTicket.toLatin1() + "\n");
        // The folders come through the environment, so that any path does; the page's
        // address is percent-encoded, and the probe turns it into the file's path.
        QFile launcher(bin + "/xdg-open");
        ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
        launcher.write(R"sh(#!/bin/sh
s=$OPENER_SEEN
printf '%s\n' "$@" > "$s/argv.part"
cat "$("$OPENER_PROBE" --local-file "$1")" > "$s/page"
grep -lsaF -f "$OPENER_TICKET" /proc/[0-9]*/cmdline > "$s/holders"
mv "$s/argv.part" "$s/argv"
)sh");
        launcher.close();
        ASSERT_TRUE(
            launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin + ":" + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("OPENER_SEEN"), seen);
    env.insert(QStringLiteral("OPENER_TICKET"), root.path() + "/ticket");
    env.insert(QStringLiteral("OPENER_PROBE"), QStringLiteral(DUNMARRA_URL_OPENER_PROBE));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No desktop of a known kind: the toolkit hands documents to xdg-open.
    for (const char* v : {"WAYLAND_DISPLAY", "XAUTHORITY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                          "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("DISPLAY"), x.display());
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(DUNMARRA_URL_OPENER_PROBE), QStringList());
    ASSERT_TRUE(probe.waitForStarted());
    QByteArray output;
    const auto readOutput = [&] { return output += probe.readAll(); };
    testsupport::ProcessWatch watch(probe, readOutput);
    // However the test ends, the probe ends by its own rule.
    const auto finish = qScopeGuard([&] {
        probe.closeWriteChannel();
        probe.waitForFinished(testsupport::kWaitCapMs);
    });
    const QString link = signedLink(QStringLiteral("http://www.dunmarra.test/chongzhi/member.php"));
    probe.write(link.toLatin1() + "\n");
    ASSERT_TRUE(waitUntil(
        [&] { return readOutput().contains("opened ") || probe.state() == QProcess::NotRunning; },
        2 * testsupport::kWaitCapMs))
        << output.toStdString();
    ASSERT_TRUE(output.contains("opened 1")) << output.toStdString();
    EXPECT_TRUE(
        waitUntil([&] { return QFile::exists(seen + "/argv"); }, 2 * testsupport::kWaitCapMs));
    probe.closeWriteChannel();
    EXPECT_TRUE(waitUntil([&] { return probe.state() == QProcess::NotRunning; }));
    readOutput();

    const QStringList argv =
        QString::fromUtf8(contentOf(seen + "/argv")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(argv.size(), 1) << argv.join(' ').toStdString();
    const QUrl page(argv[0]);
    EXPECT_TRUE(page.isLocalFile());
    EXPECT_EQ(QFileInfo(page.toLocalFile()).absolutePath(), run + "/dunmarra-links");
    EXPECT_EQ(contentOf(seen + "/page"), QtUrlOpener::forwardingPage(QUrl(link)));
    EXPECT_EQ(QString::fromUtf8(contentOf(seen + "/holders")), QString());
    EXPECT_FALSE(output.contains(kTicket.toLatin1())) << output.toStdString();
    // The page went with the probe.
    EXPECT_EQ(pagesIn(run + "/dunmarra-links"), QStringList());
}

}  // namespace
