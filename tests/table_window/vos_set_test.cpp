/*
 * Tests the sound settings dialog against a real common::Sound over a fake sound device, with each
 * button's picture supplied by a loader that records the id it put there. The fixture writes two
 * test wave files and sets every player record's dialect to "27" before the sound module starts.
 * It builds the dialog lazily on first use, so a test can change switches beforehand. Clicks and
 * hovers are synthetic mouse events at button centres, and the tests check face ids, sound
 * switches, the device's live music buffer and plug-in calls. OK keeps changes; Cancel undoes
 * those made since the dialog was shown.
 */
#include "table_window/vos_set.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

#include "support/fake_sound.h"
#include "support/test_plugin.h"
#include "support/mouse_events.h"

using platform::ui::Image;
using testsupport::click;
using testsupport::hover;

namespace {

// The channel the music plays on; musicState reads only the buffer live there.
constexpr int kMain = platform::SoundDevice::kMainChannel;

// The dialog over a started sound module, a recording device and a picture loader that
// remembers which picture id each button shows.
class VosSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        prog = root.path() + "/prog";
        QDir().mkpath(prog);
        // The wave files go in common/music, a sibling of prog, and the music tests expect majiang
        // to be the track on the main channel.
        for (const char* f : {"majiang", "dapai"})
            ASSERT_TRUE(testsupport::writeTestWav(prog + "/../common/music/" + f + ".wav"));
        // Every record starts on dialect "27", which the dialect row shows as 1861 and which its
        // first click turns into "00".
        for (auto& d : Detail) d.voiceDialect = "27";
        snd = std::make_unique<common::Sound>(
            common::SoundLinks{.device = dev, .appPath = prog, .Detail = Detail});
        snd->StartUp();
    }
    table_window::VosSet& dialog() {
        // Built only on the first call of a test, so the test may change Detail or the snd
        // switches first and see faces drawn from them.
        if (!vos) {
            std::array<int, 12> ids{};
            // Consecutive ids 1851 to 1862, so a face check such as 1855 on row 0 means ids[4].
            for (int i = 0; i < 12; ++i) ids[i] = 1851 + i;
            vos = std::make_unique<table_window::VosSet>(
                nullptr, *snd, Detail, prop, ids,
                [this](int id, Image& ctl) {
                    QImage img(67, 27, QImage::Format_RGB32);
                    // 37 and 360 share no factor, so the twelve ids get twelve different hues,
                    // e.g. 1851 gives 68487 mod 360 = 87.
                    img.fill(QColor::fromHsv((id * 37) % 360, 200, 200));
                    ctl.setPicture(platform::ui::Picture(img));
                    // Keyed by the control's address, so the last load on a button wins and shown
                    // holds what each button shows now, while loads counts every load including
                    // repeats.
                    shown[&ctl] = id;
                    ++loads;
                    return 1;
                },
                table_window::VosSet::Design{});
        }
        return *vos;
    }
    // operator[] inserts 0 for a button that was never given a picture, so such a row reads as 0
    // rather than failing.
    int rowPic(int i) { return shown[&dialog().Command2[i]]; }
    QPointF centre(const Image& b) { return b.rect().center(); }
    std::string musicState() {
        // Null when no buffer is live on the main channel, reported as "none".
        const auto* m = dev.live(kMain);
        if (!m) return "none";
        return QFileInfo(m->path).baseName().toStdString() + (!m->playing  ? " stopped"
                                                              : m->looping ? " playing looping"
                                                                           : " playing once");
    }

    QTemporaryDir root;
    QString prog;
    std::array<state::PlayerDetail, 4> Detail;
    testsupport::FakeSoundDevice dev;
    std::unique_ptr<common::Sound> snd;
    platform::PropHost prop;
    std::map<const Image*, int> shown;
    int loads = 0;
    std::unique_ptr<table_window::VosSet> vos;
};

