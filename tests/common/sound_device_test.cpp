/*
 * Tests the sound device layer through two kinds of calls. The static helpers turn a volume into a
 * gain and check a file's RIFF WAVE header. The Qt backend must open or report failure according
 * to whether the machine has an audio output, and it makes buffers only once open.
 */
#include "platform/sound_device.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>

#include "support/fake_sound.h"

using platform::SoundDevice;

TEST(SoundDeviceTest, VolumeInHundredthsOfADecibelIsALinearGain) {
    struct Case {
        int32_t v;
        double gain;
    };
    // Gain is 10 to the power v/2000: -800 gives about 0.398107 and -2000 gives 0.1. The case 500
    // expects 1.0, so volumes above zero give no more than full gain.
    for (const Case c : {Case{0, 1.0}, Case{-800, 0.398107}, Case{-3000, 0.0316228},
                         Case{-2000, 0.1}, Case{-10000, 1e-5}, Case{500, 1.0}}) {
        SCOPED_TRACE(c.v);
        EXPECT_NEAR(SoundDevice::linearGain(c.v), c.gain, 1e-6);
    }
}

TEST(SoundDeviceTest, OnlyExistingRiffWaveFilesMakeBuffers) {
    QTemporaryDir dir;
    const QString wav = dir.path() + "/a.wav";
    ASSERT_TRUE(testsupport::writeTestWav(wav));
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.path() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    EXPECT_TRUE(SoundDevice::isWaveFile(wav));
    EXPECT_FALSE(SoundDevice::isWaveFile(dir.path() + "/missing.wav"));
    EXPECT_FALSE(SoundDevice::isWaveFile(dir.path()));
    EXPECT_FALSE(SoundDevice::isWaveFile(QString()));
    EXPECT_FALSE(SoundDevice::isWaveFile(write("short.wav", "RIFF\0\0\0\0WAV")));
    // The explicit length of 12 keeps the zero bytes, giving a full RIFF header whose form type is
    // AVI rather than WAVE.
    EXPECT_FALSE(SoundDevice::isWaveFile(write("avi.wav", QByteArray("RIFF\0\0\0\0AVI ", 12))));
    EXPECT_FALSE(SoundDevice::isWaveFile(write("gif.wav", "GIF89a......")));
}

// Runs on whatever the machine has: with an output the calls play a short silent clip;
// without one, opening reports the failure and no buffer is made. Nothing may crash.
TEST(SoundDeviceTest, QtBackendNeverCrashesWithOrWithoutAnOutput) {
    QTemporaryDir dir;
    const QString wav = dir.path() + "/a.wav";
    ASSERT_TRUE(testsupport::writeTestWav(wav, 100));

    platform::QtSoundDevice device;
    EXPECT_EQ(device.createBuffer(wav, SoundDevice::kMainChannel), nullptr) << "not open yet";
    const bool hasOutput = !QMediaDevices::defaultAudioOutput().isNull();
    RecordProperty("audio_output", hasOutput ? "yes" : "none");
    // open is expected to succeed exactly when Qt reports a default output, so the test passes on
    // machines with and without sound.
    ASSERT_EQ(device.open(), hasOutput);
    auto buffer = device.createBuffer(wav, SoundDevice::kMainChannel);
    EXPECT_EQ(device.createBuffer(dir.path() + "/missing.wav", 0), nullptr);
    if (!hasOutput) {
        EXPECT_EQ(buffer, nullptr);
        return;
    }
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(buffer->setVolume(-800));
    EXPECT_TRUE(buffer->play(true));
    // Lets queued Qt events run between starting and stopping playback.
    QCoreApplication::processEvents();
    EXPECT_TRUE(buffer->stop());
    buffer->rewind();
    auto seat = device.createBuffer(wav, 2);
    ASSERT_NE(seat, nullptr);
    EXPECT_TRUE(seat->play(false));
    // Frees both buffers while the device is still open.
    buffer.reset();
    seat.reset();
}
