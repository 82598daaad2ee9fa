// The watching demo's frames in-process, with a watching launch line: what shows during
// the blocking pauses that the real client answers no signal in, the enlarged discard at
// the table's centre and the claim word beside its seat, grabbed as test artifacts.

#include <gtest/gtest.h>

#include <QFile>

#include "connection/launch_line.h"
#include "dispatch_rig.h"
#include "scenario/scenario.h"
#include "support/grab.h"

namespace {

class WatchingDemo : public dispatch_rig::TableDispatchTest {
  protected:
    void SetUp() override {
        TableDispatchTest::SetUp();
        const auto launch = connection::ReadLaunchLine("demo$t$127.0.0.1$20001$/base$4242");
        ASSERT_EQ(launch.kind, connection::LaunchResult::Kind::Ok);
        connection::ApplyLaunch(launch, shared());
        shared().launch.LobbyCaption = QStringLiteral("Pelko山庄");
        ASSERT_TRUE(shared().launch.WatchMode);
        socket->st = platform::TcpSocket::StateConnected;
    }
};

TEST_F(WatchingDemo, DiscardsShowEnlargedAndClaimsTheirWordDuringTheirPauses) {
    const auto scenario = dispatch_rig::demoScenario("demo-watch.scn");
    ASSERT_FALSE(scenario.steps.empty());

    auto& f = form();
    struct Enlarged {
        QRectF rect;
        QString picture;
        bool shown;
    };
    std::vector<Enlarged> discards;
    std::vector<QString> words;  // the word's picture, shown at its place
    fakes.clock->onSleep = [&](uint32_t ms) {
        if (ms == 1000) {
            const auto& s = f.MJ_Image[table().LastDiscardImg];
            discards.push_back({s.rect(), s.pictureSource(), s.visible()});
            if (discards.size() == 1) {
                EXPECT_FALSE(testsupport::grabToPng(f, "watch-discard").isNull());
            }
        } else if (ms == 2000) {
            words.push_back(f.Words.visible() ? f.Words.pictureSource() : QString());
            if (words.size() == 1) {
                EXPECT_FALSE(testsupport::grabToPng(f, "watch-claim-word").isNull());
            }
        }
    };
    for (const auto& step : scenario.steps) {
        if (step.op != scenario::Op::Send) continue;
        scenario::Frame frame{};
        ASSERT_EQ(step.bytes.size(), frame.size());
        std::copy(step.bytes.begin(), step.bytes.end(), frame.begin());
        // The departure ends the run; the end-to-end test plays it.
        if (frame[3] == state::CmdPlayerLeft) break;
        SCOPED_TRACE(step.line);
        feed(frame);
        ASSERT_FALSE(fakes.process->ended());
    }

    // Eight discards after the deal, each at the centre at 1.2 times its lying size.
    ASSERT_EQ(discards.size(), 8u);
    for (const auto& d : discards) {
        EXPECT_TRUE(d.shown);
        EXPECT_DOUBLE_EQ(d.rect.center().x(), f.Pic1.width() / 2);
        EXPECT_DOUBLE_EQ(d.rect.center().y(), f.Pic1.height() / 2);
    }
    // The first: 东 by the bottom seat, 43.2 x 60.
    EXPECT_EQ(discards[0].rect.size(), QSizeF(43.2, 60));
    EXPECT_EQ(discards[0].picture, "res:201");
    // Peng (top), chi (left), gang (right), two kai gangs (top, left) and the right seat's
    // hu; the bottom seat's concealed kong shows no word.
    EXPECT_EQ(words, (std::vector<QString>{"res:1832", "res:1821", "res:1843", "res:1835", "res:1825", "res:1846"}));
    EXPECT_EQ(shared().hand.WinSeat, 3);
}

}  // namespace
