#pragma once
// The voice clips, spoken by the speech synthesizer (espeak-ng). One run speaks every text
// of one voice, with a long pause after each, and is cut into one clip per text at those
// pauses: a run per clip would pay the synthesizer's start-up a hundred times over. Each
// clip is trimmed to its sound with a short margin, faded in and out and brought to one
// peak level, so that every clip plays equally loud.
//
// Each run gets an environment of its own: PATH, and a home and runtime folder inside a
// scratch folder the caller gives and removes. The synthesizer loads the sound system's
// client library even when it writes to standard output; without a runtime folder that
// library makes one in /tmp under a random name and seeds the C library's random numbers
// to do so, and the voices whose breath and roughness draw on those numbers then sound
// different every run. In the private folders the library finds its state where it
// expects it, seeds nothing, and writes nothing outside the scratch folder.

#include <QString>
#include <QStringList>
#include <vector>

#include "wave.h"

namespace soundgen {

struct SpeechRun {
    QString voice;      // the synthesizer's voice name
    QStringList texts;  // what to say, in order
};

// Runs `program` once per run, all at once, each with its home and runtime folder in
// `scratch` (an existing folder of the caller's, private to the user), and gives each
// run's clips, one per text, in order. False with *error when a run failed or its pauses
// do not part it into one clip per text.
bool speak(const QString& program, const QString& scratch, const std::vector<SpeechRun>& runs,
           std::vector<std::vector<Samples>>* clips, QString* error);

}  // namespace soundgen
