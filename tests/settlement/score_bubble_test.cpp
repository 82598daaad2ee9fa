// The score-change bubbles: the digits drawn on the hidden canvas, the seat's bubble
// window shaped, placed and faded, and the bubbles stopped, hidden and unloaded with the
// table window's changes and the table's release.

#include <gtest/gtest.h>

#include <QPainter>

#include "common/picture_loaders.h"
#include "settlement_rig.h"
#include "support/fake_lobby.h"
#include "support/wait.h"

namespace {

using table_window::FrmSpeakBox;

// Fixture for the score bubbles: a fake lobby on the window bus, a lobby caption, a restarted fake
// process, and the table window at (40, 30). TearDown drops the lobby after the base teardown.
class ScoreBubble : public settlement_rig::SettlementTest {
  protected:
    void SetUp() override {
        SettlementTest::SetUp();
        lobby = std::make_unique<testsupport::FakeLobby>(testsupport::runtimeFolder(appDir.path()) + "/window-bus");
        shared().launch.LobbyCaption = QStringLiteral("Pelko山庄");
        fakes.process->restart();
        form().move(40, 30);
    }
    void TearDown() override {
        SettlementTest::TearDown();
        lobby.reset();
    }
    table_window::SpeechBubbles& bubbles() { return client->tableWindow().bubbles(); }
    // Every loaded window captioned "speakbox".
    int speakboxes() {
        int n = 0;
        for (const auto* f : client->services().forms.all()) n += f->caption() == FrmSpeakBox::kCaption;
        return n;
    }
    void setState(platform::ui::Form::State s) {
        form().setFormState(s);
        // The state change is asynchronous, so the helper waits until the form reports it.
        testsupport::waitUntil([&] { return form().formState() == s; });
        ASSERT_EQ(form().formState(), s);
        // The window system echoes the change a moment later: let that echo arrive, so that
        // it does not land in the middle of a check.
        testsupport::pumpFor(50);
    }
    // Picture `id` drawn 25 x 25 on white, as one cell of the canvas.
    static QImage cell(int id) {
        // One picture scaled to 25 × 25 on a white ground, drawn as the canvas draws it, so that
        // cells can be compared pixel for pixel.
        QImage img(25, 25, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, 25, 25), common::LoadResPicture(id, "GIF")->image());
        return img;
    }
    std::unique_ptr<testsupport::FakeLobby> lobby;
};

TEST_F(ScoreBubble, TheDigitsOnTheCanvas) {
    struct Cell {
        int id, x, y;
    };
    const struct {
        double amount;
        int width, height;
        std::vector<Cell> cells;  // empty: only the size is checked
    } cases[] = {
        {5, 84, 65, {{896, 17, 40}, {881, 42, 40}}},
        {1234, 125, 65, {{896, 0, 40}, {877, 25, 40}, {878, 50, 40}, {879, 75, 40}, {880, 100, 40}}},
        {-30, 75, 25, {{897, 0, 0}, {889, 25, 0}, {886, 50, 0}}},
        {2147483647, 275, 65, {}},
        {-2147483647, 275, 25, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        settlement().ShowScoreChange(2, c.amount);
        const QImage drawn = form().PicShowNum.picture().image().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), QSize(c.width, c.height));
        if (c.cells.empty()) continue;
        // Each expected cell is painted white on a copy, and the rest must then be entirely white.
        QImage rest = drawn;
        for (const auto& k : c.cells) {
            EXPECT_EQ(drawn.copy(k.x, k.y, 25, 25), cell(k.id)) << k.id << " at " << k.x;
            QPainter(&rest).fillRect(k.x, k.y, 25, 25, Qt::white);
        }
        QImage white(rest.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_EQ(rest, white) << "something drawn outside the cells";
    }
}

TEST_F(ScoreBubble, TheSeatsBubbleIsShapedPlacedAndFades) {
    settlement().ShowScoreChange(0, 5);
    // The bubble of view v is found under index v + 4; its tag is "4speak".
    FrmSpeakBox* w = bubbles().find(4);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tag, "4speak");
    EXPECT_EQ(w->caption(), "speakbox");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->topmost());
    EXPECT_FALSE(w->showInTaskbar());
    EXPECT_EQ(w->size(), QSize(84, 65));
    // The white of the canvas is cut away; the digits stay.
    const QImage drawn = w->picture().image();
    int kept = 0, white = 0, wrong = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const bool isWhite = QColor(drawn.pixel(x, y)) == QColor(Qt::white);
            (isWhite ? white : kept) += 1;
            // A pixel inside the mask must not be white, and a pixel outside it must be white; any
            // mismatch counts as wrong.
            wrong += w->mask().contains(QPoint(x, y)) == isWhite;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(kept, 0);
    EXPECT_GT(white, 0);
    // Centred on the table window's width, 7360 twips below its top.
    EXPECT_EQ(w->x(), form().x() + (form().width() - 84) / 2);
    // 7360 twips at 15 per pixel is 490 pixels after integer division.
    EXPECT_EQ(w->y(), form().y() + 490);
    EXPECT_EQ(w->tmrFadeIn.interval(), 16u);

    std::vector<int> alphas;
    for (int k = 1; k <= 329; ++k) {
        ASSERT_TRUE(w->tmrFadeIn.tick()) << k;
        alphas.push_back(w->alpha());
    }
    // The fade-in rises 8 per tick for 26 ticks, to 208.
    for (int k = 1; k <= 26; ++k) EXPECT_EQ(alphas[k - 1], 8 * k) << k;
    // The alpha holds at 208 for 250 ticks.
    for (int k = 27; k <= 276; ++k) EXPECT_EQ(alphas[k - 1], 208) << k;
    // The fade-out starts at 206 and falls 4 per tick: at tick 328, 206 - 4 × 51 = 2.
    for (int k = 277; k <= 328; ++k) EXPECT_EQ(alphas[k - 1], 206 - 4 * (k - 277)) << k;
    EXPECT_EQ(alphas[328], 2);  // -2 is refused
    // Once faded, the timer stops, the phrase is cleared and the window is moved off-screen left,
    // but it stays shown.
    EXPECT_FALSE(w->tmrFadeIn.enabled());
    EXPECT_EQ(w->labPhrase.caption(), "");
    EXPECT_EQ(w->x(), -2 * w->width());
    EXPECT_TRUE(w->isVisible());

    // The next score of the seat reuses the window with the new shape.
    settlement().ShowScoreChange(0, -30);
    EXPECT_EQ(bubbles().all().size(), 1u);
    EXPECT_EQ(w->size(), QSize(75, 25));
    EXPECT_TRUE(w->tmrFadeIn.enabled());
    ASSERT_TRUE(w->tmrFadeIn.tick());
    EXPECT_EQ(w->alpha(), 8);
}

