#include "platform/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/http_get.h"

namespace platform {

bool UrlOpener::isOpenable(const QString& address) {
    return HttpGet::IsWebAddress(QUrl(address, QUrl::StrictMode));
}

bool QtUrlOpener::open(const QString& address) {
    if (!isOpenable(address)) return false;
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace platform