TEST_F(VosSetTest, LayoutAndFacesAtLoad) {
    auto& d = dialog();
    EXPECT_EQ(d.caption(), QString::fromUtf8("音效设置"));
    EXPECT_EQ(d.size(), QSize(222, 329));
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE((d.windowFlags() & Qt::Tool) == Qt::Tool) << "no task bar entry";
    EXPECT_EQ(d.Command1[0].rect(), QRectF(28, 280, 65, 30));
    EXPECT_EQ(d.Command1[1].rect(), QRectF(122.25, 280, 65, 30));
    EXPECT_EQ(shown[&d.Command1[0]], 1851);
    EXPECT_EQ(shown[&d.Command1[1]], 1853);
    const int faces[] = {1855, 1855, 1855, 1861, 1857};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.Command2[i].rect(), QRectF(125, 56 + 42 * i, 65, 30));
        EXPECT_TRUE(d.Command2[i].visible());
        EXPECT_EQ(rowPic(i), faces[i]);
        EXPECT_EQ(d.Command2[i].enabled(), i != 4);
    }
    EXPECT_EQ(d.Command2[4].toolTipText(), QString::fromUtf8("设置将在下次入座生效"));
}

TEST_F(VosSetTest, TheVideoRowReactsToNeitherHoverNorClick) {
    auto& d = dialog();
    d.show();
    // Row 4 is disabled: no picture is loaded, it keeps face 1857 and the click neither closes the
    // dialog nor marks any row changed.
    const int before = loads;
    const QPointF video = centre(d.Command2[4]);
    hover(d, video);
    click(d, video);
    EXPECT_EQ(loads, before);
    EXPECT_EQ(rowPic(4), 1857);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.changed, (std::array<bool, 5>{}));
}

class VosSetRows : public VosSetTest {
  protected:
    // Shown before each test so that the mouse events reach its buttons.
    void SetUp() override {
        VosSetTest::SetUp();
        dialog().show();
    }
};

TEST_F(VosSetRows, MusicRowTwiceThenCancelChangesNothing) {
    auto& d = dialog();
    // Two clicks turn the music off and back on, so Cancel has nothing to restore and makes no
    // device call.
    click(d, centre(d.Command2[0]));
    click(d, centre(d.Command2[0]));
    EXPECT_EQ(musicState(), "majiang playing looping");
    dev.clearCalls();
    click(d, centre(d.Command1[1]));
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(dev.calls().empty());
    EXPECT_TRUE(snd->MusicOn);
    EXPECT_EQ(musicState(), "majiang playing looping");
    EXPECT_EQ(rowPic(0), 1855);
}

TEST_F(VosSetRows, MusicRowThenCancelStartsTheMusicAgain) {
    auto& d = dialog();
    click(d, centre(d.Command2[0]));
    EXPECT_FALSE(snd->MusicOn);
    EXPECT_EQ(musicState(), "majiang stopped");
    EXPECT_EQ(rowPic(0), 1857);
    EXPECT_EQ(d.Command2[0].tag, "2");

    // Cancel restarts the music by making a new buffer rather than resuming the stopped one, so
    // the count grows by exactly one.
    const size_t made = dev.buffers().size();
    click(d, centre(d.Command1[1]));
    EXPECT_TRUE(snd->MusicOn);
    // A new buffer: the music starts from its beginning.
    EXPECT_EQ(dev.buffers().size(), made + 1);
    EXPECT_EQ(musicState(), "majiang playing looping");
    EXPECT_EQ(dev.live(kMain)->volume, 0);
    EXPECT_EQ(rowPic(0), 1855);
    EXPECT_EQ(d.changed, (std::array<bool, 5>{}));
}

TEST_F(VosSetRows, OkKeepsTheChangesAndCancelThenUndoesNothing) {
    auto& d = dialog();
    click(d, centre(d.Command2[1]));
    click(d, centre(d.Command2[3]));
    // OK after turning voice off and switching the dialect; the later Cancel only goes back to the
    // state at the second show, which already holds these changes.
    click(d, centre(d.Command1[0]));
    EXPECT_FALSE(d.isVisible());
    d.show();
    click(d, centre(d.Command1[1]));
    EXPECT_FALSE(snd->VoiceOn);
    EXPECT_EQ(Detail[0].voiceDialect, "00");
    EXPECT_EQ(rowPic(1), 1857);
}

