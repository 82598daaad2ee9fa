// The sounds of the demo, looked up in the sound set that the build lays beside the
// program (build/<preset>/src/common). The demo scenarios' frames are handed to the
// dispatcher in-process, without their pauses, and every file the sound device is asked
// to open is recorded. What the player's own clicks would add (the own claims' words, the
// own discards' tiles, another phrase) comes with the second check: every voice clip name
// the client can build for the voices the demo's players can have. Each must be in the
// set as a WAV the device plays.

#include <gtest/gtest.h>

#include <QFile>
#include <set>
#include <tuple>

#include "connection/launch_line.h"
#include "dispatch/player_record.h"
#include "dispatch_rig.h"
#include "support/pcm_wave.h"
#include "table/op_codes.h"

namespace {

const QString kSet = QStringLiteral(DUNMARRA_BUILD_DIR "/src/common/");

class DemoSounds : public dispatch_rig::TableDispatchTest {
  protected:
    void SetUp() override {
        TableDispatchTest::SetUp();
        // The demo's quick phrases beside the program, as scripts/demo lays them out.
        ASSERT_TRUE(QFile::copy(QStringLiteral(DUNMARRA_SOURCE_DIR "/tools/table-server/demo/chat.ini"),
                                appDir.path() + "/chat.ini"));
        // The start-up's sound steps: the switches on, the paths, the device, the music.
        client->sound().StartUp();
        socket->st = platform::TcpSocket::StateConnected;
    }

    // Watches the table of user 4242, as demo-watch's client does.
    void watch() {
        const auto launch = connection::ReadLaunchLine("demo$t$127.0.0.1$20001$/base$4242");
        ASSERT_EQ(launch.kind, connection::LaunchResult::Kind::Ok);
        connection::ApplyLaunch(launch, shared());
        shared().launch.LobbyCaption = QStringLiteral("Pelko山庄");
    }

    // The scenario's frames, up to the first of command `stop` (none: all of them), handed
    // to the dispatcher; the files the sound device was asked to open meanwhile.
    std::set<QString> replay(const char* file, int stop = -1) {
        seat(0).name = QStringLiteral("demo");
        for (const auto& step : dispatch_rig::demoScenario(file).steps) {
            if (step.op != scenario::Op::Send) continue;
            scenario::Frame frame{};
            if (step.bytes.size() != frame.size()) {
                ADD_FAILURE() << file << " line " << step.line;
                break;
            }
            std::copy(step.bytes.begin(), step.bytes.end(), frame.begin());
            if (frame[3] == stop) break;
            feed(frame);
        }
        std::set<QString> paths;
        for (const auto& c : fakes.sound->callsOf("create")) paths.insert(c.path);
        return paths;
    }

    // The file of the set that a path the client built names: its part below the program
    // folder's "../common/"; "" for any other path.
    QString inSet(const QString& path) const {
        const QString common = appDir.path() + "/../common/";
        return path.startsWith(common) ? kSet + path.mid(common.size()) : QString();
    }

    void expectInSet(const std::set<QString>& paths) {
        for (const QString& p : paths) {
            SCOPED_TRACE(p.toStdString());
            const QString file = inSet(p);
            ASSERT_FALSE(file.isEmpty());
            EXPECT_TRUE(testsupport::readPcmWave(file).has_value());
        }
    }

