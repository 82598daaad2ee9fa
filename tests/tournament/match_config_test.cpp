// The match configuration frame against the local HTTP server: the file in the program
// folder loaded when current, downloaded otherwise, and every failed download leaving
// the good copy alone; the file names and schemes the client refuses.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "match_config_rig.h"

using match_config_rig::ConfigTest;
using match_config_rig::kConfig;
using match_config_rig::kOtherConfig;
using match_config_rig::kThirdConfig;
using testsupport::HttpServer;
using testsupport::waitUntil;

// An announced digest that matches the file already in the program folder loads that file and
// sends no request; the digest is sent here in upper case, so the match does not depend on the hex
// digits' case.
TEST_F(ConfigTest, ACurrentFileOnDiskLoadsWithoutARequest) {
    write("cfg_0603.xml", kConfig);
    auto& t = tournament();
    // The digest sent in upper case.
    announce(md5(kConfig).toUpper(), server.url("/cfg/cfg_0603.xml"));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(t.MatchCfgOk);
    EXPECT_TRUE(t.MatchCfgLoaded);
    EXPECT_FALSE(t.MatchCfgDownloading);
    EXPECT_FALSE(t.MatchListShown);
    // AllMatch counts from 1, so kConfig's two matches give AllMatchNum 2, and slot 1 holds m1
    // with id 7.
    ASSERT_EQ(t.AllMatchNum, 2);
    EXPECT_EQ(t.AllMatch[1].MId, 7);
}

// Two starting states, no file and a file with kOtherConfig's different digest, each lead to
// exactly one GET, and the answer is written byte for byte under the announced name.
TEST_F(ConfigTest, AMissingOrOtherFileIsDownloadedOnceAndStoredByteForByte) {
    auto& t = tournament();
    server.serve("/cfg/cfg_0603.xml", {200, "text/xml", kConfig});
    for (const char* start : {"missing", "another copy"}) {
        SCOPED_TRACE(start);
        QFile::remove(appDir.filePath("cfg_0603.xml"));
        // Only the "another copy" pass writes the stale file; the "missing" pass starts with the
        // name absent.
        if (QByteArray(start) != "missing") write("cfg_0603.xml", kOtherConfig);
        const QStringList before = folder();
        // The requests counted before this pass, so mid(asked) keeps only this pass's requests;
        // the second pass starts at 1.
        const qsizetype asked = server.requests().size();
        announce(md5(kConfig), server.url("/cfg/cfg_0603.xml"));
        // The flag is set by announce itself, before the event loop has run.
        EXPECT_TRUE(t.MatchCfgDownloading);
        ASSERT_TRUE(waitUntil([&] { return !t.MatchCfgDownloading; }));
        EXPECT_EQ(server.requests().mid(asked), QStringList{"/cfg/cfg_0603.xml"});
        EXPECT_EQ(read("cfg_0603.xml"), kConfig);
        QStringList expected = before;
        // In the "missing" pass the file is new to the folder, so it is added to the expected
        // list; comparing the whole folder shows any leftover partial file.
        if (!expected.contains("cfg_0603.xml")) expected = (expected << "cfg_0603.xml");
        expected.sort();
        EXPECT_EQ(folder(), expected) << "a temporary file was left";
        EXPECT_TRUE(t.MatchCfgOk);
        EXPECT_TRUE(t.MatchCfgLoaded);
        EXPECT_EQ(t.AllMatchNum, 2);

        // The same frame again finds the file current.
        announce(md5(kConfig), server.url("/cfg/cfg_0603.xml"));
        // Still asked + 1: the repeated digest now matches the stored file, so it loads from disk.
        EXPECT_EQ(server.requests().size(), asked + 1);
        EXPECT_TRUE(t.MatchCfgOk);
    }

    // An address without a file name asks for nothing and takes the rows away.
    t.MatchListShown = true;
    // The address ends in "/", so it names no file; the count stays 2, one request per loop pass.
    announce(md5(kConfig), server.url("/cfg/"));
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_FALSE(t.MatchListShown);
    EXPECT_FALSE(t.MatchCfgDownloading);
}

