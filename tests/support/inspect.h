#pragma once
// Reading the screen of a client run with DUNMARRA_INSPECT: ask the real binary with
// SIGUSR1 and wait for its "inspect: <n>" line, or read a reading already written; then
// look windows, controls and timers up by name.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "support/wait.h"

namespace testsupport {

struct ScreenReading {
    int n = 0;
    QJsonObject json;
    QString jsonPath;
    std::map<QString, QString> pictures;  // window name -> path of its PNG
    // When the process announced the reading (steadyMs()); -1 for a reading read from its
    // files alone. The process runs on from then while the test reads the files.
    int64_t announcedMs = -1;

    // The window named `name`; an empty object when there is none.
    QJsonObject window(const QString& name) const;
    // The control named `control` (with its index for an array member) of the window.
    QJsonObject control(const QString& window, const QString& control) const;
    // The timer named `name` of the window.
    QJsonObject timer(const QString& window, const QString& name) const;
};

// Reads reading n from the folder; none when its JSON is missing or unreadable.
std::optional<ScreenReading> readInspection(const QString& folder, int n);

// Sends SIGUSR1 to the process and waits until its output (everything it wrote so far,
// as `output` returns it) holds a line that is or ends in " inspect: <n>" (the client's
// own line, or as a lobby's log passes it on), then reads reading n.
std::optional<ScreenReading> inspectProcess(qint64 pid, const QString& folder, int n,
                                            const std::function<QByteArray()>& output,
                                            int timeoutMs = kWaitCapMs);

// How closely readings of the screen follow each other. A reading makes the client repaint
// and grab its windows, several seconds for a sanitizer build on a busy machine, and the
// client's timers stand still meanwhile.
enum class Pace {
    // Between two readings, as long as the last one took (0.2 s at least): the client keeps
    // half its time for what the test waits for (the pump's frames, a flight of boxes).
    Spaced,
    // Between two readings, as long as the last one took but 1 s at most, counted from the
    // client's announcement of the last one (so the test's reading of its files is part of
    // that second): a state that the client's own clock ends after a couple of seconds (a
    // claim's word, an emoticon, the jing rows) cannot come and go between two of them,
    // unless the announcement reaches the test late (through a lobby's log). The client
    // catches up slowly meanwhile, so the test reads this way only once the client has
    // caught up with the scenario up to the frames that bring the state.
    Close,
};

// Takes readings with `read` until `shown` holds or the wait cap has passed, and keeps the
// last in `reading` (none when a reading failed); true when it shows what was awaited.
// A state that the scenario ends belongs behind a hold line of the scenario.
bool readUntil(std::optional<ScreenReading>& reading, const std::function<std::optional<ScreenReading>()>& read,
               const std::function<bool(const ScreenReading&)>& shown, Pace pace = Pace::Spaced);

}  // namespace testsupport
