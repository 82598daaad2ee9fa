#include "effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// xorshift32: a noise source whose sequence depends on nothing but its seed.
class Noise {
  public:
    explicit Noise(uint32_t seed) : s_(seed != 0 ? seed : 1) {}
    // Uniform in [-1, 1).
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_ / 2147483648.0 - 1.0;
    }
    double between(double lo, double hi) { return lo + (next() + 1.0) / 2.0 * (hi - lo); }

  private:
    uint32_t s_;
};

// One mode of a struck body: a sine from zero that dies away exponentially.
struct Mode {
    double freq;   // Hz
    double amp;    // linear
    double decay;  // seconds to fall to 1/e
};

// A strike at `at` seconds: its modes and a short burst of noise (the contact). It lasts
// until the slowest mode has fallen by 60 dB and fades to zero over its last tenth.
void addStrike(Samples& out, double at, const std::vector<Mode>& modes, double gain,
               double noiseAmp, Noise& noise) {
    double longest = 0;
    for (const Mode& m : modes) longest = std::max(longest, m.decay);
    const size_t start = samplesIn(at);
    const size_t length = samplesIn(longest * 6.9);
    const size_t burst = samplesIn(0.0015);
    const size_t fade = length / 10;
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (const Mode& m : modes) v += m.amp * std::sin(2 * kPi * m.freq * t) * std::exp(-t / m.decay);
        if (i < burst) v += noiseAmp * noise.next() * (1.0 - static_cast<double>(i) / burst);
        if (i + fade >= length) v *= static_cast<double>(length - i) / fade;
        out[start + i] += gain * v;
    }
}

// A plucked or struck tone with its harmonics (amplitudes of 1, 2, 3 ... times freq, each
// dying away faster than the one below): an attack, an exponential decay, and a fade to
// exactly zero over the last fifth of `length` seconds. With wrap, what runs past the end
// goes on at the start, so a loop joins at its seam.
void addTone(Samples& out, double at, double freq, double amp, const std::vector<double>& harmonics,
             double attack, double decay, double length, bool wrap) {
    const size_t start = samplesIn(at);
    const size_t n = samplesIn(length);
    const size_t rise = std::max<size_t>(1, samplesIn(attack));
    const size_t fade = n / 5;
    for (size_t i = 0; i < n; ++i) {
        size_t k = start + i;
        if (k >= out.size()) {
            if (!wrap) break;
            k %= out.size();
        }
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (size_t h = 0; h < harmonics.size(); ++h) {
            const double order = static_cast<double>(h + 1);
            v += harmonics[h] * std::sin(2 * kPi * freq * order * t) * std::exp(-t * order / decay);
        }
        double envelope = i < rise ? static_cast<double>(i) / rise : 1.0;
        if (i + fade >= n) envelope *= static_cast<double>(n - i) / fade;
        out[k] += amp * envelope * v;
    }
}

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void normalize(Samples& s, double peak) {
    double most = 0;
    for (double v : s) most = std::max(most, std::abs(v));
    if (most > 0)
        for (double& v : s) v *= peak / most;
}

// Sixteen beats of a plucked pentatonic tune over a soft bass, quiet: every note that
// runs past the end goes on at the start.
Samples background() {
    constexpr double kBeat = 0.45;
    Samples s(samplesIn(16 * kBeat), 0.0);
    const struct {
        int beat, note;
    } melody[] = {{0, 74},  {1, 76},  {2, 78},  {3, 81},  {4, 78},  {6, 76},  {7, 74},
                  {8, 71},  {9, 74},  {10, 76}, {11, 78}, {12, 76}, {14, 74}},
      bass[] = {{0, 50}, {4, 45}, {8, 47}, {12, 45}};
    for (const auto& m : melody)
        addTone(s, m.beat * kBeat, midiHz(m.note), 0.5, {1.0, 0.4, 0.15}, 0.005, 0.45, 1.8, true);
    for (const auto& b : bass)
        addTone(s, b.beat * kBeat, midiHz(b.note), 0.5, {1.0, 0.2}, 0.02, 0.9, 1.8, true);
    normalize(s, 0.3);
    return s;
}

