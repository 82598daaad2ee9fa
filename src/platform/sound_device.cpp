/*
 * Plays WAV files through QSoundEffect on the default audio output. open picks the output device,
 * and until it succeeds no buffer is made. createBuffer checks the file's RIFF/WAVE header and
 * wraps a QSoundEffect bound to that device. Volumes in hundredths of a decibel become a linear
 * gain through linearGain.
 */
#include "platform/sound_device.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace platform {

double SoundDevice::linearGain(int32_t hundredthsDb) {
    // -2000 gives 10^-1 = 0.1, and -10000 gives 10^-5; a positive value would exceed 1 and is
    // clamped to full volume.
    return std::min(1.0, std::pow(10.0, static_cast<double>(hundredthsDb) / 2000.0));
}

bool SoundDevice::isWaveFile(const QString& path) {
    if (path.isEmpty()) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(12);
    // Bytes 0-3 must read RIFF and bytes 8-11 WAVE; bytes 4-7 hold a size and are not checked, and
    // a file shorter than 12 bytes fails.
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

namespace {

// A buffer on a QSoundEffect. Qt loads the file asynchronously; a play asked for before
// the load ends starts when it ends.
class QtSoundBuffer : public SoundBuffer {
  public:
    // The effect is bound to the device chosen by open, so a later change of the system's default
    // output does not move existing buffers.
    QtSoundBuffer(const QAudioDevice& device, const QString& path) : effect_(device) {
        effect_.setSource(QUrl::fromLocalFile(path));
    }
    ~QtSoundBuffer() override { effect_.stop(); }

    bool play(bool looping) override {
        // Only the Error status refuses to play; a source still loading counts as playable.
        if (effect_.status() == QSoundEffect::Error) return false;
        // The loop count is set on every play, so a buffer once looped and then played without
        // looping stops after one pass.
        effect_.setLoopCount(looping ? QSoundEffect::Infinite : 1);
        effect_.play();
        return true;
    }
    bool stop() override {
        effect_.stop();
        return true;
    }
    // A stopped effect starts again from its beginning; nothing else holds a position.
    bool rewind() override { return effect_.status() != QSoundEffect::Error; }
    bool setVolume(int32_t hundredthsDb) override {
        effect_.setVolume(static_cast<float>(SoundDevice::linearGain(hundredthsDb)));
        return true;
    }

  private:
    QSoundEffect effect_;
};

}  // namespace

struct QtSoundDevice::Impl {
    bool opened = false;
    QAudioDevice output;
};

QtSoundDevice::QtSoundDevice() : impl_(std::make_unique<Impl>()) {}
QtSoundDevice::~QtSoundDevice() = default;

bool QtSoundDevice::open() {
    QAudioDevice d = QMediaDevices::defaultAudioOutput();
    // A machine without an output leaves the device closed, so every later createBuffer returns
    // null.
    if (d.isNull()) return false;
    impl_->output = d;
    impl_->opened = true;
    return true;
}

std::unique_ptr<SoundBuffer> QtSoundDevice::createBuffer(const QString& path, int) {
    // The channel argument is not used here: every buffer, for the main voice or for a seat
    // channel, is made the same way.
    if (!impl_->opened || !isWaveFile(path)) return nullptr;
    return std::make_unique<QtSoundBuffer>(impl_->output, path);
}

}  // namespace platform
