#pragma once
// An X server of its own (Xvfb) on a free display, for tests that need a real display. The
// server picks the display and names it on a pipe (-displayfd); nothing is passed to it
// through a shell or an authority file, so any TMPDIR or HOME does.

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace testsupport {

class XServer {
  public:
    ~XServer() { stop(); }

    // Whether Xvfb is installed.
    static bool available();
    // Starts the server with one screen of `screen` (WxHxD); false when it did not start or
    // ended before it named its display (errors() says why).
    bool start(const QString& screen = QStringLiteral("1280x1024x24"));
    // ":<n>", once started.
    const QString& display() const { return display_; }
    // What the server wrote to its standard error so far.
    QByteArray errors();
    // Ends the server with SIGTERM, so that it removes its lock file and socket in /tmp;
    // killed only when it does not end within the wait cap.
    void stop();

  private:
    QProcess xvfb_;
    QString display_;
    QByteArray errors_;
};

}  // namespace testsupport