// A tile laid hard on the table: a bright clack over a dull knock.
Samples discard() {
    Samples s(samplesIn(0.3), 0.0);
    Noise noise(0xDA9A1u);
    addStrike(s, 0.005, {{2350, 1.0, 0.020}, {3870, 0.55, 0.012}, {5650, 0.3, 0.007}, {190, 0.6, 0.040}},
              1.0, 0.8, noise);
    normalize(s, 0.85);
    return s;
}

// A tile slid off the wall and tapped down.
Samples draw() {
    Samples s(samplesIn(0.2), 0.0);
    Noise noise(0x9A1u);
    constexpr double kSlide = 0.06;
    double low = 0;
    for (size_t i = 0; i < samplesIn(kSlide); ++i) {
        low += 0.2 * (noise.next() - low);  // a one-pole low-pass: a soft hiss
        s[i] += 0.25 * std::sin(kPi * static_cast<double>(i) / samplesIn(kSlide)) * low;
    }
    addStrike(s, kSlide, {{1900, 1.0, 0.012}, {3150, 0.5, 0.007}, {240, 0.3, 0.020}}, 1.0, 0.4, noise);
    normalize(s, 0.6);
    return s;
}

// Tiles stirred on the table: many small clacks of random pitch over a low rumble,
// swelling and fading.
Samples shuffle() {
    constexpr double kLength = 1.4;
    Samples s(samplesIn(kLength), 0.0);
    Noise noise(0x5B0FFu);
    auto swell = [](double t) { return std::min({1.0, t / 0.15, std::max(0.0, (1.3 - t) / 0.35)}); };
    for (double t = 0.02; t < 1.3; t += noise.between(0.008, 0.03)) {
        const double pitch = noise.between(0.8, 1.3);
        addStrike(s, t, {{2100 * pitch, 1.0, 0.008}, {3600 * pitch, 0.5, 0.005}},
                  swell(t) * noise.between(0.3, 1.0), 0.5, noise);
    }
    double low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        low += 0.05 * (noise.next() - low);
        s[i] += 0.15 * swell(static_cast<double>(i) / kRate) * low;
    }
    normalize(s, 0.7);
    return s;
}

// Two dice thrown into a bowl: bounces coming faster and softer, each die a light click,
// the bowl ringing under them.
Samples dice() {
    Samples s(samplesIn(1.0), 0.0);
    Noise noise(0xD1CEu);
    const double bounces[] = {0.01, 0.17, 0.30, 0.40, 0.47, 0.52, 0.555, 0.58};
    double gain = 1.0;
    for (double t : bounces) {
        for (int die = 0; die < 2; ++die) {
            const double at = t + (die == 0 ? 0.0 : noise.between(0.008, 0.02));
            const double pitch = noise.between(0.9, 1.15);
            addStrike(s, at, {{3300 * pitch, 1.0, 0.006}, {5200 * pitch, 0.5, 0.004}, {900, 0.3, 0.05}},
                      gain, 0.6, noise);
        }
        gain *= 0.72;
    }
    normalize(s, 0.75);
    return s;
}

// Two rising chime notes: the player's turn.
Samples prompt() {
    Samples s(samplesIn(0.7), 0.0);
    addTone(s, 0.0, 880.0, 0.5, {1.0, 0.3, 0.1}, 0.004, 0.2, 0.55, false);
    addTone(s, 0.12, 1318.51, 0.5, {1.0, 0.3, 0.1}, 0.004, 0.2, 0.55, false);
    normalize(s, 0.6);
    return s;
}

}  // namespace

std::vector<Effect> makeEffects() {
    return {{QStringLiteral("majiang.wav"), background()}, {QStringLiteral("dapai.wav"), discard()},
            {QStringLiteral("qupai.wav"), draw()},         {QStringLiteral("xipai.wav"), shuffle()},
            {QStringLiteral("zhise.wav"), dice()},         {QStringLiteral("tishi.wav"), prompt()}};
}

}  // namespace soundgen
