// The jade exchange window: its pages and entries, its layout in twips, the two web
// buttons, the jade button's showing and hiding, the hovers, and the VIP and exchange
// windows' hiding and unloading with the table window.

#include <gtest/gtest.h>

#include "support/client_fixture.h"
#include "support/fake_lobby.h"
#include "support/grab.h"
#include "support/operator_settings.h"

using testsupport::ClientFixture;
namespace ui = platform::ui;

namespace {

// Lays the client out and shows the table window before each test, because the jade button and the
// centring below depend on the table window's place and size.
class ExchangeWindowTest : public ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        startLaidOut();
        client->mainForm().show();
    }
    // The jade button released, as the player's click ends.
    void pressJade() { client->mainForm().ImgJadeExch.onMouseUp({}); }
    // Dereferences the exchange window, which is null until the first jade press (see the toggle
    // test), so call this only after pressJade.
    table_window::ExchangeFrm& window() { return *client->exchangeFrm(); }
    // A slot's picture, name and price lines.
    std::tuple<QString, QString, QString> slot(int k) {
        // Slot k's picture source and its two captions, returned as one tuple so a mismatch shows
        // all three at once.
        auto& w = window();
        return {w.exchangelist[k].pictureSource(), w.title1[k].caption(), w.title2[k].caption()};
    }
};

// An element's place in the window's twips.
QPointF placeTw(const ui::Element& e) { return {qRound(e.left() * 15.0) * 1.0, qRound(e.top() * 15.0) * 1.0}; }
// Pixels become twips at 15 per pixel, rounded to whole twips, so an 81-pixel side reads 1215.
QSizeF sizeTw(const ui::Element& e) { return {qRound(e.width() * 15.0) * 1.0, qRound(e.height() * 15.0) * 1.0}; }

}  // namespace

// The 20 catalogue entries fill three pages of 8, 8 and 4; page 1 uses pictures 810 to 817 and
// page 3 starts at 826 = 810 + 16.
TEST_F(ExchangeWindowTest, PagesShowEightEntriesAndStopAtTheEnds) {
    pressJade();
    auto& w = window();
    const auto& catalogue = items::ExchangeCatalogue();
    ASSERT_EQ(catalogue.size(), 20u);
    EXPECT_EQ(w.page.caption(), QStringLiteral("1/3"));
    for (int k = 1; k <= 8; ++k) {
        // Slot k on the first page shows catalogue index k-1, so slots 1..8 map to indices 0..7.
        EXPECT_EQ(w.exchangelist[k].pictureSource(), ui::resourceSource(810 + k - 1)) << k;
        EXPECT_EQ(w.title1[k].caption(), catalogue[size_t(k - 1)].lines[0]) << k;
    }
    // Page up on the first page changes neither the page caption nor the pictures; page down on
    // the last page behaves the same way, as checked further on.
    w.pageUp.onClick();
    EXPECT_EQ(w.page.caption(), QStringLiteral("1/3"));
    EXPECT_EQ(w.exchangelist[1].pictureSource(), ui::resourceSource(810));

    w.pageDown.onClick();
    w.pageDown.onClick();
    EXPECT_EQ(w.page.caption(), QStringLiteral("3/3"));
    // On page 3, slot k shows catalogue index 15+k, which is 16 to 19. The price caption ends with
    // CRLF.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(slot(k), std::make_tuple(ui::resourceSource(826 + k - 1), catalogue[size_t(15 + k)].lines[0],
                                           catalogue[size_t(15 + k)].lines[1] + "\r\n"))
            << k;
    // Slots past the last entry are cleared to an empty source, empty captions and a null picture,
    // so nothing from page 2 remains.
    for (int k = 5; k <= 8; ++k) {
        EXPECT_EQ(slot(k), std::make_tuple(QString(), QString(), QString())) << k;
        EXPECT_TRUE(w.exchangelist[k].picture().isNull()) << k;
    }
    w.pageDown.onClick();
    EXPECT_EQ(w.page.caption(), QStringLiteral("3/3"));
    EXPECT_EQ(w.exchangelist[1].pictureSource(), ui::resourceSource(826));

    // The page persists while the window is hidden and shown again.
    pressJade();
    pressJade();
    EXPECT_EQ(w.page.caption(), QStringLiteral("3/3"));
    w.pageUp.onClick();
    // Going back from page 3 to page 2 shows catalogue index 8, which is picture 818.
    EXPECT_EQ(w.page.caption(), QStringLiteral("2/3"));
    EXPECT_EQ(w.exchangelist[1].pictureSource(), ui::resourceSource(818));
}

