#pragma once
// The sound output of the table: buffers made from WAV files, played once or looped,
// stopped, rewound and set to a volume in hundredths of a decibel. Every operation
// reports failure through its result and never throws.

#include <QString>
#include <cstdint>
#include <memory>

class QSoundEffect;

namespace platform {

// One playable sound made from a WAV file. Dropping the buffer stops it.
class SoundBuffer {
  public:
    virtual ~SoundBuffer() = default;
    virtual bool play(bool looping) = 0;
    virtual bool stop() = 0;
    // Puts the play position back to the start.
    virtual bool rewind() = 0;
    // 0 is full volume, -10000 silence; -2000 is a tenth of the amplitude.
    virtual bool setVolume(int32_t hundredthsDb) = 0;
};

class SoundDevice {
  public:
    // The buffer of the single replaceable main voice, or of seat channel 0 to 3.
    static constexpr int kMainChannel = -1;

    virtual ~SoundDevice() = default;
    // Opens the default output; false when the machine has none.
    virtual bool open() = 0;
    // A buffer for the file, or null when the device is not open or the file is missing
    // or holds no RIFF/WAVE data. The channel tells what the buffer serves.
    virtual std::unique_ptr<SoundBuffer> createBuffer(const QString& path, int channel) = 0;

    // Linear amplitude of a volume in hundredths of a decibel: 10^(v / 2000), at most 1.
    static double linearGain(int32_t hundredthsDb);
    // True when the file exists and starts with a RIFF header of the WAVE form.
    static bool isWaveFile(const QString& path);
};

// The device of the running program, on the machine's default audio output.
class QtSoundDevice : public SoundDevice {
  public:
    QtSoundDevice();
    ~QtSoundDevice() override;
    bool open() override;
    std::unique_ptr<SoundBuffer> createBuffer(const QString& path, int channel) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
