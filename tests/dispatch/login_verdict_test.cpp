// The login verdict: what every verdict resets, the accepted entry with its welcome lines
// and advertisement panel, and the two refusals.

#include <gtest/gtest.h>

#include <QFile>

#include "dispatch_rig.h"
#include "support/fake_web_panel.h"

using dispatch_rig::DispatchTest;
using testsupport::loginVerdict;

namespace {

// Kind of lobby message that is posted rather than sent.
constexpr uint32_t kPost = testsupport::FakeLobby::kPost;
using testsupport::kSend;
using Log = std::vector<std::pair<uint32_t, uint32_t>>;

class LoginVerdict : public DispatchTest {
  protected:
    // State an earlier entry leaves behind.
    void leaveEarlierEntry() {
        auto& p = client->pumpState();
        auto& t = client->tableState();
        p.HoldFlag1 = p.HoldFlag2 = true;
        p.HeldFrame1[3] = 45;
        p.HeldFrame2[100] = 7;
        p.LoginInFlight = true;
        t.PropSeatResetDue = t.ExitFlag = true;
        t.HandStarted = 2;
        t.HandMoney = {1, -2, 3, 4};
        t.juNum = 5;
        t.FirstHand = false;
        client->mainForm().TimerKeepAlive.setEnabled(false);
    }
    // Checks every field leaveEarlierEntry set, which also covers refusals: the reset runs
    // whatever the verdict.
    void expectEntryReset() {
        auto& p = client->pumpState();
        auto& t = client->tableState();
        EXPECT_FALSE(p.HoldFlag1 || p.HoldFlag2);
        EXPECT_EQ(p.HeldFrame1, state::WireFrame{});
        EXPECT_EQ(p.HeldFrame2, state::WireFrame{});
        EXPECT_FALSE(p.LoginInFlight);
        EXPECT_FALSE(t.PropSeatResetDue || t.ExitFlag);
        EXPECT_EQ(t.HandStarted, 0);
        EXPECT_EQ(t.HandMoney, (std::array<double, 4>{}));
        EXPECT_EQ(t.juNum, 0);
        EXPECT_TRUE(t.FirstHand);
        EXPECT_TRUE(client->mainForm().TimerKeepAlive.enabled());
    }
};

}  // namespace

TEST_F(LoginVerdict, AcceptedEntryTellsTheLobbyWritesBothLinesAndTakesTheLimits) {
    const struct {
        const char* name;
        const char* web;  // nullptr: no dunmarra.ini
        bool noTurnLimit;
        int countdown;
        const char* welcome;
    } cases[] = {
        {"configured address", "http://www.operator.test", false, 15,
         "欢迎进入Dunmarra http://www.operator.test"},
        {"no settings file", nullptr, false, 15, "欢迎进入Dunmarra"},
        {"no turn limit (second entry)", "http://www.operator.test", true, 0,
         "欢迎进入Dunmarra http://www.operator.test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no settings file, and only the cases with a web address write one.
        QFile::remove(appDir.path() + "/dunmarra.ini");
        if (c.web) writeOperatorWeb(QString::fromUtf8(c.web));
        lobby->clear();
        tournamentLog.calls.clear();
        auto& f = client->mainForm();
        const std::initializer_list<QWidget*> matchPanels = {&f.Pic_matchDetail, &f.Pic_sortDetail,
                                                             &f.ImgShowMatch, &f.ImgShowSort};
        // The match and sort panels are shown first so the check at the end proves that an
        // accepted entry hides them.
        for (QWidget* w : matchPanels) w->show();
        client->tableState().NoTurnLimit = c.noTurnLimit;
        leaveEarlierEntry();

        // The third value becomes TimeoutLimit, as checked below.
        feed(loginVerdict(1, 0x3F, 9));

        expectEntryReset();
        // Lobby messages arrive asynchronously, so the test waits for exactly one: the post with
        // both params zero.
        ASSERT_TRUE(waitForLobby(1));
        const auto m = lobby->messages();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].kind, kPost);
        EXPECT_EQ(m[0].msg, 0x303u);
        EXPECT_EQ(m[0].wParam, 0u);
        EXPECT_EQ(m[0].lParam, 0u);
        EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("连接服务器成功！")});
        EXPECT_EQ(sysmsg(1), QStringList{QString::fromUtf8(c.welcome)});
        EXPECT_EQ(tournamentLog.count("initMatchData"), 1u);
        for (QWidget* w : matchPanels) EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_EQ(client->tableState().TimeoutLimit, 9);
        // The default countdown is 15 unless NoTurnLimit was already set, in which case it is 0.
        EXPECT_EQ(client->tableState().CountdownDefault, c.countdown);
        EXPECT_TRUE(client->pumpState().LoggedIn);
        EXPECT_TRUE(client->pumpState().g_bCanRecon);
        EXPECT_FALSE(fakes.process->ended());
    }
}

