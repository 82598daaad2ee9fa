#include "platform/url_opener.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

#include "platform/http_get.h"
#include "platform/path_checks.h"

namespace platform {

namespace {

constexpr char kPagePattern[] = "page-XXXXXX.html";
constexpr char kPageGlob[] = "page-*.html";

}  // namespace

bool UrlOpener::isOpenable(const QString& address) {
    return HttpGet::IsWebAddress(QUrl(address, QUrl::StrictMode));
}

QtUrlOpener::QtUrlOpener(QString folder, Launch launch, int keepMs)
    : folder_(std::move(folder)),
      launch_(launch ? std::move(launch)
                     : Launch([](const QUrl& page) { return QDesktopServices::openUrl(page); })),
      keepMs_(keepMs),
      timers_(std::make_unique<QObject>()) {}

QtUrlOpener::~QtUrlOpener() {
    timers_.reset();
    for (const QString& page : pages_) QFile::remove(page);
}

QString QtUrlOpener::defaultFolder() {
    return runtimeFolder(QStringLiteral("dunmarra-links"));
}

QByteArray QtUrlOpener::forwardingPage(const QUrl& url) {
    const QByteArray target = url.toString(QUrl::FullyEncoded).toHtmlEscaped().toUtf8();
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
           "<meta name=\"referrer\" content=\"no-referrer\">\n"
           "<meta http-equiv=\"refresh\" content=\"0;url=" +
           target + "\">\n</head><body><a href=\"" + target + "\">&rarr;</a></body></html>\n";
}

bool QtUrlOpener::open(const QString& address) {
    if (!isOpenable(address)) return false;
    if (const QString fault = privateFolderFault(folder_); !fault.isEmpty()) {
        qWarning("web page not opened: %s: %s", qPrintable(folder_), qPrintable(fault));
        return false;
    }
    removeStale();
    // Created anew (mode 0600) under a name nobody else can have taken.
    QTemporaryFile file(QDir(folder_).filePath(QLatin1String(kPagePattern)));
    if (!file.open()) return false;
    const QByteArray page = forwardingPage(QUrl(address, QUrl::StrictMode));
    if (file.write(page) != page.size() || !file.flush()) return false;
    file.close();
    file.setAutoRemove(false);
    const QString path = file.fileName();
    pages_ << path;
    if (!launch_(QUrl::fromLocalFile(path))) {
        remove(path);
        return false;
    }
    QTimer::singleShot(keepMs_, timers_.get(), [this, path] { remove(path); });
    return true;
}

void QtUrlOpener::remove(const QString& page) {
    QFile::remove(page);
    pages_.removeAll(page);
}

void QtUrlOpener::removeStale() {
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-qint64{keepMs_});
    const QFileInfoList found =
        QDir(folder_).entryInfoList({QLatin1String(kPageGlob)}, QDir::Files);
    for (const QFileInfo& f : found)
        if (!pages_.contains(f.filePath()) && f.lastModified() < before)
            QFile::remove(f.filePath());
}

}  // namespace platform
