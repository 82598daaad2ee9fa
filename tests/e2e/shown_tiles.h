#pragma once

// Helpers shared by the end-to-end tests that read the running client's tiles.

#include <QProcess>
#include <QRectF>
#include <QString>
#include <vector>

#include "support/inspect.h"

namespace e2e {

// Ends a child process: politely first, then by force.
inline void stopProcess(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

// A tile sprite shown in a reading: its index, resource number and place in Pic1.
struct ShownTile {
    int index;
    int picture;
    QRectF rect;
};

// Every visible tile sprite of a reading.
inline std::vector<ShownTile> shownTiles(const testsupport::ScreenReading& r) {
    std::vector<ShownTile> out;
    for (int i = 0; i <= 135; ++i) {
        const auto s = r.control("MainForm", QStringLiteral("MJ_Image(%1)").arg(i));
        if (!s["visible"].toBool()) continue;
        out.push_back({i, s["picture"].toString().mid(4).toInt(),
                       QRectF(s["left"].toDouble(), s["top"].toDouble(), s["width"].toDouble(), s["height"].toDouble())});
    }
    return out;
}

// The visible tile sprites showing one picture.
inline std::vector<ShownTile> shownTiles(const testsupport::ScreenReading& r, int picture) {
    std::vector<ShownTile> out;
    for (const auto& t : shownTiles(r))
        if (t.picture == picture) out.push_back(t);
    return out;
}

}  // namespace e2e