TEST_F(ExchangeWindowTest, EntriesShowTheirNameAndPriceLines) {
    pressJade();
    const QString crlf = QStringLiteral("\r\n");
    // Slot 2's price text has two lines, each ending in CRLF; slot 1's has only one.
    EXPECT_EQ(slot(2), std::make_tuple(ui::resourceSource(811), QStringLiteral("手机话费-10元"),
                                       QStringLiteral("翡翠200个") + crlf + QStringLiteral("1张手机充值卡10元") + crlf));
    EXPECT_EQ(slot(1),
              std::make_tuple(ui::resourceSource(810), QStringLiteral("手机话费-10元"), QStringLiteral("翡翠20000个") + crlf));
    // The lines centred under their picture, the price below the name.
    auto& w = window();
    for (int k = 1; k <= 8; ++k) {
        // The centre of each caption must lie within half a pixel of its picture's centre.
        const double centre = w.exchangelist[k].left() + w.exchangelist[k].width() / 2;
        for (const ui::Label* l : {&w.title1[k], &w.title2[k]})
            EXPECT_NEAR(l->left() + l->width() / 2, centre, 0.5) << l->name().toStdString();
        // The name sits strictly below the picture's bottom, and the price at or below the name's
        // bottom.
        EXPECT_GT(w.title1[k].top(), w.exchangelist[k].top() + w.exchangelist[k].height());
        EXPECT_GE(w.title2[k].top(), w.title1[k].top() + w.title1[k].height());
    }
    EXPECT_EQ(w.title2[2].fontSize(), 9);
    EXPECT_EQ(w.title1[2].fontSize(), 10);
    EXPECT_TRUE(w.page.fontBold());
    EXPECT_EQ(w.page.fontSize(), 15);
    EXPECT_EQ(w.page.fontName(), QStringLiteral("宋体"));
}

