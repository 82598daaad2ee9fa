// The table window shell on a Client with fake services: the skinned window and its
// caption, the button bar, the hot keys, the dialogs and the player tip.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "common/picture_loaders.h"
#include "support/client_fixture.h"
#include "support/fake_web_panel.h"
#include "support/grab.h"
#include "support/test_plugin.h"

namespace {

using table_window::Side;
namespace ui = platform::ui;

QImage picture(int id) {
    ui::Surface s(nullptr, "Picture1");
    common::LoadResToControl(id, QStringLiteral("GIF"), s);
    return s.picture().image();
}

class TableWindowTest : public testsupport::ClientFixture {
  protected:
    // Start-up on a screen of this size; it stops at the (missing) launch line, after the
    // window has been sized and the first half of the table laid out. The second half,
    // which start-up runs once the window is shown, completes the table.
    void startOn(QSize screen) { startLaidOut(screen); }
    table_window::TableWindow& tw() { return client->tableWindow(); }
    table_window::MainForm& m() { return client->mainForm(); }
    state::TableState& t() { return client->tableState(); }
    testsupport::RecordingPropPlugin* plugIn() {
        return testsupport::runRecordingPlugin(client->prop());
    }
    // The next queued frame is the chat line `text` addressed to `seatMask`.
    void expectChat(const QString& text, int seatMask) {
        state::WireFrame sent, expected;
        ASSERT_TRUE(client->connection().TakeSendFrame(sent));
        state::MsgRecord rec;
        rec.cmd = state::CmdChat;
        rec.seat = client->shared().custom[0].seat;
        rec.Value[1] = static_cast<int16_t>(seatMask);
        ASSERT_TRUE(client->connection().EncodeFrame(rec, text, expected));
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(sent[10], 0);
        EXPECT_EQ(sent[11], seatMask);
    }
    bool shown(Side s) { return tw().windowIfLoaded(s) && tw().windowIfLoaded(s)->isVisible(); }
};

TEST_F(TableWindowTest, FullSizeWindowHasItsFrameAndCaption) {
    startOn({1280, 1024});
    EXPECT_EQ(QSize(m().width(), m().height()), QSize(1040, 796));
    EXPECT_EQ(m().Pic1.geometry(), QRect(8, 20, 1024, 768));
    const QImage shot = testsupport::grabToPng(m(), QStringLiteral("table-1280x1024"));
    const QImage skin = table_window::design::skinBitmap();
    // Left, right and bottom frame and the title band come from the skin, not the table.
    EXPECT_EQ(shot.pixelColor(3, 400), skin.pixelColor(3, 100));
    EXPECT_EQ(shot.pixelColor(1036, 400), skin.pixelColor(41, 100));
    EXPECT_EQ(shot.pixelColor(500, 792), skin.pixelColor(10, 216));
    EXPECT_EQ(shot.pixelColor(500, 10), skin.pixelColor(10, 10));
    EXPECT_NE(shot.pixelColor(500, 21), skin.pixelColor(10, 10));

    EXPECT_DOUBLE_EQ(m().ImgClose[0].left() * 15, 15290);
    EXPECT_DOUBLE_EQ(m().ImgClose[0].top() * 15, 25);
    EXPECT_DOUBLE_EQ(m().ImgMin[0].left() * 15, 15020);
    EXPECT_DOUBLE_EQ(m().LbMove.left() * 15, 290);
    EXPECT_DOUBLE_EQ((m().LbMove.left() + m().LbMove.width()) * 15, 15020);
    EXPECT_DOUBLE_EQ(m().LbMove.height() * 15, 290);
    EXPECT_EQ(m().AnNiu[3].picture().image(), picture(109));
}

// The frame shows exactly what the skin's pieces, stretched onto one drawing of the whole
// window, give: every pixel of the sides and the bottom.
TEST_F(TableWindowTest, FrameIsTheSkinStretchedOverTheWholeWindow) {
    startOn({1280, 1024});
    const QImage shot = testsupport::grabToPng(m(), QStringLiteral("table-frame"))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage skin = table_window::design::skinBitmap();
    const int W = 1040, H = 796;
    QImage drawing(W, H, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter p(&drawing);
        auto piece = [&](QRect src, QRect dst) { p.drawImage(dst, skin, src); };
        piece({0, 0, 8, 20}, {0, 0, 8, 20});
        piece({8, 0, 8, 20}, {8, 0, W - 16, 20});
        piece({38, 0, 8, 20}, {W - 8, 0, 8, 20});
        piece({0, 20, 8, 192}, {0, 20, 8, H - 28});
        piece({38, 20, 8, 192}, {W - 8, 20, 8, H - 28});
        piece({0, 212, 8, 8}, {0, H - 8, 8, 8});
        piece({8, 212, 8, 8}, {8, H - 8, W - 16, 8});
        piece({38, 212, 8, 8}, {W - 8, H - 8, 8, 8});
    }
    // The title band below the caption's controls is checked by the test above; here the
    // sides and the bottom.
    int compared = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (y < 20 || qAlpha(drawing.pixel(x, y)) != 255) continue;
            ASSERT_EQ(shot.pixel(x, y), drawing.pixel(x, y)) << x << "," << y;
            ++compared;
        }
    EXPECT_EQ(compared, 2 * 8 * (H - 28) + W * 8);
}

