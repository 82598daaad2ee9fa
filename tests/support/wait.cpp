/*
 * Implements test waits that pump Qt events until a condition holds, and cuts them short when a
 * watched process ends. Each ProcessWatch adds itself to a per-thread list when built and removes
 * itself when destroyed. `waitUntil` notes the watches running when it begins, checks them after
 * every pump, and, once one has ended, waits kAfterEndMs more before giving up and having that
 * watch report through `tellEnd`. `processAlive` tells a live process from a gone or zombie one
 * through kill and /proc.
 */
#include "support/wait.h"

#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace testsupport {

namespace {

std::vector<ProcessWatch*>& watches() {
    // Thread-local, so watches made on one thread never affect the waits of another.
    thread_local std::vector<ProcessWatch*> list;
    return list;
}

// A watch can be destroyed while a wait runs, for example by code that pred or a delivered event
// runs, so a noted pointer is only used while it is still in the list.
bool watched(const ProcessWatch* w) {
    const auto& list = watches();
    return std::find(list.begin(), list.end(), w) != list.end();
}

}  // namespace

void pumpEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    // Only watches running at the start count, so a process that had already ended does not
    // shorten this wait.
    std::vector<ProcessWatch*> running;
    for (ProcessWatch* w : watches())
        if (w->running()) running.push_back(w);
    const ProcessWatch* ended = nullptr;
    qint64 endedAt = 0;
    for (;;) {
        pumpEvents();
        // The condition wins over an ended process: a wait whose condition holds returns true even
        // after the cut-off time began.
        if (pred()) return true;
        for (const ProcessWatch* w : running) {
            // Only the first ended watch is noted, and its end time stays fixed.
            if (ended) break;
            if (watched(w) && !w->running()) {
                ended = w;
                endedAt = t.elapsed();
            }
        }
        // For example, with timeoutMs 120000 and a watched process seen ended at 2000 ms, the wait
        // returns false at about 7000 ms.
        if (t.elapsed() >= timeoutMs || (ended && t.elapsed() - endedAt >= kAfterEndMs)) {
            if (ended && watched(ended)) ended->tellEnd();
            return false;
        }
        // The 1 ms sleep keeps the loop from spinning a core between pumps.
        QThread::msleep(1);
    }
}

void pumpFor(int ms) {
    // The condition never holds, so this runs the full time unless a watched process ends.
    waitUntil([] { return false; }, ms);
}

bool processAlive(int64_t pid) {
    // Signal 0 sends nothing; kill only reports whether the process can be signalled.
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return false;
    // "<pid> (<name>) <state> ...": the state follows the last ')'.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    // The last ')' is searched for because the name in parentheses may itself contain one; the
    // state letter sits two bytes after it, past a space.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) != "Z";
}

ProcessWatch::ProcessWatch(const QProcess& child, std::function<QByteArray()> printed)
    : child_(&child), printed_(std::move(printed)) {
    watches().push_back(this);
}

ProcessWatch::ProcessWatch(QString name, int64_t pid, std::function<QByteArray()> printed)
    : name_(std::move(name)), pid_(pid), printed_(std::move(printed)) {
    watches().push_back(this);
}

ProcessWatch::~ProcessWatch() {
    auto& list = watches();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool ProcessWatch::running() const {
    // `child_` is set only by the QProcess constructor; the other form goes by pid.
    return child_ ? child_->state() != QProcess::NotRunning : processAlive(pid_);
}

void ProcessWatch::tellEnd() const {
    QString end;
    if (!child_)
        end = QStringLiteral("%1 (pid %2) ended").arg(name_).arg(pid_);
    else if (child_->exitStatus() == QProcess::CrashExit)
        end = QStringLiteral("%1 crashed").arg(QFileInfo(child_->program()).fileName());
    else
        end = QStringLiteral("%1 ended with status %2")
                  .arg(QFileInfo(child_->program()).fileName())
                  .arg(child_->exitCode());
    // With no `printed` function, the report shows empty output.
    const QByteArray printed = printed_ ? printed_() : QByteArray();
    std::fprintf(stderr, "%s while the test waited; it printed:\n%s\n(end of its output)\n",
                 end.toLocal8Bit().constData(), printed.constData());
    std::fflush(stderr);
}

}  // namespace testsupport
