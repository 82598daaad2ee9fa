#include "speech.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcessEnvironment>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

namespace soundgen {

namespace {

// The pause the run puts after each text, and the shortest silence that parts two clips:
// well above the pause the synthesizer makes between sentences of one text (about 0.4 s).
constexpr int kPauseMs = 1500;
constexpr double kMinGap = 0.8;
// A sample at most this loud counts as silence.
constexpr double kQuiet = 16.0 / 32768.0;
// The synthesizer's amplitude (its default is 100, which clips now and then), and the
// peak every clip is brought to.
constexpr const char* kAmplitude = "60";
constexpr double kPeak = 0.7;
// Margins kept around a clip's sound, and its fades.
constexpr double kLead = 0.01, kTrail = 0.03, kFadeIn = 0.005, kFadeOut = 0.01;
// A run that takes longer than this has hung (a busy machine runs it in seconds).
constexpr int kRunLimitMs = 300000;

// The clips of a run's samples: the stretches of sound that silences of at least
// `minGap` seconds part, each trimmed, faded and normalized.
std::vector<Samples> cutAtPauses(const Samples& run, double minGap) {
    // The stretches from a loud sample to the last loud one before a long silence.
    std::vector<std::pair<size_t, size_t>> stretches;
    const size_t gap = samplesIn(minGap);
    for (size_t i = 0; i < run.size(); ++i) {
        if (std::abs(run[i]) <= kQuiet) continue;
        if (stretches.empty() || i - stretches.back().second > gap)
            stretches.emplace_back(i, i);
        else
            stretches.back().second = i;
    }
    std::vector<Samples> clips;
    for (const auto& [first, last] : stretches) {
        const size_t from = first > samplesIn(kLead) ? first - samplesIn(kLead) : 0;
        const size_t to = std::min(run.size(), last + 1 + samplesIn(kTrail));
        Samples c(run.begin() + static_cast<std::ptrdiff_t>(from), run.begin() + static_cast<std::ptrdiff_t>(to));
        double most = 0;
        for (double v : c) most = std::max(most, std::abs(v));
        const size_t in = std::min(c.size(), samplesIn(kFadeIn));
        const size_t out = std::min(c.size(), samplesIn(kFadeOut));
        for (size_t i = 0; i < c.size(); ++i) {
            double g = kPeak / most;
            if (i < in) g *= static_cast<double>(i) / in;
            if (i + out >= c.size()) g *= static_cast<double>(c.size() - 1 - i) / out;
            c[i] *= g;
        }
        clips.push_back(std::move(c));
    }
    return clips;
}

// The environment of run `index`: PATH (and the synthesizer's data folder when one is
// named), a home and a runtime folder of the run's own in `scratch`, nothing else.
bool runEnvironment(const QString& scratch, size_t index, QProcessEnvironment* env, QString* error) {
    const QString home = scratch + QStringLiteral("/home%1").arg(index);
    const QString runtime = scratch + QStringLiteral("/run%1").arg(index);
    for (const QString& folder : {home, runtime}) {
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            *error = QStringLiteral("cannot make ") + folder;
            return false;
        }
    }
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const char* kept : {"PATH", "ESPEAK_DATA_PATH"})
        if (system.contains(QLatin1String(kept))) env->insert(QLatin1String(kept), system.value(QLatin1String(kept)));
    env->insert(QStringLiteral("HOME"), home);
    env->insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return true;
}

}  // namespace

bool speak(const QString& program, const QString& scratch, const std::vector<SpeechRun>& runs,
           std::vector<std::vector<Samples>>* clips, QString* error) {
    std::vector<QProcessEnvironment> environments(runs.size());
    for (size_t i = 0; i < runs.size(); ++i)
        if (!runEnvironment(scratch, i, &environments[i], error)) return false;
    std::vector<std::unique_ptr<QProcess>> processes;
    QEventLoop loop;
    size_t running = runs.size();
    for (size_t i = 0; i < runs.size(); ++i) {
        const SpeechRun& r = runs[i];
        // The texts as SSML, each followed by its pause.
        QString ssml = QStringLiteral("<speak>");
        for (const QString& t : r.texts)
            ssml += t.toHtmlEscaped() + QStringLiteral("<break time=\"%1ms\"/>\n").arg(kPauseMs);
        ssml += QStringLiteral("</speak>\n");
        auto p = std::make_unique<QProcess>();
        QObject::connect(p.get(), &QProcess::finished, &loop, [&] {
            if (--running == 0) loop.quit();
        });
        QObject::connect(p.get(), &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart && --running == 0) loop.quit();
        });
        p->setProcessEnvironment(environments[i]);
        p->start(program, {QStringLiteral("-m"), QStringLiteral("-a"), QLatin1String(kAmplitude),
                           QStringLiteral("-v"), r.voice, QStringLiteral("--stdout"), QStringLiteral("--stdin")});
        p->write(ssml.toUtf8());
        p->closeWriteChannel();
        processes.push_back(std::move(p));
    }
    // Every pipe is served while the runs go on together.
    QTimer::singleShot(kRunLimitMs, &loop, &QEventLoop::quit);
    if (running > 0) loop.exec();

    clips->clear();
    for (size_t i = 0; i < runs.size(); ++i) {
        QProcess& p = *processes[i];
        const QString what = program + QStringLiteral(" -v ") + runs[i].voice;
        if (p.state() != QProcess::NotRunning || p.error() == QProcess::FailedToStart ||
            p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            *error = what + QStringLiteral(": ") +
                     (p.error() == QProcess::FailedToStart
                          ? QStringLiteral("cannot start (scripts/setup installs espeak-ng)")
                          : p.state() != QProcess::NotRunning
                                ? QStringLiteral("still running after %1 s").arg(kRunLimitMs / 1000)
                                : QStringLiteral("failed: ") + QString::fromLocal8Bit(p.readAllStandardError()));
            return false;
        }
        Samples run;
        QString waveError;
        if (!parseWave(p.readAllStandardOutput(), &run, &waveError)) {
            *error = what + QStringLiteral(": ") + waveError;
            return false;
        }
        clips->push_back(cutAtPauses(run, kMinGap));
        if (clips->back().size() != static_cast<size_t>(runs[i].texts.size())) {
            *error = QStringLiteral("%1: %2 clips for %3 texts; a text holds a pause as long as the one between texts")
                         .arg(what).arg(clips->back().size()).arg(runs[i].texts.size());
            return false;
        }
    }
    return true;
}

}  // namespace soundgen
