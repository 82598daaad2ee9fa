#pragma once
// The table's six effect sounds, synthesized: the background music (a quiet loop that
// joins seamlessly where it starts again), the discard, the draw, the shuffle, the dice
// and the prompt. Every noise comes from a fixed-seed generator of our own, so the same
// program makes the same samples.

#include <QString>
#include <vector>

#include "wave.h"

namespace soundgen {

struct Effect {
    QString file;  // the name the client asks for in its music folder
    Samples samples;
};

std::vector<Effect> makeEffects();

}  // namespace soundgen
