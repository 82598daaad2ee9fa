/*
 * Tests common::Sound against a recording fake device. SetUp builds a program folder beside a
 * common folder of small WAV files. Each test calls the module, then compares the device's call
 * log or its playing buffers. StartUp opens the device and loops the music on the main buffer;
 * effects replace that buffer, seat voices use channels 0 to 3, and some failing device calls
 * clear SoundOn. The last tests check voice file names built from a player's details, and that
 * switches passed by pointer are the caller's own variables.
 */
#include "common/sound.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "support/fake_sound.h"

using testsupport::FakeSoundDevice;
constexpr int kMain = platform::SoundDevice::kMainChannel;

namespace {

// A program folder <root>/prog beside the shared <root>/common folder of small WAV files.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        prog = root.path() + "/prog";
        QDir().mkpath(prog);
        writeFiles();
        // The module sees this fixture's device and Detail array, so tests can change fail flags
        // or player details after construction and the change takes effect.
        sound = std::make_unique<common::Sound>(
            common::SoundLinks{.device = dev, .appPath = prog, .Detail = Detail});
    }
    void writeFiles() {
        // StartUp finds these under common/music; the tests rely on majiang in SoundFiles[1],
        // dapai in [2] and tishi in [6].
        for (const char* f : {"majiang", "dapai", "qupai", "xipai", "zhise", "tishi"})
            ASSERT_TRUE(testsupport::writeTestWav(music(f)));
        for (const char* f : {"v27100200201", "v27100200202", "v27300200203"})
            ASSERT_TRUE(testsupport::writeTestWav(prog + "/../common/tesvik/" + f + ".wav"));
    }
    QString music(const QString& name) const { return prog + "/../common/music/" + name + ".wav"; }
    QString voice(const QString& name) const { return prog + "/../common/tesvik/" + name + ".wav"; }
    // The device calls as "op file value", the file by its base name.
    std::vector<std::string> log() const {
        std::vector<std::string> r;
        for (const auto& c : dev.calls()) {
            std::string s = c.op.toStdString();
            if (!c.path.isEmpty()) s += " " + QFileInfo(c.path).baseName().toStdString();
            // Only play and volume carry a value; for play it is the loop flag, so "play majiang
            // 1" means looping music.
            if (c.op == "play" || c.op == "volume") s += " " + std::to_string(c.value);
            if (!c.ok) s += " FAILED";
            r.push_back(s);
        }
        return r;
    }
    std::vector<QString> playingFiles() const { return playingFiles(dev); }
    static std::vector<QString> playingFiles(const FakeSoundDevice& d) {
        std::vector<QString> r;
        for (const auto& b : d.playing()) r.push_back(QFileInfo(b.path).baseName());
        return r;
    }

    QTemporaryDir root;
    QString prog;
    std::array<state::PlayerDetail, 4> Detail;
    FakeSoundDevice dev;
    std::unique_ptr<common::Sound> sound;
};

using Log = std::vector<std::string>;

TEST_F(SoundTest, StartUpLoopsTheMusicAtFullVolume) {
    sound->StartUp();
    EXPECT_EQ(sound->SoundFiles[1], prog + "/../common/music/majiang.wav");
    EXPECT_EQ(sound->SoundFiles[6], prog + "/../common/music/tishi.wav");
    EXPECT_TRUE(sound->SoundFiles[0].isEmpty());
    EXPECT_TRUE(sound->SoundFiles[7].isEmpty());
    EXPECT_EQ(sound->VoiceDir, prog + "/../common/tesvik/");
    // Volume 0 in hundredths of a decibel is full gain.
    EXPECT_EQ(log(), (Log{"open", "create majiang", "play majiang 1", "volume majiang 0"}));
    const auto* m = dev.live(kMain);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->playing && m->looping);
    EXPECT_TRUE(sound->MusicOn && sound->VoiceOn && sound->SoundOn);
}