// Seven kinds of failed download, each starting from kOtherConfig on disk and the tournament
// switched on, all leave the file and folder as they were and MatchCfgOk and MatchListShown off.
// Only the cut body, the stall and the oversized body also hide and disable the side buttons.
TEST_F(ConfigTest, FailedDownloadsKeepTheGoodCopyAndTheNextFrameLoadsIt) {
    auto& t = tournament();
    auto& f = form();
    HttpServer::Response cut{200, "text/xml", kConfig};
    // Half of kConfig's bytes are sent, then the connection closes.
    cut.sendOnly = kConfig.size() / 2;
    HttpServer::Response stall{200, "text/xml", kConfig};
    stall.stall = true;
    // kConfig plus MatchCfgBodyMost (4096) spaces is longer than the limit whatever kConfig's
    // length, and its own digest is announced, so only the size can refuse it.
    const QByteArray big = kConfig + QByteArray(int(t.MatchCfgBodyMost), ' ');
    const struct {
        const char* name;
        HttpServer::Response answer;
        QByteArray digestOf;  // the body the frame announces
        bool buttonsOff;      // the tournament switched off
        bool leaving;
    } cases[] = {
        {"404", {404, "text/plain", "gone"}, kConfig, false, false},
        {"500", {500, "text/plain", "oops"}, kConfig, false, false},
        {"200 with another digest", {200, "text/xml", kConfig}, kThirdConfig, false, false},
        {"closed in mid-body", cut, kConfig, true, false},
        {"stalled past the time limit", stall, kConfig, true, false},
        {"over the size limit", {200, "text/xml", big}, big, true, false},
        {"complete while leaving", {200, "text/xml", kConfig}, kConfig, false, true},
    };
    // The client's own time limit, restored on each pass because the stall case shortens it.
    const int clientLimit = t.MatchCfgTimeMostMs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.MatchCfgTimeMostMs = clientLimit;
        if (c.answer.stall) stallLimit();
        write("cfg_0603.xml", kOtherConfig);
        const QStringList before = folder();
        server.serve("/cfg/cfg_0603.xml", c.answer);
        switchOn();
        // With ExitFlag set, even a complete body with the right digest does not replace the file.
        table().ExitFlag = c.leaving;
        const qsizetype asked = server.requests().size();
        announce(md5(c.digestOf), server.url("/cfg/cfg_0603.xml"));
        ASSERT_TRUE(t.MatchCfgDownloading);
        ASSERT_TRUE(waitUntil([&] { return !t.MatchCfgDownloading; }));
        // Events still queued when the flag clears run before the checks.
        testsupport::pumpEvents();
        table().ExitFlag = false;
        EXPECT_EQ(server.requests().size(), asked + 1);
        EXPECT_EQ(read("cfg_0603.xml"), kOtherConfig);
        EXPECT_EQ(folder(), before);
        EXPECT_FALSE(t.MatchCfgOk);
        EXPECT_FALSE(t.MatchListShown);
        EXPECT_EQ(f.ImgShowMatch.isHidden(), c.buttonsOff);
        EXPECT_EQ(f.ImgShowMatch.Enabled(), !c.buttonsOff);
        EXPECT_EQ(f.ImgOpenMatchBtn.visible(), !c.buttonsOff);
        EXPECT_EQ(f.ImgOpenMatchBtn.enabled(), !c.buttonsOff);

        // The old file's digest loads it from disk.
        announce(md5(kOtherConfig), server.url("/cfg/cfg_0603.xml"));
        // No new request: kOtherConfig's digest matches the untouched file, which loads from disk
        // with its match 旧赛.
        EXPECT_EQ(server.requests().size(), asked + 1);
        EXPECT_TRUE(t.MatchCfgOk);
        EXPECT_EQ(t.AllMatch[1].MName, QStringLiteral("旧赛"));
    }
}

// None of these addresses makes a request, changes the folder or rewrites cfg_0603.xml. Each one
// switches the tournament off and leaves no matches.
TEST_F(ConfigTest, NamesThatLeaveTheirPlaceAndOtherSchemesAreRefused) {
    auto& t = tournament();
    write("cfg_0603.xml", kConfig);
    const QString base = server.url("/cfg/");
    const QString refused[] = {
        base + "..",           base + ".",           base + "tmp.xml",     base + "jadetask.xml",
        base + "ITEMINFO.xml", base + "a\\..\\..\\x.dll", base + "cfg 1.xml", base + "cfg.dll",
        base + "cfg%2F..%2F..%2Fx.xml/..",
        "file://" + appDir.filePath("cfg_0603.xml"), "ftp://127.0.0.1/cfg/cfg_0603.xml",
    };
    const QStringList before = folder();
    for (const QString& url : refused) {
        SCOPED_TRACE(url.toStdString());
        // Switched on again before each address, so each refusal is seen to turn the buttons off.
        switchOn();
        announce(md5(kConfig), url);
        EXPECT_FALSE(t.MatchCfgOk);
        EXPECT_FALSE(t.MatchCfgDownloading);
        EXPECT_TRUE(form().ImgShowMatch.isHidden());
        EXPECT_FALSE(form().ImgOpenMatchBtn.visible());
        EXPECT_EQ(t.AllMatchNum, 0);
    }
    // A request queued by any refused address would reach the server here, before the empty check.
    testsupport::pumpEvents();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(folder(), before);
    EXPECT_EQ(read("cfg_0603.xml"), kConfig);
}

