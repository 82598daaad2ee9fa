// The end of a download when the server's lists came while it ran: it builds the rows and
// shows the tournament button itself; without the own list it leaves them to its frame.

#include <gtest/gtest.h>

#include "match_config_rig.h"
#include "match_lists_support.h"

namespace {

using match_config_rig::kConfig;
using match_lists::kStart;
using match_lists::listFrame;
using match_lists::mineFrame;
using testsupport::waitUntil;

class DownloadRoadTest : public match_config_rig::ConfigTest {
  protected:
    void SetUp() override {
        ConfigTest::SetUp();
        tournament().initMatchUI();
        // Slow enough for the lists to come first.
        testsupport::HttpServer::Response slow{200, "text/xml", kConfig};
        slow.writes = 3;
        slow.pauseMs = 50;
        server.serve("/cfg/cfg_0603.xml", slow);
    }
};

TEST_F(DownloadRoadTest, ListsDuringTheDownloadLetItsEndShowTheButton) {
    auto& t = tournament();
    auto& f = form();
    announce(md5(kConfig), server.url("/cfg/cfg_0603.xml"));
    ASSERT_TRUE(t.MatchCfgDownloading);
    feed(listFrame(1, {{7, kStart, 1800, 20}}));
    feed(mineFrame(1, {{7, kStart, 2}}));
    ASSERT_TRUE(t.MatchMineReceived);
    EXPECT_FALSE(t.MatchListShown) << "the rows wait for the configuration";
    EXPECT_TRUE(f.ImgShowMatch.isHidden());

    ASSERT_TRUE(waitUntil([&] { return !t.MatchCfgDownloading; }));
    EXPECT_TRUE(t.MatchCfgOk);
    EXPECT_TRUE(t.MatchListShown);
    EXPECT_GE(t.CurMatchShowNum, 1);
    EXPECT_FALSE(f.ImgShowMatch.isHidden());
    EXPECT_TRUE(f.ImgShowMatch.Enabled());
    EXPECT_EQ(f.ImgShowMatch.iCaption(), QStringLiteral("   Dunmarra新赛"));
    EXPECT_TRUE(f.ImgOpenMatchBtn.visible());
    EXPECT_TRUE(f.ImgOpenMatchBtn.enabled());
    EXPECT_EQ(f.ImgOpenMatchBtn.tag, QStringLiteral("0"));
    EXPECT_EQ(f.ImgOpenMatchBtn.pictureSource(), QStringLiteral("res:1564"));
    // The own instance runs: the ranking button shows that match.
    EXPECT_FALSE(f.ImgShowSort.isHidden());
    EXPECT_EQ(f.ListSort.tag, QStringLiteral("7"));
}

TEST_F(DownloadRoadTest, WithoutTheOwnListTheDownloadLeavesTheRowsToIt) {
    auto& t = tournament();
    auto& f = form();
    announce(md5(kConfig), server.url("/cfg/cfg_0603.xml"));
    feed(listFrame(1, {{7, kStart, 1800, 20}}));
    ASSERT_TRUE(waitUntil([&] { return !t.MatchCfgDownloading; }));
    EXPECT_TRUE(t.MatchCfgOk);
    EXPECT_FALSE(t.MatchListShown);
    EXPECT_TRUE(f.ImgShowMatch.isHidden());

    feed(mineFrame(0, {}));
    EXPECT_TRUE(t.MatchListShown);
    EXPECT_FALSE(f.ImgShowMatch.isHidden());
}

}  // namespace
