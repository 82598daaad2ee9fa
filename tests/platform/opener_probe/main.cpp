// Opens the address read from standard input with the client's URL opener and the
// desktop's own launcher, reports "opened 1" or "opened 0" on standard output, then keeps
// its page until standard input closes. The address never stands on its command line.
// With "--local-file <url>" it writes the path of the file URL instead, percent-decoded,
// for a stand-in launcher to read the page by.

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <QUrl>
#include <cstdio>
#include <cstring>

#include "platform/url_opener.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--local-file") == 0) {
        std::fputs(QFile::encodeName(QUrl(QString::fromUtf8(argv[2])).toLocalFile()).constData(), stdout);
        return 0;
    }
    QGuiApplication app(argc, argv);
    QTextStream in(stdin);
    const QString address = in.readLine();
    platform::QtUrlOpener opener;
    std::printf("opened %d\n", opener.open(address) ? 1 : 0);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