TEST_F(ConfigTest, TheNameComesFromTheAnnouncedAddressOnly) {
    auto& t = tournament();
    server.serve("/cfg/cfg_0603.xml?v=2", {200, "text/xml", kConfig});
    // The fragment is not sent, the query is, and the stored name is the path's last segment,
    // cfg_0603.xml.
    announce(md5(kConfig), server.url("/cfg/cfg_0603.xml?v=2#top"));
    ASSERT_TRUE(waitUntil([&] { return !t.MatchCfgDownloading; }));
    EXPECT_EQ(server.requests(), QStringList{"/cfg/cfg_0603.xml?v=2"});
    EXPECT_EQ(read("cfg_0603.xml"), kConfig);

    // A redirect to another name stores the announced one.
    HttpServer::Response moved{302, "text/plain", "moved"};
    moved.location = server.url("/elsewhere/real.xml").toLatin1();
    server.serve("/cfg/cfg_0604.xml", moved);
    server.serve("/elsewhere/real.xml", {200, "text/xml", kOtherConfig});
    // The redirect is followed, and the body is stored as cfg_0604.xml, the name announced; the
    // redirect target's name real.xml is never created.
    announce(md5(kOtherConfig), server.url("/cfg/cfg_0604.xml"));
    ASSERT_TRUE(waitUntil([&] { return !t.MatchCfgDownloading; }));
    EXPECT_TRUE(t.MatchCfgOk);
    EXPECT_EQ(read("cfg_0604.xml"), kOtherConfig);
    EXPECT_FALSE(QFile::exists(appDir.filePath("real.xml")));
}

// A second frame arriving during a download replaces the first, and only the second body reaches
// the disk.
TEST_F(ConfigTest, ASecondFrameDuringADownloadCancelsTheFirst) {
    auto& t = tournament();
    // The first answer comes slowly; the second at once.
    HttpServer::Response slow{200, "text/xml", kOtherConfig};
    // The slow answer comes in several writes with pauses, so the first download is still running
    // when the second frame comes.
    slow.writes = 4;
    slow.pauseMs = 100;
    server.serve("/first/cfg_0603.xml", slow);
    server.serve("/second/cfg_0603.xml", {200, "text/xml", kConfig});
    announce(md5(kOtherConfig), server.url("/first/cfg_0603.xml"));
    announce(md5(kConfig), server.url("/second/cfg_0603.xml"));
    ASSERT_TRUE(waitUntil([&] { return !t.MatchCfgDownloading; }));
    // Once the server has no open connection, a late end of the first download would already show
    // in the file.
    ASSERT_TRUE(waitUntil([&] { return server.openConnections() == 0; }));
    testsupport::pumpEvents();
    EXPECT_EQ(read("cfg_0603.xml"), kConfig);
    EXPECT_TRUE(t.MatchCfgOk);
    EXPECT_EQ(t.AllMatch[1].MName, QStringLiteral("新赛"));

    // A second frame that finds its file current ends the wait for the first.
    HttpServer::Response stall{200, "text/xml", kOtherConfig};
    stall.stall = true;
    // This answer never completes, and the stall limit is shortened, so its failure would come
    // within the test.
    server.serve("/third/cfg_0605.xml", stall);
    stallLimit();
    announce(md5(kOtherConfig), server.url("/third/cfg_0605.xml"));
    ASSERT_TRUE(t.MatchCfgDownloading);
    // cfg_0603.xml holds kConfig, so this frame loads from disk and clears the downloading flag at
    // once.
    announce(md5(kConfig), server.url("/second/cfg_0603.xml"));
    EXPECT_FALSE(t.MatchCfgDownloading);
    EXPECT_TRUE(t.MatchCfgOk);
    // Past the first request's time limit: its end never comes.
    testsupport::pumpFor(kStallLimitMs + 200);
    // After 500 ms, past the 300 ms limit, the stalled request's failure has not switched the
    // tournament off, and cfg_0605.xml was never written.
    EXPECT_TRUE(t.MatchCfgOk);
    EXPECT_EQ(t.AllMatchNum, 2);
    EXPECT_FALSE(QFile::exists(appDir.filePath("cfg_0605.xml")));
}

// RoomBase is read from the frame after the zero byte that ends the address. In the first case the
// zero is followed by 1, 2, 3 and then 10 27 00 00, which read little-endian gives 0x2710 = 10000.
// A zero value gives 200, and 00 00 00 80 gives 2147483648, read unsigned.
TEST_F(ConfigTest, TheRoomBaseFollowsTheAddressZeroByte) {
    auto& room = client->shared().hand.RoomBase;
    const QString url = server.url("/cfg/");
    const struct {
        const char* name;
        QByteArray after;  // the bytes from the address's end on
        double base;
    } cases[] = {
        {"10000", QByteArray("\0\1\2\3\x10\x27\0\0", 8), 10000},
        {"zero", QByteArray("\0\1\2\3\0\0\0\0", 8), 200},
        {"above 2^31", QByteArray("\0\0\0\0\0\0\0\x80", 8), 2147483648.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset to 1 on each pass, so each expected value proves a write.
        room = 1;
        announce(md5(kConfig), url, c.after);
        EXPECT_EQ(room, c.base);
    }
    // An address that fills its field has no zero byte after it before byte 257.
    room = 1;
    // 17 + 191 + 1 = 209 characters fill bytes 48 to 256, so RoomBase stays 1 despite the 10000 in
    // the bytes after.
    announce(md5(kConfig), "http://127.0.0.1/" + QString(208 - 17, u'a') + "x",
             QByteArray("\0\0\0\0\x10\x27\0\0", 8));
    EXPECT_EQ(room, 1);
}
