/*
 * Implements the recording sound device and the buffers it hands out. Each FakeSoundBuffer keeps
 * only its device and its id, and reads and writes its state in the device's buffers_ vector at
 * index id − 1. That state therefore stays in the vector after the buffer is destroyed, where
 * tests can still read it. Every buffer operation goes through record(), which appends a Call to
 * the log and returns that call's ok flag as the operation's result. writeTestWav builds a minimal
 * PCM WAV file in memory and writes it in one go.
 */
#include "support/fake_sound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace testsupport {

class FakeSoundBuffer : public platform::SoundBuffer {
  public:
    FakeSoundBuffer(FakeSoundDevice& d, int id) : d_(d), id_(id) {}
    // Release bypasses call(), so it is logged as succeeding even on a failing channel; marking
    // the state dead makes live() and playing() skip it.
    ~FakeSoundBuffer() override {
        auto& b = state();
        b.alive = false;
        b.playing = false;
        d_.calls_.push_back({"release", id_, b.path, b.channel, 0, true});
    }
    bool play(bool looping) override {
        // A failed play is still logged but leaves playing, looping and the play count untouched.
        if (!call("play", looping ? 1 : 0, d_.failPlay)) return false;
        auto& b = state();
        b.playing = true;
        b.looping = looping;
        ++b.plays;
        return true;
    }
    bool stop() override {
        if (!call("stop", 0, d_.failStop)) return false;
        state().playing = false;
        return true;
    }
    // Rewind changes no buffer state; only its log entry shows it happened.
    bool rewind() override { return call("rewind", 0, d_.failRewind); }
    bool setVolume(int32_t v) override {
        if (!call("volume", v, d_.failVolume)) return false;
        state().volume = v;
        return true;
    }

  private:
    // at() throws for an id that names no made buffer; ids start at 1, so id 1 is index 0.
    FakeSoundDevice::Buffer& state() { return d_.buffers_.at(id_ - 1); }
    bool call(const char* op, int value, bool fail) {
        const auto& b = state();
        // A channel in failChannels fails the operation even when the operation's own flag is
        // clear.
        fail = fail || d_.failChannels.count(b.channel) != 0;
        return d_.record({op, id_, b.path, b.channel, value, !fail});
    }
    FakeSoundDevice& d_;
    int id_;
};

bool FakeSoundDevice::record(Call c) {
    calls_.push_back(c);
    return c.ok;
}

bool FakeSoundDevice::open() {
    // opened_ follows the latest open(), so a failed open after a good one stops createBuffer from
    // making buffers.
    opened_ = !failOpen;
    return record({"open", 0, {}, kMainChannel, 0, opened_});
}

std::unique_ptr<platform::SoundBuffer> FakeSoundDevice::createBuffer(const QString& path,
                                                                     int channel) {
    // Like the real device: only an open device and an existing file make a buffer.
    bool ok = opened_ && !failCreate && failChannels.count(channel) == 0 && isWaveFile(path);
    // A failed create is logged with buffer 0 and adds no Buffer entry, so the ids of made buffers
    // stay consecutive.
    if (!ok) {
        record({"create", 0, path, channel, 0, false});
        return nullptr;
    }
    Buffer b;
    // The id is one past the current size, e.g. with two buffers made the next gets id 3 and sits
    // at index 2.
    b.id = static_cast<int>(buffers_.size()) + 1;
    b.path = path;
    b.channel = channel;
    buffers_.push_back(b);
    record({"create", b.id, path, channel, 0, true});
    return std::make_unique<FakeSoundBuffer>(*this, b.id);
}

std::vector<FakeSoundDevice::Buffer> FakeSoundDevice::playing() const {
    std::vector<Buffer> r;
    for (const auto& b : buffers_)
        if (b.alive && b.playing) r.push_back(b);
    return r;
}

const FakeSoundDevice::Buffer* FakeSoundDevice::live(int channel) const {
    // Searching from the back returns the newest live buffer when a channel has several.
    for (auto it = buffers_.rbegin(); it != buffers_.rend(); ++it)
        if (it->alive && it->channel == channel) return &*it;
    return nullptr;
}

std::vector<FakeSoundDevice::Call> FakeSoundDevice::callsOf(const QString& op) const {
    std::vector<Call> r;
    for (const auto& c : calls_)
        if (c.op == op) r.push_back(c);
    return r;
}

bool writeTestWav(const QString& path, int milliseconds) {
    QDir().mkpath(QFileInfo(path).path());
    const uint32_t rate = 8000;
    // Two bytes per mono 16-bit sample, e.g. 50 ms gives 8000 × 2 × 50 / 1000 = 800 data bytes.
    const uint32_t dataBytes = rate * 2 * static_cast<uint32_t>(milliseconds) / 1000;
    QByteArray w;
    auto u32 = [&w](uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        w.append(b, 4);
    };
    auto u16 = [&w](uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        w.append(b, 2);
    };
    w.append("RIFF");
    // The RIFF size counts everything after this field: 4 for WAVE, 24 for the fmt chunk, 8 for
    // the data header, then the samples.
    u32(36 + dataBytes);
    w.append("WAVEfmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);  // bytes per second
    u16(2);         // block align
    u16(16);        // bits per sample
    w.append("data");
    u32(dataBytes);
    w.append(QByteArray(static_cast<qsizetype>(dataBytes), '\0'));
    QFile f(path);
    // False when the file can't be opened for writing or fewer bytes than built were written.
    return f.open(QIODevice::WriteOnly) && f.write(w) == w.size();
}

}  // namespace testsupport
