#pragma once
// Opens an operator's web page in the user's browser. Only absolute http and https
// addresses with a host are opened; anything else opens nothing.

#include <QString>

namespace platform {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the browser.
    virtual bool open(const QString& address) = 0;
    // An absolute http or https address with a host.
    static bool isOpenable(const QString& address);
};

// Through the desktop's handler of web addresses.
class QtUrlOpener : public UrlOpener {
  public:
    bool open(const QString& address) override;
};

}  // namespace platform
