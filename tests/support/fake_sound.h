#pragma once
// A sound device that records every call and can be told to fail. Buffers are numbered
// from 1 in the order they are made; the log names the buffer, its file and channel.

#include <QString>
#include <set>
#include <vector>

#include "platform/sound_device.h"

namespace testsupport {

class FakeSoundDevice : public platform::SoundDevice {
  public:
    struct Call {
        QString op;      // open, create, play, stop, rewind, volume, release
        int buffer = 0;  // 0 for open and for a failed create
        QString path;
        int channel = kMainChannel;
        int value = 0;  // play: 1 looping; volume: hundredths of a dB
        bool ok = true;
    };
    struct Buffer {
        int id = 0;
        QString path;
        int channel = kMainChannel;
        bool alive = true;
        bool playing = false;
        bool looping = false;
        int volume = 0;
        int plays = 0;
    };

    // Failures to inject; each holds until it is cleared.
    bool failOpen = false;
    bool failCreate = false;
    bool failPlay = false;
    bool failStop = false;
    bool failRewind = false;
    bool failVolume = false;
    // Every operation on buffers of these channels fails (creation included).
    std::set<int> failChannels;

    bool open() override;
    std::unique_ptr<platform::SoundBuffer> createBuffer(const QString& path, int channel) override;

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Every buffer ever made, by id − 1.
    const std::vector<Buffer>& buffers() const { return buffers_; }
    // The live buffers that are playing.
    std::vector<Buffer> playing() const;
    // The live buffer of a channel (the newest), or null.
    const Buffer* live(int channel) const;
    // The calls with this op, in order.
    std::vector<Call> callsOf(const QString& op) const;

  private:
    friend class FakeSoundBuffer;
    bool record(Call c);
    std::vector<Call> calls_;
    std::vector<Buffer> buffers_;
    bool opened_ = false;
};

// Writes a short silent 8 kHz mono 16-bit WAV file, creating its folder.
bool writeTestWav(const QString& path, int milliseconds = 50);

}  // namespace testsupport
