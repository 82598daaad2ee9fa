#include <gtest/gtest.h>

#include "startup_rig.h"

using startup_rig::StartupTest;

namespace {

// Start-up opens the sound device and starts the music from the lobby's common folder beside
// the program folder (../common/music); the sound module's switches are the table state's.
TEST_F(StartupTest, StartUpOpensTheDeviceAndAsksForTheMusic) {
    startWith(fields());
    const auto& calls = fakes.sound->calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "open");
    EXPECT_EQ(calls[1].op, "create");
    EXPECT_EQ(calls[1].path, appDir.path() + "/../common/music/majiang.wav");
    // No music folder in the test installation: nothing plays and nothing is switched off.
    EXPECT_TRUE(fakes.sound->playing().empty());
    auto& t = client->tableState();
    EXPECT_TRUE(t.MusicOn && t.VoiceOn && t.SoundOn);
    t.SoundOn = false;
    EXPECT_FALSE(client->sound().SoundOn);
}

TEST_F(StartupTest, NoAudioOutputSwitchesGameSoundsOff) {
    fakes.sound->failOpen = true;
    startWith(fields());
    EXPECT_FALSE(client->tableState().SoundOn);
    EXPECT_TRUE(client->tableState().MusicOn);
    EXPECT_FALSE(fakes.process->ended());
}

}  // namespace