    // How many of the paths lie in `folder` of the set and name one of `names`: for the
    // music folder the file's name, for a voice folder the clip's tail after the voice
    // codes (7 characters for the demo's voices: "v", dialect, speaker, sex, voice set).
    static size_t count(const std::set<QString>& paths, const QString& folder, const QStringList& names = {}) {
        return static_cast<size_t>(std::count_if(paths.begin(), paths.end(), [&](const QString& p) {
            const QString marker = "/../common/" + folder + "/";
            if (!p.contains(marker)) return false;
            QString name = p.section('/', -1).chopped(4);
            if (folder != "music") name = name.mid(7);
            return names.isEmpty() || names.contains(name);
        }));
    }
};

const QStringList kClaims = {"01", "02", "03", "09"};

// The playing demo: the music, the effects of its six hands, each seat's voice naming its
// discards and claims, and the quick phrase's voice.
TEST_F(DemoSounds, ThePlayingDemoFindsEverySoundItAsksFor) {
    const auto paths = replay("demo-login.scn");
    expectInSet(paths);
    for (const char* effect : {"majiang", "dapai", "qupai", "xipai", "zhise"})
        EXPECT_EQ(count(paths, "music", {effect}), 1u) << effect;
    EXPECT_GE(count(paths, "tesvik"), 20u);
    EXPECT_GE(count(paths, "tesvik", kClaims), 3u);  // peng, chi, kong, win
    EXPECT_EQ(count(paths, "tesvik", {"00202"}), 1u);  // quick phrase 2
}

// The watching demo: the voices of the watched table's discards and claims.
TEST_F(DemoSounds, TheWatchingDemoFindsEverySoundItAsksFor) {
    watch();
    const auto paths = replay("demo-watch.scn", state::CmdPlayerLeft);
    expectInSet(paths);
    EXPECT_GE(count(paths, "tesvik"), 8u);
    EXPECT_GE(count(paths, "tesvik", kClaims), 4u);
}

// Every clip the client can name for the demo's players, in the local folder and, after
// the sound settings' switch, in the Mandarin one: each tile's name, each claim's word and
// each quick phrase of the second list. The playing demo's players get their voices at
// the seat draw, whatever voices it gives them (and a seat draw after the switch puts the
// local dialect back in the Mandarin folder); the watching demo's keep their frames'.
TEST_F(DemoSounds, EveryClipTheDemosPlayersCanBeGivenIsInTheSet) {
    using Voice = std::tuple<QString, QString, int, int>;  // dialect, speaker, sex, voice set
    const auto playerFrames = [](const char* file) {
        std::vector<state::WireFrame> frames;
        for (const auto& step : dispatch_rig::demoScenario(file).steps) {
            state::WireFrame f{};
            if (step.op != scenario::Op::Send || step.bytes.size() != f.size() || step.bytes[3] != state::CmdPlayerInfo)
                continue;
            std::copy(step.bytes.begin(), step.bytes.end(), f.begin());
            frames.push_back(f);
        }
        return frames;
    };

    // The four seated players of the playing demo (seat masks 1 to 8) and the voices
    // a hundred seat draws give them.
    std::array<state::PlayerDetail, 4> players{};
    size_t seated = 0;
    for (const auto& f : playerFrames("demo-login.scn"))
        if (f[6] != 0 && f[6] != 15 && seated < players.size()) dispatch::ReadDetail(players[seated++], f);
    ASSERT_EQ(seated, 4u);
    std::set<Voice> drawn;
    platform::Random random(1);
    for (int draw = 0; draw < 100; ++draw) {
        dispatch::AssignVoices(players, random);
        for (const auto& p : players) drawn.insert({p.voiceDialect, p.voiceSpeaker, p.sex, p.voiceSet});
    }
    EXPECT_EQ(drawn.size(), 4u);  // two speakers of each sex
    // The watching demo's players as their frames give them.
    std::set<Voice> watched;
    for (const auto& f : playerFrames("demo-watch.scn")) {
        state::PlayerDetail p;
        dispatch::ReadDetail(p, f);
        watched.insert({p.voiceDialect, p.voiceSpeaker, p.sex, p.voiceSet});
    }
    EXPECT_EQ(watched.size(), 4u);

    QStringList tails;
    for (int suit : {1, 2, 4, 8})
        for (int rank = 1; rank <= (suit == 1 ? 7 : 9); ++rank) tails << QString::number(suit) + QString::number(rank);
    for (const auto& a : table::kAnnouncements) tails << QString::fromLatin1(a.tail).chopped(4);
    auto& phrases = client->tableWindow().huifu().List2;
    ASSERT_EQ(phrases.ListCount(), 5);
    for (int k = 1; k <= phrases.ListCount(); ++k) tails << "0020" + QString::number(k);
    ASSERT_EQ(tails.size(), 34 + 6 + 5);  // three kongs say the same

    auto& sound = client->sound();
    std::set<QString> paths;
    const auto add = [&](const QString& dir, const QString& dialect, const Voice& v) {
        sound.VoiceDir = dir;
        for (const QString& t : tails)
            paths.insert(sound.VoiceFileFrom(dialect, std::get<1>(v), static_cast<uint8_t>(std::get<2>(v)),
                                             static_cast<uint8_t>(std::get<3>(v)), t + ".wav"));
    };
    for (const auto& voices : {drawn, watched})
        for (const Voice& v : voices) {
            add(sound.LocalVoiceDir(), std::get<0>(v), v);
            add(sound.MandarinVoiceDir(), QStringLiteral("00"), v);
        }
    for (const Voice& v : drawn) add(sound.MandarinVoiceDir(), std::get<0>(v), v);
    EXPECT_EQ(paths.size(), 20u * (34 + 4 + 5));
    expectInSet(paths);
}

}  // namespace
