#pragma once
// Music, effect sounds and voice clips. One main buffer plays the looping background
// music and every effect and voice, each new sound cutting the one before; four seat
// channels play the quick-phrase voices of the four seats independently. Failures never
// reach the user: the device start-up and a failing stop, rewind or volume switch game
// sounds (`SoundOn`) off; a file that cannot become a buffer simply plays nothing.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/sound_device.h"
#include "state/shared.h"

namespace common {

// The volume setting at which a buffer plays unattenuated.
inline constexpr int32_t kFullVolume = 3000;

// What the sound module is built with.
struct SoundLinks {
    platform::SoundDevice& device;
    // The program folder; the music and voice folders lie beside it.
    QString appPath;
    // The player records whose voice fields name the voice clips.
    const std::array<state::PlayerDetail, 4>& Detail;
    // The three switches in the caller's state; each one left out lives in the module.
    bool* musicOn = nullptr;
    bool* voiceOn = nullptr;
    bool* soundOn = nullptr;
};

class Sound {
  public:
    static constexpr int kSeatChannels = 4;

    explicit Sound(SoundLinks links);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

  private:
    struct OwnSwitches {
        bool music = true, voice = true, sound = true;
    } own_;

  public:
    // Entries 1 to 6: music, discard, draw, shuffle, dice, prompt; the rest stay empty.
    std::array<QString, 101> SoundFiles;
    // Folder of the voice clips, ending in "/".
    QString VoiceDir;
    bool& MusicOn;
    // The settings dialog's system-sounds switch; only the dialog reads it.
    bool& VoiceOn;
    // Game sounds: effect and voice call sites play only while it is on.
    bool& SoundOn;

    // The voice folders of the local dialect ("27") and of Mandarin ("00").
    QString LocalVoiceDir() const;
    QString MandarinVoiceDir() const;

    void InitSoundPaths();
    // Opens the default output; a failure switches game sounds off.
    void InitDirectSound();
    // Stops and drops the main buffer, then plays the file on a new one.
    void PlayWav(const QString& file, bool looping);
    // Stops the main buffer and rewinds it.
    void StopWav();
    // 0..3000 sets the main buffer to v - 3000 hundredths of a dB; other values do nothing.
    void SetWavVolume(int32_t v);
    // Plays the file once on seat channel 0..3 at -8 dB, cutting only that channel.
    void PlaySeatWav(const QString& file, int channel);
    // No music sequencer exists, so there is nothing to stop.
    void StopMusic() {}

    // The start-up's sound steps: all switches on, the paths, then the device, the music
    // looping and its full volume.
    void StartUp();
    // The table window's close: music and the main buffer stop.
    void Shutdown();

    // The path of a voice clip in `VoiceDir`: "v" + dialect + speaker + sex + voice set +
    // the caller's fixed tail. Dialect and speaker come from the server and must be 1 to 8
    // letters or digits; anything else, or a result outside `VoiceDir`, gives "", which
    // plays nothing.
    QString VoiceFileFrom(const QString& voiceDialect, const QString& voiceSpeaker, uint8_t sex,
                          uint8_t voiceSet, const QString& tail) const;
    // The voice clip of view 0..3 from the voice fields of its `Detail` record; tail is the
    // caller's fixed text, such as "0020" + n + ".wav" or "01.wav".
    QString VoiceFile(int view, const QString& tail) const;


  private:
    platform::SoundDevice& device_;
    QString appPath_;
    const std::array<state::PlayerDetail, 4>& Detail_;
    std::unique_ptr<platform::SoundBuffer> main_;
    std::array<std::unique_ptr<platform::SoundBuffer>, kSeatChannels> seats_;
};

}  // namespace common
