/*
 * Converts between Samples and the bytes of a mono 16-bit PCM WAV: parseWave walks the RIFF
 * chunks, checks the format chunk and turns the data chunk's little-endian values into doubles,
 * and encodeWave writes a fixed 44-byte header followed by the rounded values. The helpers below
 * read or append raw little-endian fields and check no bounds themselves, so every caller first
 * makes sure the bytes are there.
 */
#include "wave.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

uint32_t u32At(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}
uint16_t u16At(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}

void putU32(QByteArray& b, uint32_t v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
void putU16(QByteArray& b, uint16_t v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

}  // namespace

bool parseWave(const QByteArray& bytes, Samples* out, QString* error) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        *error = QStringLiteral("not a RIFF/WAVE file");
        return false;
    }
    bool formatSeen = false;
    qsizetype at = 12;
    // Each chunk is an id and a 32-bit size; chunks other than "fmt " and "data" are stepped over.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32At(bytes, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            // The format fields sit at fixed offsets in the first 16 bytes of the chunk body; a
            // shorter body ends the walk and gives the chunk error below.
            if (size < 16 || body + 16 > bytes.size()) break;
            const uint16_t format = u16At(bytes, body);
            const uint16_t channels = u16At(bytes, body + 2);
            const uint32_t rate = u32At(bytes, body + 4);
            const uint16_t bits = u16At(bytes, body + 14);
            if (format != 1 || channels != 1 || rate != kRate || bits != 16) {
                *error = QStringLiteral("format %1, %2 channels, %3 Hz, %4 bits: not mono 16-bit PCM at %5 Hz")
                             .arg(format).arg(channels).arg(rate).arg(bits).arg(kRate);
                return false;
            }
            formatSeen = true;
        } else if (id == "data") {
            // A data chunk before any format chunk ends the walk, since its samples could not be
            // checked.
            if (!formatSeen) break;
            const qsizetype end = std::min(bytes.size(), body + size);
            out->clear();
            out->reserve(static_cast<size_t>((end - body) / 2));
            for (qsizetype i = body; i + 2 <= end; i += 2)
                out->push_back(static_cast<int16_t>(u16At(bytes, i)) / 32768.0);
            return true;
        }
        // RIFF pads an odd-sized chunk with one byte: a chunk of size 5 puts the next one at body
        // + 6.
        at = body + size + (size & 1);
    }
    *error = QStringLiteral("no format and data chunks");
    return false;
}

QByteArray encodeWave(const Samples& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    QByteArray w;
    w.reserve(44 + static_cast<qsizetype>(dataBytes));
    w.append("RIFF");
    // The RIFF size counts everything after its own 8 bytes: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data header, so 100 samples give 36 + 200 = 236.
    putU32(w, 36 + dataBytes);
    w.append("WAVEfmt ");
    putU32(w, 16);
    putU16(w, 1);  // PCM
    putU16(w, 1);  // mono
    putU32(w, kRate);
    putU32(w, kRate * 2);  // bytes per second
    putU16(w, 2);          // bytes per sample frame
    putU16(w, 16);         // bits per sample
    w.append("data");
    putU32(w, dataBytes);
    for (double s : samples) {
        // Scaling by 32767 keeps 1.0 and -1.0 symmetric at ±32767, so -32768 is never written.
        const double v = std::round(std::clamp(s, -1.0, 1.0) * 32767.0);
        putU16(w, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return w;
}

}  // namespace soundgen