TEST_F(ExchangeWindowTest, LayoutInTwips) {
    pressJade();
    auto& w = window();
    // 7800 x 7260 twips is 520 x 484 pixels at 15 twips per pixel.
    EXPECT_EQ(QSize(w.widthTw(), w.heightTw()), QSize(7800, 7260));
    EXPECT_TRUE(w.topmost());
    EXPECT_FALSE(w.showInTaskbar());
    EXPECT_EQ(w.pictureSource(), ui::designSource("exchangeFrm", "Picture"));
    for (int k = 1; k <= 8; ++k) {
        // The slots form a 4-column grid, with columns 1740 twips apart from 675 and rows 2325
        // apart from 1200. Slot 6 is column 1, row 1: 675+1740 = 2415 and 1200+2325 = 3525, as the
        // next line checks.
        EXPECT_EQ(placeTw(w.exchangelist[k]), QPointF(675 + 1740 * ((k - 1) % 4), 1200 + 2325 * ((k - 1) / 4))) << k;
        EXPECT_EQ(sizeTw(w.exchangelist[k]), QSizeF(1215, 1215)) << k;
        EXPECT_TRUE(w.exchangelist[k].visible() && w.exchangelist[k].stretch()) << k;
    }
    EXPECT_EQ(placeTw(w.exchangelist[6]), QPointF(2415, 3525));
    // Index 0 of each slot array exists but stays hidden, because the slots are numbered from 1.
    EXPECT_FALSE(w.exchangelist[0].visible() || w.title1[0].visible() || w.title2[0].visible());
    const struct {
        const ui::Image& button;
        QPointF place;
        int picture;
    } buttons[] = {{w.exchange, {6050, 6210}, 830}, {w.img_buyvip, {650, 6210}, 421}};
    for (const auto& b : buttons) {
        EXPECT_EQ(placeTw(b.button), b.place) << b.button.name().toStdString();
        EXPECT_EQ(sizeTw(b.button), QSizeF(1300, 450)) << b.button.name().toStdString();
        EXPECT_EQ(b.button.pictureSource(), ui::resourceSource(b.picture));
    }
    EXPECT_EQ(placeTw(w.scroll), QPointF(2840, 5580));
    EXPECT_EQ(placeTw(w.pageUp), QPointF(2850, 5650));
    EXPECT_EQ(placeTw(w.pageDown), QPointF(4430, 5650));
    // The page caption sits 220 twips left of the strip's centre (2840 + 1125 - 220 = 3745) and
    // 140 below the page buttons' top (5790).
    EXPECT_EQ(placeTw(w.page), QPointF(2840 + 2250 / 2 - 220, 5650 + 140));
    // The page buttons lie over the strip, in front of it.
    const auto& z = w.elements();
    // Gives an element's index in the window's element order; an element that is not in the list
    // gets z.size(), the highest index.
    const auto at = [&](const ui::Element& e) { return std::find(z.begin(), z.end(), &e) - z.begin(); };
    EXPECT_GT(at(w.pageUp), at(w.scroll));
    EXPECT_GT(at(w.pageDown), at(w.scroll));
    // Saves a PNG of the window as an artifact for a person to look at.
    testsupport::grabToPng(w, QStringLiteral("exchange-window"));
}

TEST_F(ExchangeWindowTest, WebButtonsOpenTheExchangePageAndTheFreshlySignedLink) {
    // The settings carry the web base and a signing key; the key goes into the recharge link's m=
    // value.
    testsupport::writeOperatorSettings(appDir.path(), {"web=https://op.test", "sign_key=Kx7pQ2zR"});
    auto& shared = client->shared();
    shared.launch.Ticket = QStringLiteral("tk");
    pressJade();
    auto& w = window();
    auto& opened = fakes.urlOpener->opened;
    // The exchange button acts on mouse-down rather than click, and opens the web base plus
    // "/duihuan".
    w.exchange.onMouseDown({});
    EXPECT_EQ(opened, QStringList{"https://op.test/duihuan"});

    // An empty name and a name of spaces only both count as no own name, so neither press opens
    // anything.
    for (const char* blank : {"", "   "}) {
        shared.custom[0].name = QString::fromLatin1(blank);
        w.img_buyvip.onMouseDown({});
    }
    EXPECT_EQ(opened.size(), 1) << "no own name: nothing opens";

    // The spaces around the own name are trimmed in the link's l= value.
    shared.custom[0].name = QStringLiteral(" bob ");
    w.img_buyvip.onMouseDown({});
    shared.launch.Ticket = QStringLiteral("tk2");
    // Changing the ticket between presses changes z=, so the link is built again at each press.
    // The VIP window's RechargeLink stays empty.
    w.img_buyvip.onMouseDown({});
    ASSERT_EQ(opened.size(), 3);
    // m= is compared as a whole string, so any change to how the link is built shows up here.
    EXPECT_EQ(opened[1], "https://op.test/chongzhi/member.php?l=bob&z=tk&m=6de03bcfe88434cace51771825b5ab9e");
    EXPECT_TRUE(opened[2].contains("&z=tk2&")) << "built afresh at every press";
    EXPECT_TRUE(client->vipWindow().RechargeLink.isEmpty());
}