TEST_F(SoundTest, AnEffectReplacesTheLoopingMusic) {
    sound->StartUp();
    dev.clearCalls();
    sound->PlayWav(sound->SoundFiles[2], false);
    // The main buffer is stopped and released before the effect's buffer is made, so music and
    // effect never play at once.
    EXPECT_EQ(log(), (Log{"stop majiang", "release majiang", "create dapai", "play dapai 0"}));
    EXPECT_EQ(playingFiles(), std::vector<QString>{"dapai"});
    EXPECT_FALSE(dev.live(kMain)->looping);
}

TEST_F(SoundTest, VolumeAcceptsOnlyZeroToThreeThousand) {
    sound->StartUp();
    dev.clearCalls();
    sound->SetWavVolume(3001);
    sound->SetWavVolume(-1);
    EXPECT_EQ(log(), Log{});
    sound->SetWavVolume(0);
    sound->SetWavVolume(2200);
    // Accepted values 0..3000 map to v - 3000 hundredths of a decibel: 0 gives -3000 and 2200
    // gives -800. Values outside the range make no device call at all.
    EXPECT_EQ(log(), (Log{"volume majiang -3000", "volume majiang -800"}));

    // Without a main buffer there is nothing to set or stop, and nothing fails.
    FakeSoundDevice idle;
    // Only InitSoundPaths runs, so no device is opened and no main buffer exists.
    common::Sound fresh({.device = idle, .appPath = prog, .Detail = Detail});
    fresh.InitSoundPaths();
    fresh.SetWavVolume(3000);
    fresh.StopWav();
    EXPECT_TRUE(idle.calls().empty());
    EXPECT_TRUE(fresh.SoundOn);
}

TEST_F(SoundTest, SeatChannelsPlayIndependently) {
    sound->StartUp();
    sound->PlaySeatWav(voice("v27100200201"), 1);
    sound->PlaySeatWav(voice("v27100200202"), 3);
    EXPECT_EQ(playingFiles(), (std::vector<QString>{"majiang", "v27100200201", "v27100200202"}));
    EXPECT_EQ(dev.live(1)->volume, -800);
    EXPECT_EQ(dev.live(3)->volume, -800);
    // Seat clips are set to -800 and play once.
    EXPECT_FALSE(dev.live(1)->looping);

    // A second clip on channel 1 cuts only channel 1.
    sound->PlaySeatWav(voice("v27300200203"), 1);
    EXPECT_EQ(playingFiles(), (std::vector<QString>{"majiang", "v27100200202", "v27300200203"}));
    EXPECT_EQ(dev.live(1)->path, voice("v27300200203"));

    // There is no channel 4 (nor -1: that is not the main buffer).
    dev.clearCalls();
    sound->PlaySeatWav(voice("v27100200201"), 4);
    sound->PlaySeatWav(voice("v27100200201"), -1);
    // Channels outside 0..3 are turned away before the device is touched.
    EXPECT_EQ(log(), Log{});
}

struct FailureCase {
    const char* name;
    // before runs ahead of StartUp to break the device or the files; act runs after it to break
    // the device and call the module.
    std::function<void(FakeSoundDevice&, QString prog)> before;  // before start-up
    std::function<void(FakeSoundDevice&, common::Sound&)> act;   // after start-up
    bool soundOn;
    std::vector<QString> playing;
};

