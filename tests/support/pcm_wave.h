#pragma once
// Reads a WAV file as the client's sound device plays it: 16-bit PCM.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace testsupport {

struct PcmWave {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

// The samples of a RIFF/WAVE file whose format chunk says PCM (format 1), 16 bits, one or
// two channels and a rate of 8000 to 48000 Hz, and whose data chunk lies whole in the
// file and holds at least one sample frame; nothing for any other file.
std::optional<PcmWave> readPcmWave(const QString& path);

}  // namespace testsupport