TEST_F(ScoreBubble, OtherSeatsPlaces) {
    const struct {
        int view;
        std::function<QPoint(const table_window::MainForm&, const QSize&)> place;
    } cases[] = {
        {1, [](const auto& f, const QSize&) { return QPoint((f.x() * 15 + 2925) / 15, (f.y() * 15 + 5550) / 15); }},
        {2, [](const auto& f, const QSize& s) { return QPoint(f.x() + (1024 - s.width()) / 2, (f.y() * 15 + 2970) / 15); }},
        {3, [](const auto& f, const QSize& s) {
             return QPoint((f.x() * 15 + f.width() * 15 - s.width() * 15 - 2625) / 15, (f.y() * 15 + 5550) / 15);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        settlement().ShowScoreChange(c.view, -7);
        FrmSpeakBox* w = bubbles().find(c.view + 4);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->pos(), c.place(form(), w->size()));
    }
    // One window per seat shown.
    EXPECT_EQ(bubbles().all().size(), 3u);
}

TEST_F(ScoreBubble, NothingForZeroAndNoNewBubbleWhileMinimised) {
    settlement().ShowScoreChange(1, 0);
    // A zero amount draws nothing and makes no window.
    EXPECT_TRUE(form().PicShowNum.picture().isNull());
    EXPECT_EQ(speakboxes(), 0);

    settlement().ShowScoreChange(1, 12);
    FrmSpeakBox* w = bubbles().find(5);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    // A zero amount leaves a running bubble as it is.
    settlement().ShowScoreChange(1, 0);
    EXPECT_TRUE(w->isVisible());

    setState(platform::ui::Form::Minimized);
    EXPECT_FALSE(w->isVisible());  // minimising hides it
    w->show();
    settlement().ShowScoreChange(1, 345);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->tmrFadeIn.enabled());
    EXPECT_EQ(w->alpha(), 0);
    // While minimised, the canvas is still drawn (345 is four cells: 100 wide), but the window
    // stays hidden, stopped and at alpha 0.
    EXPECT_EQ(form().PicShowNum.picture().width(), 100);
    settlement().ShowScoreChange(3, 345);
    // View 3, index 7, has no window yet, and none is made while minimised.
    EXPECT_EQ(bubbles().find(7), nullptr);
}

TEST_F(ScoreBubble, ARestoreAfterTheFirstHandStopsTheBubbles) {
    // A restore before the first hand keeps the bubble running; a restore after it stops the
    // bubble.
    for (const int16_t hand : {0, 1}) {
        SCOPED_TRACE(hand);
        table().juNum = hand;
        settlement().ShowScoreChange(2, 40);
        FrmSpeakBox* w = bubbles().find(6);
        ASSERT_NE(w, nullptr);
        for (int k = 0; k < 5; ++k) w->tmrFadeIn.tick();
        setState(platform::ui::Form::Minimized);
        w->show();  // shown again while minimised, so the restore's part shows
        setState(platform::ui::Form::Normal);
        if (hand == 0) {
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(w->tmrFadeIn.enabled());
            // 5 ticks × 8 = 40.
            EXPECT_EQ(w->alpha(), 40);
        } else {
            EXPECT_FALSE(w->isVisible());
            EXPECT_FALSE(w->tmrFadeIn.enabled());
            EXPECT_EQ(w->alpha(), 0);
            EXPECT_TRUE(w->topmost());
        }
    }
}

TEST_F(ScoreBubble, LeavingResettingAndTheExitConfirmUnloadEveryBubble) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"leave", [&] { client->release().LeaveTable(); }},
        {"reset", [&] { client->release().ResetTable(); }},
        {"exit confirm", [&] { client->tableWindow().pbCloseMe_Click(); }},
    };
    // Each case reseats two bubbles, releases them, then restores the window and restarts the fake
    // process for the next case.
    for (const auto& [name, release] : cases) {
        SCOPED_TRACE(name);
        settlement().ShowScoreChange(0, 5);
        settlement().ShowScoreChange(3, -5);
        ASSERT_EQ(speakboxes(), 2);
        release();
        EXPECT_EQ(speakboxes(), 0);
        EXPECT_TRUE(bubbles().all().empty());
        setState(platform::ui::Form::Normal);
        fakes.process->restart();
    }
}

}  // namespace