TEST_F(TableWindowTest, SmallScreenHasNoFrameAndTheSmallBar) {
    startOn({800, 600});
    testsupport::grabToPng(m(), QStringLiteral("table-800x600"));
    EXPECT_EQ(m().Pic1.geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(m().Pic1.picture().image().size(), QSize(800, 600));  // the table picture of Pic2
    const int ids[9] = {101, 381, 383, 387, 389, 391, 393, 395, 397};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(m().AnNiu[k].picture().image(), picture(ids[k])) << k;
    EXPECT_DOUBLE_EQ(m().AnNiu[2].left() - m().AnNiu[1].left(), 54.6875);
    EXPECT_TRUE(t().AnNiuPressed[2]);
}

// A bar button whose picture does not load keeps its design size, scaled with the table.
TEST_F(TableWindowTest, BarButtonsWithoutTheirPicturesKeepTheScaledDesignSize) {
    for (const auto& [screen, scale] : {std::pair{QSize(1280, 1024), 1.0}, std::pair{QSize(800, 600), 0.78125}}) {
        SCOPED_TRACE(scale);
        startOn(screen);
        std::set<int> barPictures;
        for (int entry = 0; entry < 20; ++entry) barPictures.insert(client->imageIds().BtnPicIds(entry));
        const common::AbsentPicturesForTest absent(barPictures);
        tw().layoutButtonBar();
        for (int k = 0; k <= 8; ++k) {
            EXPECT_DOUBLE_EQ(m().AnNiu[k].width(), (k == 0 ? 50 : 60) * scale) << k;
            EXPECT_DOUBLE_EQ(m().AnNiu[k].height(), 30 * scale) << k;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(TableWindowTest, DragStripAndCaptionButtons) {
    startOn({1280, 1024});
    for (Side s : {Side::Talk, Side::huifu, Side::Score, Side::Hero}) tw().window(s).show();
    client->frmRule().show();
    client->vosSet().show();
    tw().LbMove_MouseDown(2);
    EXPECT_TRUE(shown(Side::Talk));
    EXPECT_EQ(m().systemMoveRequests(), 0);
    tw().LbMove_MouseDown(1);
    for (Side s : {Side::Talk, Side::huifu, Side::Score, Side::Hero}) EXPECT_FALSE(shown(s));
    EXPECT_FALSE(client->frmRule().isVisible());
    EXPECT_FALSE(client->vosSet().isVisible());
    EXPECT_EQ(m().systemMoveRequests(), 1);

    // Pressed and released outside: the hover picture stays until the surface is crossed.
    tw().ImgClose_MouseMove(0);
    tw().ImgClose_MouseDown(0);
    tw().ImgClose_MouseUp(0);
    EXPECT_EQ(m().ImgClose[0].picture().image(), m().ImgClose[2].picture().image());
    EXPECT_EQ(tw().frmExitIfLoaded(), nullptr);
    tw().ImgMin_MouseMove(0);  // no hover on the second while the first is not reset
    EXPECT_EQ(m().ImgMin[0].picture().image(), m().ImgMin[1].picture().image());
    tw().Form_MouseMove();
    EXPECT_EQ(m().ImgClose[0].picture().image(), m().ImgClose[1].picture().image());
}

TEST_F(TableWindowTest, ButtonBarHoverAndToggles) {
    startOn({1280, 1024});
    tw().AnNiu_MouseMove(3);
    tw().AnNiu_MouseMove(5);
    EXPECT_EQ(m().AnNiu[3].picture().image(), picture(109));
    EXPECT_EQ(m().AnNiu[5].picture().image(), picture(114));
    EXPECT_EQ(m().AnNiu[5].toolTipText(), QStringLiteral("可以查看当前牌局详细结果"));
    tw().AnNiu_MouseMove(2);
    EXPECT_EQ(m().AnNiu[2].picture().image(), picture(106));

    for (auto [button, side] : {std::pair{1, Side::Talk}, {5, Side::Score}, {6, Side::Hero}}) {
        tw().AnNiu_Click(button);
        EXPECT_TRUE(shown(side)) << button;
        tw().AnNiu_Click(button);
        EXPECT_FALSE(shown(side)) << button;
    }
    tw().AnNiu_Click(8);
    EXPECT_TRUE(tw().frmExit().isVisible());
    tw().AnNiu_Click(8);
    EXPECT_FALSE(tw().frmExit().isVisible());
    for (int twice = 0; twice < 2; ++twice) tw().AnNiu_Click(7);
    EXPECT_TRUE(client->frmRule().isVisible());
    tw().AnNiu_Click(3);  // hides the rules, shows the settings
    tw().AnNiu_Click(3);
    EXPECT_TRUE(client->vosSet().isVisible());

    m().Pic_buy.show();
    m().Pic_chipinfo.show();
    client->loadFrmVip().show();
    tw().Pic1_Click();
    EXPECT_TRUE(!m().Pic_buy.isHidden());
    EXPECT_FALSE(!m().Pic_chipinfo.isHidden());
    EXPECT_FALSE(client->frmVip()->isVisible());
    EXPECT_FALSE(client->vosSet().isVisible());
}

TEST_F(TableWindowTest, StartButtonAfterTheTableWasLeftGoesBackToTheLobby) {
    startOn({1280, 1024});
    fakes.process->exitCode = -1;
    t().ExitCancelled = true;
    tw().AnNiu_Click(2);  // no lobby window on the bus
    EXPECT_TRUE(fakes.process->ended());
}

TEST_F(TableWindowTest, EscapeClosesPanelsInOrderThenTogglesTheExitDialog) {
    startOn({1280, 1024});
    m().moveTw(1500, 900);
    m().Pic_chipinfo.show();
    m().Pic_prizesort.show();
    tw().Pic1_KeyDown(27, 0);
    EXPECT_FALSE(!m().Pic_chipinfo.isHidden());
    EXPECT_TRUE(!m().Pic_prizesort.isHidden());
    tw().Pic1_KeyDown(27, 0);
    EXPECT_FALSE(!m().Pic_prizesort.isHidden());
    EXPECT_EQ(tw().frmExitIfLoaded(), nullptr);
    tw().Pic1_KeyDown(27, 0);
    auto& d = tw().frmExit();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.leftTw(), (m().widthTw() - d.widthTw()) / 2 + m().leftTw());
    EXPECT_EQ(d.topTw(), (m().heightTw() - d.heightTw()) / 2 + m().topTw());
    tw().Pic1_KeyDown(27, 0);
    EXPECT_FALSE(d.isVisible());

    m().Pic_matchDetail.show();
    tw().Pic1_KeyDown(27, 0);
    EXPECT_FALSE(!m().Pic_matchDetail.isHidden());
    EXPECT_TRUE(d.isVisible());
}

TEST_F(TableWindowTest, ExitDialogShowsTheMessageOfTheMoment) {
    startOn({1280, 1024});
    struct Case {
        bool countdown, inGame, watching;
        int shown;  // 1, 2 or 3
    } cases[] = {{false, true, false, 3}, {true, true, false, 1}, {false, true, true, 2}, {false, false, false, 2}};
    for (const auto& c : cases) {
        t().CountdownAnim = c.countdown;
        t().InGame = c.inGame;
        client->shared().launch.WatchMode = c.watching;
        tw().AnNiu_Click(8);
        auto& d = tw().frmExit();
        EXPECT_EQ(d.Image1.visible(), c.shown == 1);
        EXPECT_EQ(d.Image2.visible(), c.shown == 2);
        EXPECT_EQ(d.Image3.visible(), c.shown == 3);
        tw().pbCancel_Click();
    }
}

TEST_F(TableWindowTest, AltAndCShowTheChatHistory) {
    startOn({1280, 1024});
    const struct {
        std::vector<int> keys;
        bool opens;
    } cases[] = {{{18, 67}, true}, {{67, 18}, true}, {{18, 27, 67}, true}, {{18, 113, 67}, false}};
    for (const auto& c : cases) {
        if (auto* talk = tw().windowIfLoaded(Side::Talk)) talk->hide();
        tw().KeyState = {0, 0};
        for (int k : c.keys) tw().Pic1_KeyDown(k, 0);
        EXPECT_EQ(shown(Side::Talk), c.opens);
    }
    auto& talk = tw().window(Side::Talk);
    const auto& p = m().Pic1;
    EXPECT_TRUE(talk.topmost());
    // Windows stand on whole pixels: within one pixel (15 twips) of the computed place.
    EXPECT_NEAR(talk.leftTw(), m().leftTw() + p.x() * 15 + 0.3 * p.width() * 15, 15);
    EXPECT_NEAR(talk.topTw(), m().topTw() + p.y() * 15 + 0.63 * p.height() * 15, 15);
}

TEST_F(TableWindowTest, BossKeyTellsThePlugInAndMinimises) {
    startOn({1280, 1024});
    auto* plug = plugIn();
    m().show();
    tw().Pic1_KeyDown(112, 0);
    ASSERT_FALSE(plug->calls.empty());
    EXPECT_EQ(plug->calls.front().name, QStringLiteral("SetKeyDown"));
    EXPECT_EQ(plug->calls.front().kind, 112);
    EXPECT_TRUE(t().BossKey);
    EXPECT_EQ(t().CountdownDefault, 0);
    EXPECT_EQ(m().formState(), ui::Form::Minimized);
    EXPECT_TRUE(fakes.process->ended());  // the lobby minimise finds no lobby window

    plug->calls.clear();
    tw().Chat_GotFocus();
    tw().Form_KeyDown(114, 0);
    EXPECT_TRUE(plug->calls.empty());
    tw().Chat_LostFocus();
    tw().Form_KeyDown(114, 0);
    EXPECT_EQ(plug->calls.size(), 1u);
}

TEST_F(TableWindowTest, TipAndAddressing) {
    startOn({1280, 1024});
    auto& sh = client->shared();
    sh.Detail[0].username = QStringLiteral("Me");
    sh.Detail[1].username = QStringLiteral("Ann");
    sh.Detail[2].username = QStringLiteral("Bob");
    sh.Detail[3].username = QStringLiteral("Cy");
    sh.Detail[3].sex = 0;
    sh.Detail[3].memberLevel = 3;
    sh.custom[2].seat = 4;
    sh.custom[1].seat = 2;
    tw().Tou_MouseMove(3);
    auto& inf = tw().information();
    const auto& p = m().Pic1;
    EXPECT_NEAR(inf.leftTw(), m().leftTw() + p.x() * 15 + (2 * p.width() * 15) / 3, 15);
    EXPECT_NEAR(inf.topTw(), m().topTw() + p.y() * 15 + 0.11 * p.height() * 15, 15);
    EXPECT_EQ(inf.Inf(1).caption(), QStringLiteral("女"));
    EXPECT_EQ(inf.Inf(4).caption(), QStringLiteral("白银会员"));
    tw().Tou_MouseMove(2);  // a tip is shown: nothing changes
    EXPECT_EQ(inf.Inf(0).caption(), QStringLiteral("Cy"));
    inf.hide();
    // Only the whole levels 0 to 6 have a name.
    for (double level : {7.0, 2.5, -1.0, 1e19}) {
        inf.hide();
        sh.Detail[2].memberLevel = level;
        tw().Tou_MouseMove(2);
        EXPECT_EQ(inf.Inf(4).caption(), QString()) << level;
    }

    // Before login a click changes nothing; after it the prefix replaces the previous one.
    m().Chat.setText(QStringLiteral("hi"));
    tw().Tou_Click(1);
    EXPECT_EQ(m().Chat.text(), QStringLiteral("hi"));
    client->pumpState().LoggedIn = true;
    tw().Tou_Click(1);
    tw().Tou_Click(2);
    EXPECT_EQ(m().Chat.text(), QStringLiteral("你对Bob说 ：hi"));
    EXPECT_EQ(tw().ChatToSeat, 4);
    tw().AnNiu_Click(0);
    expectChat(QStringLiteral("Me对Bob说 ：hi"), 4);
    EXPECT_TRUE(m().Chat.text().isEmpty());

    // Text before a prefix-like part is a plain line; a bare prefix sends nothing.
    m().Chat.setText(QStringLiteral("x你对Bob说 ：hi"));
    tw().Tou_Click(2);
    EXPECT_EQ(m().Chat.text(), QStringLiteral("你对Bob说 ：x你对Bob说 ：hi"));
    m().Chat.setText(QStringLiteral("你对Bob说 ："));
    tw().AnNiu_Click(0);
    m().Chat.clear();
    tw().AnNiu_Click(0);
    state::WireFrame none;
    EXPECT_FALSE(client->connection().TakeSendFrame(none));
    m().Chat.setText(QStringLiteral("hey"));
    tw().AnNiu_Click(0);
    expectChat(QStringLiteral("Me&说道: hey"), 0);
}

TEST_F(TableWindowTest, WebPanelsPlaceThemselvesAndHideOnErrors) {
    startOn({800, 600});
    auto& w1 = static_cast<testsupport::FakeWebPanel&>(m().WebBrowser1());
    auto& w2 = static_cast<testsupport::FakeWebPanel&>(m().WebBrowser2());
    m().Bird.move(936 * 0.78125, 680 * 0.78125, 82, 80);
    EXPECT_FALSE(w1.Navigate(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(w1.navigations.isEmpty());
    ASSERT_TRUE(w1.Navigate(QStringLiteral("http://ads.example.test/a")));
    EXPECT_FALSE(w1.isHidden());
    EXPECT_EQ(w1.pos(), QPoint(qRound(936 * 0.78125) + 2, qRound(680 * 0.78125) + 2));
    EXPECT_TRUE(tw().domBound(0));

    w1.failWith = 404;
    w1.Navigate(QStringLiteral("http://ads.example.test/b"));
    EXPECT_TRUE(w1.isHidden());
    EXPECT_TRUE(t().WebNavError);
    w1.failWith = 0;
    w1.Navigate(QStringLiteral("http://ads.example.test/c"));
    EXPECT_TRUE(w1.isHidden());  // only a caller that shows it brings it back

    w2.show();
    w2.failWith = 500;
    w2.Navigate(QStringLiteral("https://ads.example.test/gamead"));
    EXPECT_TRUE(w2.isHidden());
    EXPECT_EQ(w2.contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(TableWindowTest, KeysGoToTheFocusedControlAndTypingMovesToTheChatLine) {
    startOn({1280, 1024});
    // A key event on the table picture reaches its KeyDown handler as a virtual-key code.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&m().Pic1, &esc);
    ASSERT_NE(tw().frmExitIfLoaded(), nullptr);
    EXPECT_TRUE(tw().frmExitIfLoaded()->isVisible());
    // The same key on the chat line does not reach the table.
    QApplication::sendEvent(&m().Chat, &esc);
    EXPECT_TRUE(tw().frmExitIfLoaded()->isVisible());

    m().Chat.setText(QStringLiteral("abc"));
    m().Chat.setCursorPosition(0);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&m().Pic1, &typed);
    EXPECT_EQ(m().Chat.text(), QStringLiteral("abc"));
    EXPECT_EQ(m().Chat.cursorPosition(), 3);

    m().showMaximized();
    m().Chat.setCursorPosition(0);
    tw().Pic1_KeyPress('y');
    EXPECT_EQ(m().Chat.cursorPosition(), 0);
}

// Records, at the plug-in's key call, what the table had done by then.
struct OrderProbe : testsupport::RecordingPropPlugin {
    std::function<void()> atKey;
    void SetKeyDown(int16_t keyCode) override {
        if (atKey) atKey();
        RecordingPropPlugin::SetKeyDown(keyCode);
    }
};

TEST_F(TableWindowTest, BossKeyOnTheTableTellsThePlugInBetweenCountdownAndMinimise) {
    startOn({1280, 1024});
    auto probe = std::make_unique<OrderProbe>();
    int countdown = -1;
    ui::Form::State state = ui::Form::Minimized;
    bool bossKey = false;
    probe->atKey = [&] {
        countdown = t().CountdownDefault;
        state = m().formState();
        bossKey = t().BossKey;
    };
    client->prop().PropObj = std::move(probe);
    client->prop().Prop_GameDllState = 1;
    m().show();
    t().CountdownDefault = 8;
    tw().Pic1_KeyDown(112, 0);
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(state, ui::Form::Normal);
    EXPECT_TRUE(bossKey);

    // Through the window's own handler the plug-in hears F1 before the boss key is set.
    m().setFormState(ui::Form::Normal);
    t().BossKey = false;
    tw().Form_KeyDown(112, 0);
    EXPECT_FALSE(bossKey);
}

}  // namespace

TEST_F(TableWindowTest, OwnTipEmptySeatsAndSendingBeforeLogin) {
    startOn({1280, 1024});
    auto& sh = client->shared();
    sh.Detail[0].username = QStringLiteral("Me");
    tw().Tou_MouseMove(0);
    auto& inf = tw().information();
    const auto& p = m().Pic1;
    EXPECT_NEAR(inf.leftTw(), m().leftTw() + p.x() * 15, 15);
    EXPECT_NEAR(inf.topTw(), m().topTw() + p.y() * 15 + 0.41 * p.height() * 15, 15);
    inf.hide();

    // An empty seat shows no tip and takes no click.
    client->pumpState().LoggedIn = true;
    tw().Tou_MouseMove(2);
    EXPECT_FALSE(inf.isVisible());
    m().Chat.setText(QStringLiteral("hi"));
    tw().Tou_Click(2);
    EXPECT_EQ(m().Chat.text(), QStringLiteral("hi"));

    // A line of blanks alone, without an addressee, says nothing.
    state::WireFrame none;
    m().Chat.setText(QStringLiteral("   "));
    tw().AnNiu_Click(0);
    EXPECT_FALSE(client->connection().TakeSendFrame(none));

    // Before login the send button sends nothing.
    client->pumpState().LoggedIn = false;
    tw().AnNiu_Click(0);
    EXPECT_FALSE(client->connection().TakeSendFrame(none));
}
