// Opens the address read from standard input with the client's URL opener and the
// desktop's own launcher, reports "opened 1" or "opened 0" on standard output, then keeps
// its page until standard input closes. The address never stands on its command line.

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "platform/url_opener.h"

int main(int argc, char** argv) {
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
