// The panels floating over the table and the prize strip, driven by real mouse and key
// events: Esc, the drags of the match and ranking panels, the restores of the panels'
// buttons, the chip panel opened by hovering, the prize-list button and its request.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "common/picture_loaders.h"
#include "support/client_fixture.h"
#include "support/hovered_button.h"
#include "support/item_seams.h"
#include "support/mouse_events.h"

namespace {

namespace ui = platform::ui;

// A move with the given buttons held (1 left, 2 right, 3 both).
void moveHeld(QWidget& w, QPointF p, int held) {
    // The mask is turned into held buttons; the event itself names no button, since a move presses
    // or releases nothing.
    Qt::MouseButtons b;
    if (held & 1) b |= Qt::LeftButton;
    if (held & 2) b |= Qt::RightButton;
    QMouseEvent e(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, b, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void key(QWidget& w, int qtKey) {
    QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

class FloatingPanelsTest : public testsupport::ClientFixture {
  protected:
    // The seams are installed so that item drawing calls such as DrawSortList can be counted by
    // name.
    void SetUp() override {
        ClientFixture::SetUp();
        seams.install(*port);
    }
    table_window::TableWindow& tw() { return client->tableWindow(); }
    table_window::MainForm& m() { return client->mainForm(); }
    testsupport::RecordingItemSeams seams;
};

// Each panel is shown and clicked to take the keyboard. F2 must leave it shown, Esc must hide it,
// and a second Esc to the hidden panel changes nothing. No exit dialog may be loaded by any of
// this.
TEST_F(FloatingPanelsTest, EscHidesTheFocusedPanelAndNothingElse) {
    ui::Surface* panels[] = {&m().Pic_buy, &m().Pic_chipinfo, &m().Pic_matchDetail, &m().Pic_prizesort,
                             &m().Pic_sortDetail};
    m().show();
    for (auto* panel : panels) {
        panel->show();
        // A click gives the panel the keyboard.
        testsupport::click(*panel, {2, 2});
        EXPECT_EQ(m().focusWidget(), panel) << panel->name().toStdString();
        key(*panel, Qt::Key_F2);
        EXPECT_FALSE(panel->isHidden());
        key(*panel, Qt::Key_Escape);
        EXPECT_TRUE(panel->isHidden()) << panel->name().toStdString();
        key(*panel, Qt::Key_Escape);  // hidden, still holding the keyboard
        EXPECT_TRUE(panel->isHidden());
    }
    EXPECT_EQ(tw().frmExitIfLoaded(), nullptr);
}

// Pressing at (20, 20) sets the panel's drag flag to "1", and releasing clears it. With the left
// button alone, a held move drags only once an axis reaches 5 px, so (24, 24) and (16, 16) leave
// the panel in place while (25, 20) moves it 5 right. Moves with the right button held, alone or
// with the left, never drag.
TEST_F(FloatingPanelsTest, DragFollowsTheLeftButtonPastFivePixels) {
    struct Panel {
        ui::Surface* panel;
        QString* flag;
    };
    // The match panel's drag flag lives on ImgShowSign's tag; the ranking panel uses its own tag.
    const Panel panels[] = {{&m().Pic_matchDetail, &m().ImgShowSign.tag}, {&m().Pic_sortDetail, &m().Pic_sortDetail.tag}};
    const struct {
        QPointF to;
        int held;
        QPoint moved;
    } moves[] = {{{24, 24}, 1, {0, 0}},  {{16, 16}, 1, {0, 0}},  {{25, 20}, 1, {5, 0}},
                 {{20, 15}, 1, {0, -5}}, {{27, 28}, 3, {0, 0}},  {{27, 28}, 2, {0, 0}}};
    for (const auto& p : panels) {
        for (const auto& c : moves) {
            p.panel->move(300, 200);
            testsupport::mouse(*p.panel, QEvent::MouseButtonPress, {20, 20});
            EXPECT_EQ(*p.flag, QStringLiteral("1"));
            moveHeld(*p.panel, c.to, c.held);
            EXPECT_EQ(p.panel->pos(), QPoint(300, 200) + c.moved) << p.panel->name().toStdString();
            // The release point is the move's point less the panel's shift, which is the same
            // screen spot in the moved panel's coordinates.
            testsupport::mouse(*p.panel, QEvent::MouseButtonRelease, c.to - c.moved);
            EXPECT_EQ(*p.flag, QString());
        }
        // A release after a 3 px move moves the panel by those 3 px.
        p.panel->move(300, 200);
        testsupport::mouse(*p.panel, QEvent::MouseButtonPress, {20, 20});
        moveHeld(*p.panel, {23, 20}, 1);
        testsupport::mouse(*p.panel, QEvent::MouseButtonRelease, {23, 20});
        EXPECT_EQ(p.panel->pos(), QPoint(303, 200));
        // A right-button press starts no drag.
        testsupport::mouse(*p.panel, QEvent::MouseButtonPress, {20, 20}, 2);
        EXPECT_EQ(*p.flag, QString());
        testsupport::mouse(*p.panel, QEvent::MouseButtonRelease, {20, 20}, 2);
    }
}

// The preset flags "x" and "y" show that a press, move and release on the purchase panel write
// neither drag flag and move neither draggable panel.
TEST_F(FloatingPanelsTest, PurchasePanelStartsNoDrag) {
    m().Pic_matchDetail.move(300, 200);
    m().ImgShowSign.tag = QStringLiteral("x");
    m().Pic_sortDetail.tag = QStringLiteral("y");
    testsupport::mouse(m().Pic_buy, QEvent::MouseButtonPress, {20, 20});
    moveHeld(m().Pic_buy, {40, 40}, 1);
    testsupport::mouse(m().Pic_buy, QEvent::MouseButtonRelease, {40, 40});
    EXPECT_EQ(m().ImgShowSign.tag, QStringLiteral("x"));
    EXPECT_EQ(m().Pic_sortDetail.tag, QStringLiteral("y"));
    EXPECT_EQ(m().Pic_matchDetail.pos(), QPoint(300, 200));
    EXPECT_EQ(m().Pic_buy.pos(), QPoint(300, 200));
}

// The clock's event hook runs when the drag lets pending events through and sends one more move to
// (40, 40). nested == 1 shows the hook ran once, and the 10 px shift shows the nested move was not
// applied. Once the panel has moved 10 px, the local point (30, 20) is again 10 px from the press,
// so the next move drags to 320.
TEST_F(FloatingPanelsTest, MovesArrivingWhileADragLetsEventsRunWaitTheirTurn) {
    auto& panel = m().Pic_sortDetail;
    panel.move(300, 200);
    int nested = 0;
    fakes.clock->eventHook = [&] {
        ++nested;
        moveHeld(panel, {40, 40}, 1);
    };
    testsupport::mouse(panel, QEvent::MouseButtonPress, {20, 20});
    moveHeld(panel, {30, 20}, 1);
    fakes.clock->eventHook = nullptr;
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(panel.pos(), QPoint(310, 200));
    moveHeld(panel, {30, 20}, 1);  // the next move drags again
    EXPECT_EQ(panel.pos(), QPoint(320, 200));
}

// Both panels are given a 2 px held move, under the drag threshold. The ranking panel's button
// keeps its hover picture and tag "1", while the match panel's button returns to resource 1535
// with tag "0".
TEST_F(FloatingPanelsTest, PanelsRestoreTheirButtons) {
    auto& f = m();
    f.Pic_matchDetail.show();
    f.Pic_sortDetail.show();
    // Within the drag threshold the ranking panel keeps its hover pictures, the match
    // panel restores at once.
    testsupport::hovered(f.ImgUppage[1]);
    testsupport::hovered(f.ImgUppage[0]);
    const QString rankingHover = f.ImgUppage[1].pictureSource();
    for (auto* panel : {&f.Pic_matchDetail, &f.Pic_sortDetail}) {
        testsupport::mouse(*panel, QEvent::MouseButtonPress, {20, 20});
        moveHeld(*panel, {22, 22}, 1);
    }
    EXPECT_EQ(f.ImgUppage[1].pictureSource(), rankingHover);
    EXPECT_EQ(f.ImgUppage[1].tag, QStringLiteral("1"));
    EXPECT_EQ(f.ImgUppage[0].pictureSource(), ui::resourceSource(1535));
    EXPECT_EQ(f.ImgUppage[0].tag, QStringLiteral("0"));
    for (auto* panel : {&f.Pic_matchDetail, &f.Pic_sortDetail})
        testsupport::mouse(*panel, QEvent::MouseButtonRelease, {20, 20});

    // Match rows go by the Tag's value, the close buttons by its text.
    f.ImgMatch.load(1);
    testsupport::hovered(f.ImgMatch[0], {});
    testsupport::hovered(f.ImgMatch[1], QStringLiteral("1"));
    testsupport::hovered(f.ImgCloseList[0], {});
    testsupport::hovered(f.ImgCloseList[1], QStringLiteral("1"));
    testsupport::hovered(f.ImgSign, QStringLiteral("2"));
    testsupport::hovered(f.ImgRefresh);
    f.ImgRefresh.setEnabled(false);
    const QString rowBefore = f.ImgMatch[0].pictureSource();
    testsupport::hover(f.Pic_matchDetail, {20, 20});
    testsupport::hover(f.Pic_sortDetail, {20, 20});
    EXPECT_EQ(f.ImgMatch[0].pictureSource(), rowBefore);
    // A row marked "1" returns to 1522; the unmarked row keeps the picture it had.
    EXPECT_EQ(f.ImgMatch[1].pictureSource(), ui::resourceSource(1522));
    // Both close buttons return to 1514, marked or not.
    EXPECT_EQ(f.ImgCloseList[0].pictureSource(), ui::resourceSource(1514));
    EXPECT_EQ(f.ImgCloseList[1].pictureSource(), ui::resourceSource(1514));
    EXPECT_EQ(f.ImgSign.pictureSource(), ui::resourceSource(1527));
    EXPECT_EQ(f.ImgRefresh.tag, QStringLiteral("1"));  // disabled: left alone
}

// A tag of "1" makes hovering the panel restore every button's normal picture and set its tag to
// "0". An empty tag leaves each button's tag empty and its picture as the first button's hover
// picture.
TEST_F(FloatingPanelsTest, PurchasePanelRestoresButtonsMarkedByValue) {
    auto& f = m();
    const std::pair<ui::Image*, int> buttons[] = {{&f.Img_buy_close_bt, 1863}, {&f.Img_buy_buy_bt, 1657},
                                                  {&f.Img_buy_add_bt, 1847},   {&f.Img_buy_reduce_bt, 1849},
                                                  {&f.img_chzhi[1], 780},      {&f.img_chzhi[2], 783}};
    for (const QString& tag : {QStringLiteral("1"), QString()}) {
        for (auto [b, normal] : buttons) testsupport::hovered(*b, tag);
        const QString hoverPicture = buttons[0].first->pictureSource();
        testsupport::hover(f.Pic_buy, {2, 2});
        for (auto [b, normal] : buttons) {
            const bool marked = !tag.isEmpty();
            EXPECT_EQ(b->pictureSource(), marked ? ui::resourceSource(normal) : hoverPicture) << b->name().toStdString();
            EXPECT_EQ(b->tag, marked ? QStringLiteral("0") : tag);
        }
    }
}

// The panel opens, and is marked "1", at x 350 and at x 2160. At x 349 or 2161 a panel marked "1"
// is hidden, and one marked "0" stays shown.
TEST_F(FloatingPanelsTest, PrizeStripOpensTheChipPanelOverItsFigures) {
    auto& f = m();
    auto& chips = f.Pic_chipinfo;
    for (QPointF p : {QPointF(350, 100), QPointF(2160, 360)}) {
        chips.hide();
        chips.tag.clear();
        tw().Pic_prize_MouseMove(0, 0, p.x(), p.y());
        EXPECT_FALSE(chips.isHidden());
        EXPECT_EQ(chips.tag, QStringLiteral("1"));
    }
    for (QPointF p : {QPointF(349, 100), QPointF(2161, 200)}) {
        for (const QString& tag : {QStringLiteral("1"), QStringLiteral("0")}) {
            chips.show();
            chips.tag = tag;
            tw().Pic_prize_MouseMove(0, 0, p.x(), p.y());
            EXPECT_EQ(chips.isHidden(), tag == QStringLiteral("1")) << p.x();
        }
    }
    // The strip reports its mouse in twips: 30 px is 450 twips, over the figures.
    chips.hide();
    testsupport::hover(f.Pic_prize, {30, 10});
    EXPECT_FALSE(chips.isHidden());
}

// A single move at (0, 0) restores each button whose tag matches its case, and leaves `normal` 0
// cases as they were. For example, Img_yan restores only with tag "2", and Img_buy_bt only with
// "1".
TEST_F(FloatingPanelsTest, PrizeStripRestoresItsButtons) {
    auto& f = m();
    const struct {
        ui::Image* button;
        QString tag;
        int normal;  // 0: left alone
    } cases[] = {{&f.Img_chip_bt, "1", 1653}, {&f.Img_chip_bt, "2", 0},  {&f.Img_yan, "2", 585},
                 {&f.Img_yan, "", 0},         {&f.Img_yan, "0", 0},      {&f.Img_add_bt, "1", 1649},
                 {&f.Img_reduce_bt, "2", 1651}, {&f.Img_buy_bt, "1", 1645}, {&f.Img_buy_bt, "", 0}};
    for (const auto& c : cases) {
        testsupport::hovered(*c.button, c.tag);
        const QString before = c.button->pictureSource();
        tw().Pic_prize_MouseMove(0, 0, 0, 0);
        EXPECT_EQ(c.button->pictureSource(), c.normal ? ui::resourceSource(c.normal) : before)
            << c.button->name().toStdString() << " " << c.tag.toStdString();
    }
}

// Two moves over the button load picture 588 only once. Moving over Pic1 restores 587, and
// re-entering the button loads 588 again. Next, with 586 and 588 unavailable, hovering leaves both
// pictures unchanged, yet Img_yan's tag still becomes "1".
TEST_F(FloatingPanelsTest, StripHoversLoadOncePerEntryAndSurviveMissingPictures) {
    auto& f = m();
    {
        common::AbsentPicturesForTest watch;
        tw().bt_prizesort_MouseMove(0, 0, 1, 1);
        tw().bt_prizesort_MouseMove(0, 0, 2, 1);
        EXPECT_EQ(watch.loads(588), 1);
        EXPECT_EQ(f.bt_prizesort.pictureSource(), ui::resourceSource(588));
        tw().Pic1_MouseMove(1, 1);
        EXPECT_EQ(f.bt_prizesort.pictureSource(), ui::resourceSource(587));
        tw().bt_prizesort_MouseMove(0, 0, 1, 1);
        EXPECT_EQ(watch.loads(588), 2);
    }
    // A hover picture that cannot be loaded leaves the picture as it was.
    common::AbsentPicturesForTest absent({586, 588});
    testsupport::hovered(f.bt_prizesort, QStringLiteral("0"));
    testsupport::hovered(f.Img_yan, QStringLiteral("0"));
    const QString button = f.bt_prizesort.pictureSource(), yan = f.Img_yan.pictureSource();
    tw().bt_prizesort_MouseMove(0, 0, 1, 1);
    testsupport::hover(f.Pic_prize, {165, 5});  // over Img_yan at (160, 0) px
    EXPECT_EQ(f.bt_prizesort.pictureSource(), button);
    EXPECT_EQ(f.Img_yan.pictureSource(), yan);
    EXPECT_EQ(f.Img_yan.tag, QStringLiteral("1"));
}

TEST_F(FloatingPanelsTest, PrizeListButtonAsksWhenNeededAndToggles) {
    auto& items = client->items();
    auto& panel = m().Pic_prizesort;
    // The echo bytes are expected at positions 260 and 261 of every request frame.
    client->shared().proto.EchoBytes = {0xA1, 0xB2};
    // Takes the next queued outgoing frame, or nothing if none was sent.
    auto sent = [&]() -> std::optional<state::WireFrame> {
        state::WireFrame f;
        if (!client->connection().TakeSendFrame(f)) return std::nullopt;
        return f;
    };
    // The first opening asks with 0, whatever the change mark says.
    items.prizeNeedUpdate = true;
    tw().bt_prizesort_Click();
    auto first = sent();
    ASSERT_TRUE(first);
    state::WireFrame expected{};
    expected[3] = 0x5E;
    expected[260] = 0xA1;
    expected[261] = 0xB2;
    EXPECT_EQ(*first, expected);
    EXPECT_FALSE(items.prizeNeedUpdate);
    EXPECT_FALSE(panel.isHidden());
    // The panel is raised to be Pic1's last child, which puts it on top.
    EXPECT_EQ(m().Pic1.children().last(), &panel);
    EXPECT_EQ(seams.named("DrawSortList").size(), 1u);

    // A click while it is shown only hides it.
    tw().bt_prizesort_Click();
    EXPECT_TRUE(panel.isHidden());
    EXPECT_FALSE(sent());
    EXPECT_EQ(seams.named("DrawSortList").size(), 1u);

    // Each case reopens the panel after the previous hide. An unchanged ID of 300 sends nothing. A
    // marked change sends the ID little-endian in bytes 16 to 19: 300 gives 2C 01 00 00 and
    // 305419896 gives 78 56 34 12. An ID of 0 asks even with no mark. Every opening draws the
    // list, so one plus four draws make five.
    const struct {
        int32_t newest;
        bool changed;
        std::optional<std::array<uint8_t, 4>> asked;
    } cases[] = {{300, false, std::nullopt},
                 {300, true, std::array<uint8_t, 4>{0x2C, 0x01, 0, 0}},
                 {305419896, true, std::array<uint8_t, 4>{0x78, 0x56, 0x34, 0x12}},
                 {0, false, std::array<uint8_t, 4>{0, 0, 0, 0}}};
    for (const auto& c : cases) {
        items.prizesorts[1].ID = c.newest;
        items.prizeNeedUpdate = c.changed;
        tw().bt_prizesort_Click();
        auto frame = sent();
        ASSERT_EQ(frame.has_value(), c.asked.has_value()) << c.newest;
        if (frame) {
            state::WireFrame want = expected;
            for (int k = 0; k < 4; ++k) want[16 + k] = (*c.asked)[k];
            EXPECT_EQ(*frame, want) << c.newest;
        }
        EXPECT_FALSE(items.prizeNeedUpdate);
        EXPECT_FALSE(panel.isHidden());
        tw().bt_prizesort_Click();
    }
    EXPECT_EQ(seams.named("DrawSortList").size(), 5u);
}

}  // namespace
