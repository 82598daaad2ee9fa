// The chi and kong choices: the candidates the own hand gives for the offer, a single one
// claimed at once, several shown as small standing tiles with a 5 s clock, and the click
// that claims one.

#include <gtest/gtest.h>

#include <algorithm>

#include "play_rig.h"
#include "support/grab.h"
#include "support/mouse_events.h"
#include "table/play.h"

namespace {

using testsupport::frameMatches;

using playtest::kPass;

class Choices : public playtest::TurnTest {
  protected:
    void clickButton(int k) { testsupport::click(form().Pic1, form().Operation[k].rect().center()); }
    void clickPicture(platform::ui::Image& p) { testsupport::click(form().Pic1, p.rect().center()); }
    // The codes of the own slots that ChiOptions pairs up, entries 0 .. 2n - 1.
    std::vector<std::pair<int16_t, int16_t>> chiPairs(int n) {
        std::vector<std::pair<int16_t, int16_t>> out;
        for (int k = 0; k < n; ++k)
            out.emplace_back(seat(0).mj.at(static_cast<size_t>(hand().ChiOptions[static_cast<size_t>(2 * k)])).tile,
                             seat(0).mj.at(static_cast<size_t>(hand().ChiOptions[static_cast<size_t>(2 * k + 1)])).tile);
        return out;
    }
    // How many of the pictures of an array show.
    template <typename Array>
    int shown(Array& pictures, int n) {
        int count = 0;
        for (int i = 0; i < n; ++i) count += pictures[i].visible();
        return count;
    }
    // The own standing picture of a code (rows of the picture sets: honours, 条, 万, 筒).
    static QString standing(int16_t code) {
        const int row = code >> 4 == 1 ? 0 : code >> 4 == 2 ? 1 : code >> 4 == 4 ? 2 : 3;
        return QStringLiteral("res:%1").arg(345 + 9 * row + (code & 15) - 1);
    }
    // A fresh hand (no choice picture left from a case before) laid out as claims leave
    // it, 7条 pending from the left seat, the own prompt offering `offer` and 过, and the
    // 杠 button pressed.
    void pressKong(int offer, const std::vector<int16_t>& pengs, const std::vector<int16_t>& held,
                   int16_t dealPhase = -1) {
        setup().ResetWall();
        setup().ResetHandState();
        layOwnHand(pengs, held);
        pending(1, 120, 0x27);
        hand().DealPhase = dealPhase;
        ownPrompt(offer | table::OpPass);
        voices();
        clickButton(table::BtnGang);
    }
    bool clockShows(const char* seconds) {
        return form().Number.visible() && form().Time_Img.visible() && form().Number.caption() == seconds &&
               form().Number.foreColor() == 0x00FF00u;
    }
};

TEST_F(Choices, TheChiButtonClaimsTheOnlyPairAtOnceOrOffersSeveral) {
    using Pairs = std::vector<std::pair<int16_t, int16_t>>;
    const struct {
        const char* name;
        std::vector<int16_t> held;
        int16_t offered;
        Pairs pairs;        // in the order found
        const char* frame;  // sent at once; null: the choice shows or nothing is claimed
    } cases[] = {
        {"3万 with 1 2 4 5万: three pairs", {0x41, 0x42, 0x44, 0x45, 0x81}, 0x43,
         {{0x44, 0x45}, {0x41, 0x42}, {0x42, 0x44}}, nullptr},
        {"1条: only 2 3条", {0x22, 0x23, 0x24, 0x29}, 0x21, {{0x22, 0x23}}, "cmd=7 seat=1 seq=17 b8=0004202220232021 echo=1234"},
        {"9筒: only 7 8筒", {0x86, 0x87, 0x88, 0x81}, 0x89, {{0x87, 0x88}}, "cmd=7 seat=1 seq=17 b8=0004208720882089 echo=1234"},
        {"中 with 發 and 白", {0x16, 0x17, 0x11}, 0x15, {{0x16, 0x17}}, "cmd=7 seat=1 seq=17 b8=0004201620172015 echo=1234"},
        {"东 with 南 西 北: any two", {0x12, 0x13, 0x14}, 0x11, {{0x12, 0x13}, {0x12, 0x14}, {0x13, 0x14}}, nullptr},
        // No second wind: nothing to claim, so the prompt is answered with a pass.
        {"东 with only 南", {0x12, 0x15, 0x16}, 0x11, {}, kPass},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetWall();  // no choice picture left from the case before
        setup().ResetHandState();
        ownHand(c.held, 0);
        pending(1, 120, c.offered);
        ownPrompt(table::OpChi | table::OpPass);
        voices();
        clickButton(table::BtnChi);
        EXPECT_EQ(voices(), std::vector<QString>{"v27101301.wav"});
        EXPECT_EQ(chiPairs(static_cast<int>(c.pairs.size())), c.pairs);
        const auto sent = queued();
        const bool choice = c.frame == nullptr;
        ASSERT_EQ(sent.size(), choice ? 0u : 1u);
        if (!choice) { EXPECT_TRUE(frameMatches(c.frame, sent[0])); }
        EXPECT_EQ(shown(form().Chi, 6), choice ? 2 * static_cast<int>(c.pairs.size()) : 0);
        EXPECT_EQ(clockShows("5"), choice);
        EXPECT_EQ(hand().SendPass, !choice);
        EXPECT_EQ(hand().AnswerState, 1);
        EXPECT_FALSE(anyButtonShown());
    }
}

TEST_F(Choices, TheChiChoiceStacksItsRowsAboveTheButtons) {
    ownHand({0x41, 0x42, 0x44, 0x45, 0x81, 0x82, 0x83, 0x27, 0x27, 0x11, 0x11, 0x11, 0x16}, 0);
    pending(1, 120, 0x43);
    ownPrompt(table::OpChi | table::OpPass);
    auto& f = form();
    const QPointF ting = f.Operation[table::BtnTing].rect().topLeft(), chi = f.Operation[table::BtnChi].rect().topLeft();
    clickButton(table::BtnChi);
    // Rows (4,5), (1,2), (2,4)万, each picture 0.8 of a standing tile, each row 0.8 of a
    // picture higher than the one below.
    const int16_t codes[] = {0x44, 0x45, 0x41, 0x42, 0x42, 0x44};
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        auto& p = f.Chi[i];
        EXPECT_TRUE(p.visible());
        EXPECT_TRUE(p.enabled());
        EXPECT_EQ(p.pictureSource(), standing(codes[i]));
        EXPECT_DOUBLE_EQ(p.width(), 0.8 * 48);
        EXPECT_DOUBLE_EQ(p.height(), 0.8 * 78);
        EXPECT_DOUBLE_EQ(p.top(), ting.y() - (i / 2) * 0.8 * 0.8 * 78);
        EXPECT_DOUBLE_EQ(p.left(), chi.x() + (i % 2) * 0.8 * 48);
    }
    for (int k = table::BtnChi; k <= table::BtnHu; ++k) EXPECT_FALSE(f.Operation[k].enabled()) << k;
    EXPECT_TRUE(clockShows("5"));
    testsupport::grabToPng(f.Pic1, "chi-choice");

