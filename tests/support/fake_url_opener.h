#pragma once
// A UrlOpener that records the addresses it would open and can be told to fail. Like the
// real one it takes only absolute http and https addresses.

#include <QStringList>

#include "platform/url_opener.h"

namespace testsupport {

class RecordingUrlOpener : public platform::UrlOpener {
  public:
    bool open(const QString& address) override {
        if (fail || !isOpenable(address)) return false;
        opened << address;
        return true;
    }
    QStringList opened;
    bool fail = false;
};

}  // namespace testsupport
