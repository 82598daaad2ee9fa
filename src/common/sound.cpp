/*
 * Plays sounds through a platform sound device: one main channel for music-like clips and
 * kSeatChannels per-seat channels for voices. Failures on the main channel clear SoundOn, while
 * seat failures only leave that seat silent. StartUp sets the three flags, builds the clip paths,
 * opens the device and starts SoundFiles[1] looping at full volume. Voice clip paths are built
 * from a seat's Detail_ entry and accepted only when they lie directly in VoiceDir.
 */
#include "common/sound.h"

#include <QDir>
#include <QFileInfo>

namespace common {

namespace {

constexpr int32_t kSeatVolume = -800;

// A voice code from the server: 1 to 8 ASCII letters or digits.
bool isVoiceCode(const QString& s) {
    if (s.isEmpty() || s.size() > 8) return false;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// Each flag takes the linked flag when a link is given, else the matching member of own_.
Sound::Sound(SoundLinks links)
    : MusicOn(links.musicOn ? *links.musicOn : own_.music),
      VoiceOn(links.voiceOn ? *links.voiceOn : own_.voice),
      SoundOn(links.soundOn ? *links.soundOn : own_.sound),
      device_(links.device),
      appPath_(std::move(links.appPath)),
      Detail_(links.Detail) {}

Sound::~Sound() = default;

QString Sound::LocalVoiceDir() const {
    return appPath_ + QStringLiteral("/../common/tesvik/");
}

QString Sound::MandarinVoiceDir() const {
    return appPath_ + QStringLiteral("/../common/mj/");
}

void Sound::InitSoundPaths() {
    static constexpr const char* kFiles[] = {"majiang.wav", "dapai.wav", "qupai.wav",
                                             "xipai.wav",   "zhise.wav", "tishi.wav"};
    // This fills only slots 1 to 6, so slot 1 is majiang.wav and slot 0 is left untouched here.
    for (int i = 0; i < 6; ++i)
        SoundFiles[i + 1] =
            appPath_ + QStringLiteral("/../common/music/") + QLatin1String(kFiles[i]);
    VoiceDir = LocalVoiceDir();
}

void Sound::InitDirectSound() {
    if (!device_.open()) SoundOn = false;
}

void Sound::PlayWav(const QString& file, bool looping) {
    if (main_) {
        // A main buffer that will not stop clears SoundOn and stays in place, and nothing new is
        // played.
        if (!main_->stop()) {
            SoundOn = false;
            return;
        }
        main_.reset();
    }
    main_ = device_.createBuffer(file, platform::SoundDevice::kMainChannel);
    if (!main_) return;
    // A buffer that cannot start plays nothing and switches nothing.
    main_->play(looping);
}

void Sound::StopWav() {
    if (!main_) return;
    // Rewinding as well as stopping lets a later play of the same buffer start from the beginning.
    if (!main_->stop() || !main_->rewind()) SoundOn = false;
}

void Sound::SetWavVolume(int32_t v) {
    // v in [0, 3000] maps to v - 3000. For example, 3000 gives 0 and 0 gives -3000; values outside
    // the range are ignored.
    if (v < 0 || v > 3000 || !main_) return;
    if (!main_->setVolume(v - 3000)) SoundOn = false;
}

void Sound::PlaySeatWav(const QString& file, int channel) {
    if (channel < 0 || channel >= kSeatChannels) return;
    // Every failure here is ignored: the channel just stays silent.
    auto& seat = seats_[static_cast<size_t>(channel)];
    if (seat) {
        // A seat that will not stop keeps its old clip, and the new one is dropped.
        if (!seat->stop()) return;
        seat.reset();
    }
    seat = device_.createBuffer(file, channel);
    if (!seat) return;
    if (!seat->play(false)) {
        seat.reset();
        return;
    }
    // -800 is the value SetWavVolume would pass for v = 2200.
    seat->setVolume(kSeatVolume);
}

void Sound::StartUp() {
    MusicOn = true;
    VoiceOn = true;
    SoundOn = true;
    InitSoundPaths();
    if (!SoundOn) return;
    InitDirectSound();
    // These run even after a failed device start-up; with no device they play nothing.
    StopWav();
    PlayWav(SoundFiles[1], true);
    // 3000 maps to setVolume(0), the top of SetWavVolume's range.
    SetWavVolume(3000);
}

void Sound::Shutdown() {
    if (MusicOn) StopMusic();
    if (SoundOn) StopWav();
}

QString Sound::VoiceFileFrom(const QString& voiceDialect, const QString& voiceSpeaker, uint8_t sex,
                             uint8_t voiceSet, const QString& tail) const {
    // An empty VoiceDir means InitSoundPaths has not run yet.
    if (VoiceDir.isEmpty() || !isVoiceCode(voiceDialect) || !isVoiceCode(voiceSpeaker)) return {};
    // For example, dialect "gd", speaker "a1", sex 1, set 2 and tail "x.wav" give "vgda112x.wav".
    const QString name = QStringLiteral("v") + voiceDialect + voiceSpeaker + QString::number(sex) +
                         QString::number(voiceSet) + tail;
    const QString path = VoiceDir + name;
    // The clip must lie directly in the voice folder, whatever the tail holds.
    const QString dir = QDir::cleanPath(VoiceDir);
    const QString clean = QDir::cleanPath(path);
    // The path is refused if the name holds a separator or if cleaning it moves it out of the
    // voice folder or changes its file name, as a tail like ".." would.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        QFileInfo(clean).path() != dir || QFileInfo(clean).fileName() != name)
        return {};
    return path;
}

QString Sound::VoiceFile(int view, const QString& tail) const {
    // Only views 0 to 3 index Detail_.
    if (view < 0 || view > 3) return {};
    const auto& d = Detail_[static_cast<size_t>(view)];
    return VoiceFileFrom(d.voiceDialect, d.voiceSpeaker, d.sex, d.voiceSet, tail);
}

}  // namespace common
