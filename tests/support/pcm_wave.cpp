/*
 * Parses a whole WAV file in memory. It walks the RIFF chunks from offset 12, checks that the
 * format chunk is 16-bit PCM, and returns the samples of the first data chunk that follows it.
 */
#include "support/pcm_wave.h"

#include <QFile>
#include <QtEndian>

namespace testsupport {

std::optional<PcmWave> readPcmWave(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray b = f.readAll();
    // The 12-byte RIFF header: tag, total size (not checked) and form type.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return std::nullopt;
    auto u16 = [&b](qsizetype at) { return qFromLittleEndian<uint16_t>(b.constData() + at); };
    auto u32 = [&b](qsizetype at) { return qFromLittleEndian<uint32_t>(b.constData() + at); };
    std::optional<PcmWave> format;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = u32(at + 4), body = at + 8;
        // A chunk whose stated size runs past the file's end refuses the whole file.
        if (body + size > b.size()) return std::nullopt;
        if (id == "fmt ") {
            if (size < 16) return std::nullopt;
            PcmWave w;
            w.channels = u16(body + 2);
            w.rate = static_cast<int>(u32(body + 4));
            const int blockAlign = u16(body + 12);
            // The frame size must match the channels, and the byte rate must match the rate: for
            // stereo at 44100 Hz, blockAlign is 4 and the byte rate is 176400.
            if (u16(body) != 1 || u16(body + 14) != 16 || w.channels < 1 || w.channels > 2 ||
                w.rate < 8000 || w.rate > 48000 || blockAlign != 2 * w.channels ||
                u32(body + 8) != static_cast<uint32_t>(w.rate * blockAlign))
                return std::nullopt;
            format = w;
        } else if (id == "data") {
            // A data chunk before any format chunk is refused, and so is one holding no frames or
            // a partial frame: stereo with size 6 fails.
            if (!format || size < 2 * format->channels || size % (2 * format->channels) != 0)
                return std::nullopt;
            format->samples.reserve(static_cast<size_t>(size / 2));
            for (qsizetype i = body; i < body + size; i += 2)
                format->samples.push_back(static_cast<int16_t>(u16(i)));
            return format;
        }
        // Chunks are padded to an even length, so a 5-byte chunk advances 14 bytes.
        at = body + size + (size & 1);
    }
    // No data chunk was reached.
    return std::nullopt;
}

}  // namespace testsupport
