// Arbitrary bytes as a launch line: the reader never crashes, and whatever it accepts
// keeps the proxy texts within 255 characters and the ports within 0..65535.

#include "connection/launch_line.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString line =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto r = connection::ReadLaunchLine(line);
    using Kind = connection::LaunchResult::Kind;
    if (r.kind == Kind::Bad) {
        if (r.badField < 1 || r.badField > 18 || !r.values.Ticket.isEmpty()) std::abort();
        return 0;
    }
    if (r.kind == Kind::Empty) {
        // Only a line of blanks reads as empty.
        for (QChar c : line)
            if (c != QChar(' ')) std::abort();
        return 0;
    }
    const auto& v = r.values;
    if (v.ProxyUser.size() > 255 || v.ProxyPassword.size() > 255) std::abort();
    if (v.ProxyUserLen != v.ProxyUser.size() || v.ProxyPasswordLen != v.ProxyPassword.size())
        std::abort();
    if (v.ServerPort > 65535 || v.ProxyPort > 65535) std::abort();
    (void)r.locationFontSize(0.8);
    return 0;
}