    // The right picture of the top row claims its pair as the left one would.
    clickPicture(f.Chi[5]);
    const auto sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(frameMatches("cmd=7 seat=1 seq=17 b8=0004204220442043 echo=1234", sent[0]));
    EXPECT_EQ(chiPairs(1), (std::vector<std::pair<int16_t, int16_t>>{{0x42, 0x44}}));
    EXPECT_EQ(shown(f.Chi, 6), 0);
    for (int i = 0; i <= 5; ++i) EXPECT_FALSE(f.Chi[i].enabled()) << i;
    EXPECT_FALSE(client->tableState().CountdownOn);
    EXPECT_TRUE(clockShows("5"));  // the digits stay until the next frame
}

TEST_F(Choices, TwoCopiesOfARankPairTheOneInTheHigherSlot) {
    ownHand({0x44, 0x44, 0x45, 0x81}, 0);
    pending(1, 120, 0x43);
    ownPrompt(table::OpChi);
    clickButton(table::BtnChi);
    std::vector<int> copies;
    for (int k = seat(0).first; k < seat(0).first + seat(0).sum; ++k)
        if (seat(0).mj[static_cast<size_t>(k)].tile == 0x44) copies.push_back(k);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(hand().ChiOptions[0], copies[1]);
    EXPECT_EQ(seat(0).mj[1].ind, seat(0).mj[static_cast<size_t>(copies[1])].ind);
    ASSERT_EQ(queued().size(), 1u);
}