TEST_F(LoginVerdict, AdvertisementPanelLoadsOnlyWebAddresses) {
    auto& panel = dynamic_cast<testsupport::FakeWebPanel&>(client->mainForm().WebBrowser1());
    panel.autoFinish = false;  // the page's own events are the table window's
    auto* other = new QWidget(panel.parentWidget());  // a sibling laid on top before each frame
    // 100 characters in all, so the address is cut exactly at the frame field's length.
    const std::string hundred = "http://ads.test/" + std::string(84, 'x');
    const struct {
        const char* name;
        std::string address;
        bool navigationFails;
        bool shown;  // navigated to, raised and shown
        QString gameAdUrl;
    } cases[] = {
        {"web address", "http://ads.test/a", false, true, "http://ads.test/a.gamead"},
        {"no address", "", false, false, "earlier"},
        {"100 bytes without a 0", hundred + "yy", false, true,
         QString::fromStdString(hundred) + ".gamead"},
        {"navigation fails", "https://ads.test/b", true, true, "https://ads.test/b.gamead"},
        {"local file", "file:///etc/passwd", false, false, "file:///etc/passwd.gamead"},
        {"script", "javascript:alert(1)", false, false, "javascript:alert(1).gamead"},
        {"bare path", "/ads/a", false, false, "/ads/a.gamead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lobby->clear();
        panel.navigations.clear();
        panel.raiseOnNavigate = c.navigationFails;
        panel.hide();
        other->raise();
        // A sentinel that shows whether the verdict wrote GameAdUrl.
        client->tableState().GameAdUrl = "earlier";

        feed(loginVerdict(1, 8, 0, c.address));

        EXPECT_EQ(panel.navigations,
                  c.shown ? QStringList{client->tableState().AdName} : QStringList{});
        EXPECT_EQ(panel.isHidden(), !c.shown);
        // Raising makes the panel its parent's last child, above the sibling that was raised
        // before the frame.
        EXPECT_EQ(panel.parentWidget()->children().last() == &panel, c.shown);
        // AdName keeps at most 100 characters; GameAdUrl is AdName plus ".gamead" for every
        // nonempty address, even one that is not navigated to, and stays untouched when the
        // address is empty.
        const QString expectedAd = QString::fromStdString(c.address).left(100);
        EXPECT_EQ(client->tableState().AdName, expectedAd);
        EXPECT_EQ(client->tableState().GameAdUrl, c.gameAdUrl);
        // The entry stays accepted whatever the panel did.
        ASSERT_TRUE(waitForLobby(1));
        EXPECT_EQ(lobbyLog(), (Log{{kPost, 0x303}}));
        EXPECT_EQ(sysmsg(0).size(), 1);
        EXPECT_EQ(sysmsg(1).size(), 1);
        EXPECT_TRUE(client->pumpState().LoggedIn);
        EXPECT_FALSE(fakes.process->ended());
    }
}

TEST_F(LoginVerdict, ClientShowsTheAdvertisementInWebBrowser1) {
    auto& panel = dynamic_cast<testsupport::FakeWebPanel&>(client->mainForm().WebBrowser1());
    auto* other = new QWidget(panel.parentWidget());  // a sibling laid on top later

    // A local file address on the first verdict leaves the panel hidden, and the sibling stays on
    // top.
    feed(loginVerdict(1, 8, 0, "file:///etc/passwd"));
    EXPECT_TRUE(panel.navigations.isEmpty());
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(panel.parentWidget()->children().last(), other);

    // A later web address on the same client still navigates and raises the panel.
    feed(loginVerdict(1, 8, 0, "http://ads.test/a"));
    EXPECT_EQ(panel.navigations, QStringList{QStringLiteral("http://ads.test/a")});
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(panel.parentWidget()->children().last(), &panel);
}

namespace {

// One refusing verdict: its name becomes the parameter's test name in the instantiation below.
struct Refusal {
    const char* name;
    int verdict;
    const char* message;
};

class LoginRefused : public LoginVerdict, public ::testing::WithParamInterface<Refusal> {};

}  // namespace

TEST_P(LoginRefused, TellsTheLobbyWritesTheMessageRestoresTheLobbyAndEnds) {
    const Refusal& r = GetParam();
    // With the socket connected, an empty send log shows that the refusal sends nothing on its
    // own.
    socket->st = platform::TcpSocket::StateConnected;
    leaveEarlierEntry();

    // An ad address is included so the test can show that a refusal never navigates to it.
    feed(loginVerdict(r.verdict, 0x3F, 9, "http://ads.test/a", 0x1234));

    ASSERT_TRUE(waitForLobby(2));
    // A refusal posts 0x16 and then sends SC_RESTORE, in that order.
    EXPECT_EQ(lobbyLog(), (Log{{kPost, 0x16}, {kSend, platform::SC_RESTORE}}));
    EXPECT_EQ(sysmsg(0), QStringList{QString::fromUtf8(r.message)});
    EXPECT_TRUE(sysmsg(1).isEmpty());
    EXPECT_TRUE(fakes.process->ended());
    // The entry reset runs even though the entry is refused.
    expectEntryReset();
    EXPECT_FALSE(client->pumpState().LoggedIn);
    EXPECT_TRUE(tournamentLog.calls.empty());
    EXPECT_TRUE(dynamic_cast<testsupport::FakeWebPanel&>(client->mainForm().WebBrowser1())
                    .navigations.isEmpty());
    state::WireFrame out{};
    EXPECT_FALSE(client->connection().TakeSendFrame(out));
    EXPECT_TRUE(socket->sent.empty());
}

// Verdicts 0, 2 and 3 refuse; 0 and 3 share the verification message.
INSTANTIATE_TEST_SUITE_P(Verdicts, LoginRefused,
                         ::testing::Values(Refusal{"StartFailed", 2,
                                                   "启动游戏失败，请重新在大厅就座后进入游戏！"},
                                           Refusal{"Unverified0", 0, "验证错误，请重新登陆游戏！"},
                                           Refusal{"Unverified3", 3, "验证错误，请重新登陆游戏！"}),
                         [](const auto& info) { return std::string(info.param.name); });
