#pragma once
// A real SOCKS5 proxy for tests: the Debian microsocks, started on 127.0.0.1 at a free
// port, with or without a user name and password, and stopped when the object goes.

#include <QProcess>
#include <QString>
#include <cstdint>

namespace testsupport {

class Microsocks {
  public:
    // Empty user: no authentication.
    explicit Microsocks(const QString& user = {}, const QString& password = {});
    ~Microsocks();
    Microsocks(const Microsocks&) = delete;
    Microsocks& operator=(const Microsocks&) = delete;

    // The proxy accepts connections (false when the program is missing or did not start).
    bool ready() const { return ready_; }
    uint16_t port() const { return port_; }

  private:
    QProcess proc_;
    uint16_t port_ = 0;
    bool ready_ = false;
};

}  // namespace testsupport