TEST_F(Choices, TheKongButtonClaimsTheOnlyCandidateAtOnceOrOffersSeveral) {
    const struct {
        const char* name;
        int offer;
        std::vector<int16_t> pengs, held;
        int16_t dealPhase;
        std::vector<int16_t> candidates;  // the tiles of the pictures, in order
        const char* frame;                // sent at once
    } cases[] = {
        {"a gang of the discard", table::OpGang, {}, {0x27, 0x27, 0x27, 0x41}, -1, {},
         "cmd=7 seat=1 seq=17 b8=0010202720272027 echo=1234"},
        {"a concealed kong", table::OpAnGang, {}, {0x41, 0x41, 0x41, 0x41, 0x81}, -1, {},
         "cmd=7 seat=1 seq=17 b8=0020204120412041 echo=1234"},
        {"a kai gang", table::OpKaiGang, {0x83}, {0x83, 0x41}, -1, {}, "cmd=7 seat=1 seq=17 b8=0040208320832083 echo=1234"},
        {"the laid-aside kind's kong is not offered", table::OpAnGang, {}, {0x41, 0x41, 0x41, 0x41, 0x81, 0x81, 0x81, 0x81},
         0x41, {}, "cmd=7 seat=1 seq=17 b8=0020208120812081 echo=1234"},
        {"gang and concealed kong: the gang first", table::OpGang | table::OpAnGang, {},
         {0x27, 0x27, 0x27, 0x41, 0x41, 0x41, 0x41}, -1, {0x27, 0x41}, nullptr},
        {"two pengs with their fourth tiles: the earlier meld first", table::OpKaiGang, {0x83, 0x41},
         {0x41, 0x83, 0x27}, -1, {0x83, 0x41}, nullptr},
        // Nine equal tiles give six concealed kongs; there are five pictures.
        {"more candidates than pictures", table::OpAnGang, {}, std::vector<int16_t>(9, 0x41), -1,
         std::vector<int16_t>(5, 0x41), nullptr},
        {"none", table::OpAnGang, {}, {0x41, 0x42}, -1, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pressKong(c.offer, c.pengs, c.held, c.dealPhase);
        EXPECT_EQ(voices(), std::vector<QString>{"v27101303.wav"});
        const auto sent = queued();
        ASSERT_EQ(sent.size(), c.frame ? 1u : 0u);
        if (c.frame) { EXPECT_TRUE(frameMatches(c.frame, sent[0])); }
        auto& f = form();
        EXPECT_EQ(shown(f.Gang, 5), static_cast<int>(c.candidates.size()));
        for (size_t n = 0; n < c.candidates.size(); ++n) {
            SCOPED_TRACE(n);
            auto& p = f.Gang[static_cast<int>(n)];
            EXPECT_EQ(p.pictureSource(), standing(c.candidates[n]));
            EXPECT_TRUE(p.enabled());
            EXPECT_DOUBLE_EQ(p.top(), f.Operation[table::BtnTing].top() - static_cast<double>(n) * 0.8 * 78 * 0.8);
            EXPECT_DOUBLE_EQ(p.left(), f.Operation[table::BtnGang].left());
            EXPECT_DOUBLE_EQ(p.width(), 0.8 * 48);
        }
        // Without a claim sent the 5 s choice runs, also when there is nothing to pick.
        EXPECT_EQ(clockShows("5"), c.frame == nullptr);
        EXPECT_FALSE(anyButtonShown());
        EXPECT_EQ(hand().AnswerState, 1);
    }
}

TEST_F(Choices, AKongPictureClaimsTheKindItTurnsOutToBe) {
    const struct {
        const char* name;
        int offer;
        std::vector<int16_t> pengs, held;
        int picture;
        const char* frame;  // null: nothing is claimed
        int16_t sentSlot;   // GangOptions(0) afterwards
    } cases[] = {
        {"the fourth tile of a peng", table::OpKaiGang, {0x83, 0x41}, {0x41, 0x83, 0x27}, 1,
         "cmd=7 seat=1 seq=17 b8=0040204120412041 echo=1234", 10},
        // With a concealed kong on offer the button sorts the hand first: the 1万 stand in
        // slots 4 to 7, the 7条 in 8 to 10.
        {"a concealed kong", table::OpGang | table::OpAnGang, {}, {0x27, 0x27, 0x27, 0x41, 0x41, 0x41, 0x41}, 1,
         "cmd=7 seat=1 seq=17 b8=0020204120412041 echo=1234", 4},
        {"the gang", table::OpGang | table::OpAnGang, {}, {0x27, 0x27, 0x27, 0x41, 0x41, 0x41, 0x41}, 0,
         "cmd=7 seat=1 seq=17 b8=0010202720272027 echo=1234", 8},
        // Beside an equal tile a kai gang candidate is tested as a kong of the hand instead:
        // the four 1万 are a concealed kong; the two 3筒 are nothing.
        {"the fourth tile of a peng beside its equal: a concealed kong", table::OpKaiGang | table::OpAnGang, {0x41},
         {0x41, 0x41, 0x41, 0x41, 0x81}, 0, "cmd=7 seat=1 seq=17 b8=0020204120412041 echo=1234", 8},
        {"beside its equal and no kong of the hand: nothing", table::OpKaiGang, {0x83, 0x27}, {0x27, 0x83, 0x83}, 0,
         nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pressKong(c.offer, c.pengs, c.held);
        ASSERT_GT(shown(form().Gang, 5), c.picture);
        voices();
        const int16_t before = hand().GangOptions[0];
        clickPicture(form().Gang[c.picture]);
        const auto sent = queued();
        ASSERT_EQ(sent.size(), c.frame ? 1u : 0u);
        if (c.frame) { EXPECT_TRUE(frameMatches(c.frame, sent[0])); }
        EXPECT_EQ(hand().GangOptions[0], c.frame ? c.sentSlot : before);
        EXPECT_FALSE(voices().empty());
        EXPECT_EQ(shown(form().Gang, 5), 0);
        EXPECT_FALSE(client->tableState().CountdownOn);
    }
}

TEST_F(Choices, ChoicePicturesRefuseClicksOnceThePumpAnsweredOrBeforeTheLogin) {
    const struct {
        const char* name;
        bool loggedIn;
        int16_t answerState;
    } cases[] = {{"the pump answered", true, 3}, {"not logged in", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->pumpState().LoggedIn = true;
        pressKong(table::OpGang | table::OpAnGang, {}, {0x27, 0x27, 0x27, 0x41, 0x41, 0x41, 0x41, 0x42, 0x43, 0x44});
        ASSERT_EQ(shown(form().Gang, 5), 2);
        auto& f = form();
        // The chi choice of the same hand, shown beside it.
        for (int i = 0; i <= 1; ++i) {
            f.Chi[i].setVisible(true);
            f.Chi[i].setEnabled(true);
            f.Chi[i].move(300 + 40 * i, 300, 38, 62);
        }
        client->pumpState().LoggedIn = c.loggedIn;
        hand().AnswerState = c.answerState;
        clickPicture(f.Gang[0]);
        clickPicture(f.Chi[0]);
        EXPECT_TRUE(queued().empty());
        EXPECT_EQ(shown(f.Gang, 5), 2);
        EXPECT_EQ(shown(f.Chi, 2), 2);
    }
}

TEST_F(Choices, AFailureInAClickEndsTheClientThroughTheLobby) {
    // A pair naming a slot past the record: the run-time error takes the dispatcher's path.
    ownHand({0x44, 0x45}, 0);
    ownPrompt(table::OpChi);
    auto& p = form().Chi[0];
    p.setVisible(true);
    p.setEnabled(true);
    p.move(300, 300, 38, 62);
    hand().ChiOptions = {99, 4, 0, 0, 0, 0};
    clickPicture(p);
    EXPECT_TRUE(fakes.process->ended());
    EXPECT_TRUE(lobby->waitForMessages(1));
    EXPECT_EQ(restoreRequests(), 1u);
    EXPECT_TRUE(queued().empty());
}

}  // namespace