TEST_F(VosSetRows, DialectRowSwitchesFolderAndAllFourRecords) {
    auto& d = dialog();
    struct Step {
        QString folder, dialect;
        int face;
    };
    for (const Step& s :
         {Step{"/../common/mj/", "00", 1859}, Step{"/../common/tesvik/", "27", 1861}}) {
        SCOPED_TRACE(s.dialect.toStdString());
        // Each click flips the dialect, "27" to "00" with folder mj and face 1859, then back with
        // folder tesvik and face 1861, written into all four records.
        hover(d, centre(d.Command2[3]));
        click(d, centre(d.Command2[3]));
        EXPECT_EQ(snd->VoiceDir, prog + s.folder);
        for (const auto& r : Detail) EXPECT_EQ(r.voiceDialect, s.dialect);
        EXPECT_EQ(rowPic(3), s.face);
    }
}

TEST_F(VosSetRows, GameSoundRowTellsARunningPlugInButCancelDoesNot) {
    auto& d = dialog();
    struct Case {
        int16_t state;
        bool told;
    };
    // Only plug-in states 1 and 2 receive the rec_state call; -1 and 0 receive nothing, and
    // Cancel, which turns game sound back on, adds no call in any state.
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(c.state);
        auto plugin = std::make_unique<testsupport::RecordingPropPlugin>();
        auto* calls = &plugin->calls;
        prop.PropObj = std::move(plugin);
        prop.Prop_GameDllState = c.state;
        d.show();
        click(d, centre(d.Command2[2]));
        EXPECT_FALSE(snd->SoundOn);
        EXPECT_EQ(rowPic(2), 1857);
        using Call = testsupport::RecordingPropPlugin::Call;
        const std::vector<Call> told{{"rec_state", 1, false, false, 0}};
        EXPECT_EQ(*calls, c.told ? told : std::vector<Call>{});
        click(d, centre(d.Command1[1]));
        EXPECT_TRUE(snd->SoundOn);
        EXPECT_EQ(rowPic(2), 1855);
        EXPECT_EQ(*calls, c.told ? told : std::vector<Call>{});
    }
}

TEST_F(VosSetRows, HoverShowsTheHoverFaceOnceAndTheBackgroundPutsItBack) {
    auto& d = dialog();
    const QPointF cancel = centre(d.Command1[1]);
    hover(d, cancel);
    EXPECT_EQ(shown[&d.Command1[1]], 1854);
    EXPECT_EQ(d.Command1[1].tag, "1");
    const int after = loads;
    // A move within the same button is no new entry, so the hover face is not loaded again.
    hover(d, cancel + QPointF(3, 1));
    EXPECT_EQ(loads, after) << "one load per entry of the pointer";

    // A row on face B hovers to B's hover picture.
    click(d, centre(d.Command2[1]));
    // Row 1 is now on face B, 1857; hovering it gives 1858 with tag "3", where a button on its
    // first face hovers with tag "1".
    hover(d, centre(d.Command2[1]));
    EXPECT_EQ(rowPic(1), 1858);
    EXPECT_EQ(d.Command2[1].tag, "3");

    // A background point away from every button resets both: cancel back to 1853 with tag "0", row
    // 1 to 1857 with tag "2".
    hover(d, {5, 5});
    EXPECT_EQ(shown[&d.Command1[1]], 1853);
    EXPECT_EQ(d.Command1[1].tag, "0");
    EXPECT_EQ(rowPic(1), 1857);
    EXPECT_EQ(d.Command2[1].tag, "2");
}

TEST_F(VosSetTest, FacesFollowTheSwitchesWhenShown) {
    // Mandarin and game sounds off before the first load.
    for (auto& r : Detail) r.voiceDialect = "00";
    snd->SoundOn = false;
    // The first load reads the switches: game sound off shows 1857, dialect "00" shows 1859 and
    // hovers to 1860.
    auto& d = dialog();
    EXPECT_EQ(rowPic(2), 1857);
    EXPECT_EQ(rowPic(3), 1859);
    hover(d, centre(d.Command2[3]));
    EXPECT_EQ(rowPic(3), 1860);

    // Changed elsewhere while hidden: a failure turns sound on, the desk reset goes local.
    snd->SoundOn = true;
    for (auto& r : Detail) r.voiceDialect = "27";
    // Showing again redraws the rows from the current switches, not from the faces set at load.
    d.show();
    EXPECT_EQ(rowPic(2), 1855);
    EXPECT_EQ(rowPic(3), 1861);
}

}  // namespace