TEST_F(ExchangeWindowTest, JadeButtonTogglesAndCentresTheWindow) {
    auto& table = client->mainForm();
    // Moving the table off the origin makes the centring check include the table's left and top.
    table.moveTw(1500, 900);
    EXPECT_EQ(client->exchangeFrm(), nullptr);
    pressJade();
    auto& w = window();
    // The window is centred by adding half the spare width and height to the table's place. For
    // example, a 12000-twip-wide table at left 1500 puts the window at (12000-7800)/2+1500 = 3600.
    const QPoint centred((table.widthTw() - 7800) / 2 + table.leftTw(), (table.heightTw() - 7260) / 2 + table.topTw());
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(QPoint(w.leftTw(), w.topTw()), centred);

    // Dragged by the pointer's offset, in twips.
    w.onMouseDown({ui::kLeftButton, 0, 300, 300});
    w.onMouseMove({ui::kLeftButton, 0, 450, 600});
    w.onMouseUp({ui::kLeftButton, 0, 450, 600});
    // After mouse-up, a move with no button pressed does not drag.
    w.onMouseMove({0, 0, 900, 900});
    EXPECT_EQ(QPoint(w.leftTw(), w.topTw()), centred + QPoint(150, 300));

    pressJade();
    EXPECT_FALSE(w.isVisible());
    // Showing the window again centres it afresh, so the dragged offset is lost.
    pressJade();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(QPoint(w.leftTw(), w.topTw()), centred);
    w.Image_close.onClick();
    EXPECT_FALSE(w.isVisible());

    // Minimising and restoring the table window hide it (the restore minimises the lobby).
    testsupport::FakeLobby lobby(testsupport::runtimeFolder(appDir.path()) + "/window-bus");
    client->shared().launch.LobbyCaption = QStringLiteral("Pelko山庄");
    fakes.process->restart();
    // In each state the window is shown first, and then the table's state change hides it.
    for (auto state : {ui::Form::Minimized, ui::Form::Normal}) {
        pressJade();
        ASSERT_TRUE(w.isVisible());
        table.setFormState(state);
        EXPECT_FALSE(w.isVisible()) << state;
    }
    // Neither minimising nor restoring ends the client process.
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(ExchangeWindowTest, VipAndExchangeWindowsHideAndUnloadWithTheTable) {
    auto& tw = client->tableWindow();
    // Seat 0 is given a VIP level so that its icon opens the VIP window. A click on the table
    // picture, button 1 and the close button then each hide it.
    client->shared().Detail[0].vip = 2;
    client->mainForm().img_vip[0].onClick();
    ASSERT_TRUE(client->frmVip()->isVisible());
    tw.Pic1_Click();
    EXPECT_FALSE(client->frmVip()->isVisible());
    client->mainForm().img_vip[0].onClick();
    tw.AnNiu_Click(1);
    EXPECT_FALSE(client->frmVip()->isVisible());
    client->mainForm().img_vip[0].onClick();
    client->frmVip()->ImgClose.onClick();
    EXPECT_FALSE(client->frmVip()->isVisible());

    pressJade();
    // Form_Unload destroys both windows rather than hiding them, so their pointers become null.
    client->windowState().Form_Unload();
    EXPECT_EQ(client->frmVip(), nullptr);
    EXPECT_EQ(client->exchangeFrm(), nullptr);
}

// Minimising, restoring and clicking the table picture all run hide paths. None of them may create
// the VIP, exchange, exit or information windows, as the IfLoaded accessors show.
TEST_F(ClientFixture, ClosingWithoutTheVipAndExchangeWindowsCreatesNeither) {
    startLaidOut();
    auto& m = client->mainForm();
    m.show();
    m.setFormState(ui::Form::Minimized);
    m.setFormState(ui::Form::Normal);
    client->tableWindow().Pic1_Click();
    client->windowState().Form_Unload();
    EXPECT_EQ(client->frmVip(), nullptr);
    EXPECT_EQ(client->exchangeFrm(), nullptr);
    EXPECT_EQ(client->tableWindow().frmExitIfLoaded(), nullptr);
    EXPECT_EQ(client->tableWindow().frmOtherExitIfLoaded(), nullptr);
    EXPECT_EQ(client->tableWindow().informationIfLoaded(), nullptr);
}

// The exit dialogs and the information window go with the table window: a notice left
// open does not outlive it.
TEST_F(ClientFixture, TheExitDialogsAndTheInformationWindowUnloadWithTheTable) {
    startLaidOut();
    auto& tw = client->tableWindow();
    tw.frmExit().show();
    tw.frmOtherExit().show();
    // The first call to information() creates the information window.
    tw.information();
    client->windowState().Form_Unload();
    EXPECT_EQ(tw.frmExitIfLoaded(), nullptr);
    EXPECT_EQ(tw.frmOtherExitIfLoaded(), nullptr);
    EXPECT_EQ(tw.informationIfLoaded(), nullptr);
}

TEST_F(ExchangeWindowTest, HoverPicturesAndResets) {
    pressJade();
    auto& w = window();
    // A button counts as showing a state only when both its picture and its tag match: tag "1"
    // marks hovered and "0" normal.
    const auto shows = [](const ui::Image& b, int picture, const char* tag) {
        return b.pictureSource() == ui::resourceSource(picture) && b.tag == QLatin1String(tag);
    };
    // The strip keeps the next-page picture until the pointer passes over the strip itself
    // and then the background.
    w.pageDown.onMouseMove({});
    EXPECT_TRUE(shows(w.scroll, 930, "0"));
    w.onMouseMove({});
    EXPECT_TRUE(shows(w.scroll, 930, "0"));
    w.pageUp.onMouseMove({});
    EXPECT_EQ(w.scroll.pictureSource(), ui::resourceSource(931));
    w.scroll.onMouseMove({});
    EXPECT_TRUE(shows(w.scroll, 932, "1"));
    w.onMouseMove({});
    EXPECT_TRUE(shows(w.scroll, 932, "0"));

    const struct {
        ui::Image& button;
        int normal, hover;
    } buttons[] = {{w.exchange, 830, 831}, {w.img_buyvip, 421, 422}, {w.Image_close, 933, 934}};
    // For each button, hovering shows its hover picture with tag 1, and a move over the window
    // background brings back the normal picture with tag 0.
    for (const auto& b : buttons) {
        b.button.onMouseMove({});
        EXPECT_TRUE(shows(b.button, b.hover, "1")) << b.button.name().toStdString();
        w.onMouseMove({});
        EXPECT_TRUE(shows(b.button, b.normal, "0")) << b.button.name().toStdString();
    }

    // Seat 1 is given a VIP level so its icon opens the VIP window. For the VIP close button the
    // hover picture number (1550) is below the normal one (1551).
    client->shared().Detail[1].vip = 1;
    client->mainForm().img_vip[1].onClick();
    auto& vip = *client->frmVip();
    const struct {
        ui::Image& button;
        int normal, hover;
    } vipButtons[] = {{vip.ImgOpenvip, 423, 424}, {vip.ImgClose, 1551, 1550}};
    for (const auto& b : vipButtons) {
        EXPECT_TRUE(shows(b.button, b.normal, "0"));
        b.button.onMouseMove({});
        EXPECT_TRUE(shows(b.button, b.hover, "1")) << b.button.name().toStdString();
        vip.onMouseMove({});
        EXPECT_TRUE(shows(b.button, b.normal, "0")) << b.button.name().toStdString();
    }
    const int moves = vip.systemMoveRequests();
    // A right-button press on the VIP window's background still asks the system to move the
    // window, which adds one to systemMoveRequests.
    vip.onMouseDown({ui::kRightButton, 0, 5, 5});
    EXPECT_EQ(vip.systemMoveRequests(), moves + 1);

    auto& jade = client->mainForm().ImgJadeExch;
    jade.onMouseMove({});
    EXPECT_TRUE(shows(jade, 561, "1"));
    // A pointer move over the table picture resets the jade button to picture 1560 with tag 0, not
    // to the hover picture 561.
    client->tableWindow().Pic1_MouseMove(400, 300);
    EXPECT_TRUE(shows(jade, 1560, "0"));
}
