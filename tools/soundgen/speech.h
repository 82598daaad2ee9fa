#pragma once
// The voice clips, spoken by the speech synthesizer (espeak-ng). One run speaks every text
// of one voice, with a long pause after each, and is cut into one clip per text at those
// pauses: a run per clip would pay the synthesizer's start-up a hundred times over. Each
// clip is trimmed to its sound with a short margin, faded in and out and brought to one
// peak level, so that every clip plays equally loud.

#include <QString>
#include <QStringList>
#include <vector>

#include "wave.h"

namespace soundgen {

struct SpeechRun {
    QString voice;      // the synthesizer's voice name
    QStringList texts;  // what to say, in order
};

// Runs `program` once per run, all at once, and gives each run's clips, one per text, in
// order. False with *error when a run failed or its pauses do not part it into one clip
// per text.
bool speak(const QString& program, const std::vector<SpeechRun>& runs,
           std::vector<std::vector<Samples>>* clips, QString* error);

}  // namespace soundgen
