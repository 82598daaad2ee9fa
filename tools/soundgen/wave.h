#pragma once
// Mono 16-bit PCM WAV files at the speech synthesizer's rate: the one form soundgen reads
// and writes, and one that the client's sound device plays. Samples are doubles in -1..1
// while they are made.

#include <QByteArray>
#include <QString>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 22050;  // samples per second, the speech synthesizer's own rate

using Samples = std::vector<double>;

// The samples of a mono 16-bit PCM WAV at kRate. A data size larger than the bytes that
// follow (a stream's header, written before its length was known) reads up to the end.
// Returns false and sets *error for anything else.
bool parseWave(const QByteArray& bytes, Samples* out, QString* error);

// The file's bytes: a 44-byte header and the samples, each rounded to the nearest 16-bit
// value and clipped to its range.
QByteArray encodeWave(const Samples& samples);

// Number of samples in `seconds`, rounded.
inline size_t samplesIn(double seconds) {
    return static_cast<size_t>(seconds * kRate + 0.5);
}

}  // namespace soundgen