TEST_F(SoundTest, FailuresSwitchGameSoundsOffOnlyForTheDeviceStopRewindAndVolume) {
    auto none = [](auto&, auto) {};
    auto nothing = [](auto&, auto&) {};
    const FailureCase cases[] = {
        {"no output at start-up",
         [](FakeSoundDevice& d, QString) { d.failOpen = true; },
         nothing,
         false,
         {}},
        {"no music folder",
         [](FakeSoundDevice&, QString p) { QDir(p + "/../common/music").removeRecursively(); },
         [](FakeSoundDevice&, common::Sound& s) { s.PlayWav(s.SoundFiles[2], false); },
         true,
         {}},
        {"stop fails inside PlayWav",
         none,
         [](FakeSoundDevice& d, common::Sound& s) {
             d.failStop = true;
             s.PlayWav(s.SoundFiles[2], false);
         },
         false,
         {"majiang"}},
        {"StopWav fails",
         none,
         [](FakeSoundDevice& d, common::Sound& s) {
             d.failStop = true;
             s.StopWav();
         },
         false,
         {"majiang"}},
        {"rewind fails",
         none,
         [](FakeSoundDevice& d, common::Sound& s) {
             d.failRewind = true;
             s.StopWav();
         },
         false,
         {}},
        {"volume fails",
         none,
         [](FakeSoundDevice& d, common::Sound& s) {
             d.failVolume = true;
             s.SetWavVolume(3000);
         },
         false,
         {"majiang"}},
        {"a file that cannot become a buffer",
         none,
         [](FakeSoundDevice& d, common::Sound& s) {
             d.failCreate = true;
             s.PlayWav(s.SoundFiles[3], false);
         },
         true,
         {}},
        {"a buffer that cannot start",
         none,
         [](FakeSoundDevice& d, common::Sound& s) {
             d.failPlay = true;
             s.PlayWav(s.SoundFiles[3], false);
         },
         true,
         {}},
        {"a failing seat channel",
         none,
         [](FakeSoundDevice& d, common::Sound& s) {
             d.failChannels = {2};
             s.PlaySeatWav(s.SoundFiles[6], 2);
         },
         true,
         {"majiang"}},
        {"a seat clip that cannot start",
         none,
         [](FakeSoundDevice& d, common::Sound& s) {
             d.failPlay = true;
             s.PlaySeatWav(s.SoundFiles[6], 0);
         },
         true,
         {"majiang"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Files are written again each pass because the "no music folder" case deletes that folder
        // from the shared root.
        writeFiles();
        FakeSoundDevice d;
        // A fresh device and Sound per case keep one case's fail flags and switches out of the
        // next; the fixture's own sound is not used here.
        common::Sound s({.device = d, .appPath = prog, .Detail = Detail});
        c.before(d, prog);
        s.StartUp();
        c.act(d, s);
        // In every case MusicOn and VoiceOn stay true. Failed open, stop, rewind or volume calls
        // clear SoundOn, while failed create, play or seat channels leave it on.
        EXPECT_EQ(s.SoundOn, c.soundOn);
        EXPECT_TRUE(s.MusicOn);
        EXPECT_TRUE(s.VoiceOn);
        // After a failed stop the music keeps playing; a failed rewind comes after a stop that
        // worked, so nothing plays.
        EXPECT_EQ(playingFiles(d), c.playing);
    }
}

TEST_F(SoundTest, AFailedStopKeepsTheOldBufferAndMakesNoNewOne) {
    sound->StartUp();
    dev.failStop = true;
    dev.clearCalls();
    sound->PlayWav(sound->SoundFiles[2], false);
    // The failed stop ends PlayWav at once: no release and no create follow.
    EXPECT_EQ(log(), Log{"stop majiang FAILED"});
    // Switching sounds back on and freeing the device lets the next effect play.
    dev.failStop = false;
    sound->SoundOn = true;
    sound->PlayWav(sound->SoundFiles[2], false);
    EXPECT_EQ(playingFiles(), std::vector<QString>{"dapai"});
}

TEST_F(SoundTest, CloseStopsTheMainBufferOnlyWhileGameSoundsAreOn) {
    sound->StartUp();
    sound->SoundOn = false;
    dev.clearCalls();
    sound->Shutdown();
    // With SoundOn off, Shutdown makes no device call even though the music buffer exists.
    EXPECT_EQ(log(), Log{});
    sound->SoundOn = true;
    sound->Shutdown();
    EXPECT_EQ(log(), (Log{"stop majiang", "rewind majiang"}));
}

TEST_F(SoundTest, VoiceFileStaysInTheVoiceFolder) {
    sound->InitSoundPaths();
    struct Case {
        QString dialect, speaker;
        int sex, set;
        QString tail, expected;  // expected: a name in VoiceDir, or "" for none
    };
    // The name is "v" + dialect + speaker + sex + set + tail, so 27, 10, 0, 2 and 00203.wav give
    // v27100200203.wav. These cases accept only ASCII-digit dialects and speakers, speakers of one
    // to eight digits, and tails with no folder parts; anything else gives an empty path.
    const Case cases[] = {
        {"27", "10", 0, 2, "00203.wav", "v27100200203.wav"},
        {"00", "30", 1, 3, "09.wav", "v00301309.wav"},
        {"27", "12345678", 255, 3, "01.wav", "v2712345678255301.wav"},
        {"27", "../x", 0, 2, "01.wav", ""},
        {"27", "a/b", 0, 2, "01.wav", ""},
        {"27", "", 0, 2, "01.wav", ""},
        {"27", "123456789", 0, 2, "01.wav", ""},
        {"..", "10", 0, 2, "01.wav", ""},
        {"2\\7", "10", 0, 2, "01.wav", ""},
        {"２7", "10", 0, 2, "01.wav", ""},  // a full-width digit is no ASCII digit
        {"27", "10", 0, 2, "/../../x.wav", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.dialect + "|" + c.speaker + "|" + c.tail).toStdString());
        auto& d = Detail[2];
        d.voiceDialect = c.dialect;
        d.voiceSpeaker = c.speaker;
        // sex and set are bytes, so 255 is the largest a case can use; it appears in the name as
        // the digits 255.
        d.sex = static_cast<uint8_t>(c.sex);
        d.voiceSet = static_cast<uint8_t>(c.set);
        EXPECT_EQ(sound->VoiceFile(2, c.tail),
                  c.expected.isEmpty() ? QString() : sound->VoiceDir + c.expected);
    }
    // Seats outside 0..3 give no file.
    EXPECT_EQ(sound->VoiceFile(4, "01.wav"), QString());
    EXPECT_EQ(sound->VoiceFile(-1, "01.wav"), QString());
    EXPECT_EQ(sound->VoiceFileFrom("27", "10", 0, 2, "00203.wav"),
              prog + "/../common/tesvik/v27100200203.wav");

    // An empty path plays nothing, but like any effect it still cuts the music.
    sound->InitDirectSound();
    // The music is started by hand so the empty-path effect has something to cut.
    sound->PlayWav(sound->SoundFiles[1], true);
    sound->PlayWav(QString(), false);
    EXPECT_TRUE(dev.playing().empty());
    EXPECT_TRUE(sound->SoundOn);
}

}  // namespace

namespace {

// The switches may live in the caller's state: the module reads and writes them there.
TEST(SoundSwitchesTest, SwitchesHeldByTheCallerAreTheModules) {
    std::array<state::PlayerDetail, 4> Detail;
    bool music = false, voice = false, on = false;
    FakeSoundDevice dev;
    dev.failOpen = true;
    // The three switches point at the caller's bools, which start false here.
    common::Sound s({.device = dev,
                     .appPath = QDir::tempPath(),
                     .Detail = Detail,
                     .musicOn = &music,
                     .voiceOn = &voice,
                     .soundOn = &on});
    s.StartUp();
    // StartUp switches music and voice on through those pointers even though the device failed to
    // open.
    EXPECT_TRUE(music);
    EXPECT_TRUE(voice);
    EXPECT_FALSE(on) << "the failed device start-up reached the caller's switch";
    on = true;
    // SoundOn reads the caller's variable, so the later write to on shows through it.
    EXPECT_TRUE(s.SoundOn);
}

}  // namespace
