/*
 * Takes and reads screen readings of a running client. inspectProcess signals the process, waits
 * for its announcement line in the output, then loads the JSON and PNG files through
 * readInspection. readUntil repeats a read function until a predicate holds, spacing the readings
 * by how long the last one took. The lookups by name return an empty object when nothing matches.
 */
#include "support/inspect.h"

#include <signal.h>

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "support/wait.h"

namespace testsupport {

namespace {

QJsonObject findNamed(const QJsonArray& list,
                      const std::function<bool(const QJsonObject&)>& match) {
    for (const QJsonValue& v : list)
        if (match(v.toObject())) return v.toObject();
    return {};
}

// The wait between two readings: as long as the last one took, within these bounds.
constexpr qint64 kLeastGapMs = 200;
constexpr qint64 kMostCloseGapMs = 1000;

}  // namespace

QJsonObject ScreenReading::window(const QString& name) const {
    return findNamed(json["windows"].toArray(),
                     [&](const QJsonObject& o) { return o["name"].toString() == name; });
}

QJsonObject ScreenReading::control(const QString& windowName, const QString& name) const {
    return findNamed(window(windowName)["controls"].toArray(),
                     [&](const QJsonObject& o) { return o["name"].toString() == name; });
}

QJsonObject ScreenReading::timer(const QString& windowName, const QString& name) const {
    return findNamed(json["timers"].toArray(), [&](const QJsonObject& o) {
        return o["window"].toString() == windowName && o["name"].toString() == name;
    });
}

std::optional<ScreenReading> readInspection(const QString& folder, int n) {
    ScreenReading r;
    r.n = n;
    r.jsonPath = QDir(folder).filePath(QStringLiteral("inspect-%1.json").arg(n));
    QFile f(r.jsonPath);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject()) return std::nullopt;
    r.json = doc.object();
    const QString prefix = QStringLiteral("inspect-%1-").arg(n);
    // In reading 3, a file named inspect-3-table.png is stored under the key table.
    for (const QString& file : QDir(folder).entryList({prefix + "*.png"}, QDir::Files))
        r.pictures[file.mid(prefix.size()).chopped(4)] = QDir(folder).filePath(file);
    return r;
}

std::optional<ScreenReading> inspectProcess(qint64 pid, const QString& folder, int n,
                                            const std::function<QByteArray()>& output,
                                            int timeoutMs) {
    // A pid of 0 or below would signal a whole process group, so it is refused before kill. kill
    // itself also fails for a process that is gone.
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), SIGUSR1) != 0) return std::nullopt;
    const QByteArray line = QStringLiteral("inspect: %1").arg(n).toUtf8();
    const auto said = [&] {
        for (const QByteArray& l : output().split('\n'))
            if (l == line || l.endsWith(' ' + line)) return true;
        return false;
    };
    // A process that has ended says nothing more.
    if (!waitUntil([&] { return said() || !processAlive(pid); }, timeoutMs) || !said()) return std::nullopt;
    const int64_t announced = steadyMs();
    auto reading = readInspection(folder, n);
    if (reading) reading->announcedMs = announced;
    return reading;
}

bool readUntil(std::optional<ScreenReading>& reading, const std::function<std::optional<ScreenReading>()>& read,
               const std::function<bool(const ScreenReading&)>& shown, Pace pace) {
    const qint64 mostGap = pace == Pace::Close ? kMostCloseGapMs : kWaitCapMs;
    reading.reset();
    QElapsedTimer total;
    total.start();
    for (qint64 last = -1; total.elapsed() < kWaitCapMs;) {
        if (last >= 0) {
            // For example, a reading that took 50 ms waits 200 ms. One that took 3 s waits 3 s
            // when Spaced but 1 s when Close.
            qint64 gap = std::clamp<qint64>(last, kLeastGapMs, mostGap);
            // Close counts from the announcement, so the time spent reading the files already
            // counts toward the gap. A reading with no announcement keeps the full gap.
            if (pace == Pace::Close && reading->announcedMs >= 0) gap -= steadyMs() - reading->announcedMs;
            if (gap > 0) pumpFor(static_cast<int>(gap));
        }
        QElapsedTimer one;
        one.start();
        reading = read();
        last = one.elapsed();
        // A failed read ends the loop at once, with `reading` left empty.
        if (!reading) return false;
        if (shown(*reading)) return true;
    }
    return false;
}

}  // namespace testsupport
