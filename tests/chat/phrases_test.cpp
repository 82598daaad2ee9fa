// Quick phrases: chat.ini, the senders and the received phrase's bubble and voice.

#include <gtest/gtest.h>

#include "chat_rig.h"

namespace {

using chat_rig::bytes;
using chat_rig::gbkBytes;
using testsupport::chatFrame;

// Once written to disk the text is GBK with CR LF. Phrase1 has 2 entries and Phrase2 has 3, and
// entry 2 of Phrase2 carries spaces on both sides, which the list trims.
const QString kChatIni = QStringLiteral(
    "[Phrase1]\r\nnum=2\r\n1=快点吧\r\n2=你好\r\n"
    "[Phrase2]\r\nnum=3\r\n1=one\r\n2=  two  \r\n3=三号\r\n");

class Phrases : public chat_rig::ChatTest {
  protected:
    // Selects entry `index` of list `list` and double-clicks it.
    void doubleClick(int list, int index) {
        auto& w = tw().huifu();
        // List 1 selects List1; any other number selects List2.
        auto& l = list == 1 ? w.List1 : w.List2;
        l.setListIndex(index);
        l.onDblClick();
    }
};

// A chat line is sent just before, and the double-click still queues its own frame at once.
TEST_F(Phrases, ADoubleClickSendsThePhraseNumberAtOnce) {
    writeChatIni(kChatIni);
    typeLine(QStringLiteral("hi"));
    ASSERT_TRUE(sent());
    tw().imgword2_Click();
    doubleClick(2, 2);
    auto f = sent();
    ASSERT_TRUE(f);
    // Byte 9 holds kind 2 and byte 13 holds 0x61 for the second list and 0 for the first. Byte 15
    // holds the 1-based entry (index 2 gives 3), and from byte 16 comes the GBK text with the
    // sender's name and its terminating 0.
    EXPECT_EQ((*f)[9], 2);
    EXPECT_EQ((*f)[13], 0x61);
    EXPECT_EQ((*f)[15], 3);
    auto text = gbkBytes(QStringLiteral("abc说道: 三号"));
    text.push_back(0);
    EXPECT_EQ(bytes(*f, 16, static_cast<int>(text.size())), text);
    EXPECT_EQ(bytes(*f, 217, 4), (std::vector<uint8_t>{0x61, 0x62, 0x63, 0x00}));
    EXPECT_FALSE(tw().huifu().isVisible());

    doubleClick(1, 0);
    f = sent();
    ASSERT_TRUE(f);
    EXPECT_EQ((*f)[9], 1);
    EXPECT_EQ((*f)[13], 0);
    EXPECT_EQ((*f)[15], 1);
    // The list shows entry 2 as "two", without its surrounding spaces.
    EXPECT_EQ(tw().huifu().List2.List(1), QStringLiteral("two"));
}

// num is read as a number and rounded to even: "2.5" gives 2 and "3.5" gives 4. Text, an empty
// value or a negative number gives 0, and "1e9" is capped at 1000. Keys missing from 1 to num
// become empty entries, and a missing Phrase2 gives an empty second list.
TEST_F(Phrases, TheCountOfAListAndItsMissingKeys) {
    struct Case {
        const char* num;
        int count;
    };
    for (const Case& c : {Case{"3", 3}, {"2.5", 2}, {"3.5", 4}, {"x", 0}, {"", 0}, {"-2", 0}, {"1e9", 1000}}) {
        writeChatIni(QStringLiteral("[Phrase1]\nnum=%1\n1=a\n3=c\n").arg(QString::fromLatin1(c.num)));
        const auto lists = chat().readPhrases();
        EXPECT_EQ(lists.first.size(), c.count) << c.num;
        EXPECT_TRUE(lists.second.isEmpty());
        if (c.count == 3) { EXPECT_EQ(lists.first, (QStringList{"a", "", "c"})); }
    }
}

// Without chat.ini both lists are empty, so double-clicks at index 0 queue nothing.
TEST_F(Phrases, WithoutChatIniOrASelectionNothingIsSent) {
    auto& w = tw().huifu();
    EXPECT_EQ(w.List1.ListCount() + w.List2.ListCount(), 0);
    doubleClick(1, 0);
    doubleClick(2, 0);
    EXPECT_FALSE(sent());
}

// Picture2 switches to tab 2: List1 is hidden and PhraseTab is 2. Closing the window and opening
// it again with the button brings it back on tab 1.
TEST_F(Phrases, TheButtonOpensOnTabOneAndTheTabsSwitch) {
    writeChatIni(kChatIni);
    tw().imgword2_Click();
    auto& w = tw().huifu();
    w.Picture2_Click();
    EXPECT_EQ(w.Picture1.pictureSource(), QStringLiteral("res:846"));
    EXPECT_EQ(w.Picture2.pictureSource(), QStringLiteral("res:849"));
    EXPECT_TRUE(w.List1.isHidden());
    EXPECT_EQ(table().PhraseTab, 2);
    tw().imgword2_Click();
    EXPECT_FALSE(w.isVisible());
    tw().imgword2_Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(table().PhraseTab, 1);
    EXPECT_EQ(w.Picture1.pictureSource(), QStringLiteral("res:847"));
    EXPECT_EQ(w.Picture2.pictureSource(), QStringLiteral("res:848"));
    EXPECT_FALSE(w.List1.isHidden());
    EXPECT_TRUE(w.List2.isHidden());
}

class ReceivedPhrase : public chat_rig::ChatTest {
  protected:
    // Bob at slot 1 gets voice settings that the file name checked below is built from. The voice
    // folder, the sound switch and the seat bubbles are all turned on.
    void SetUp() override {
        ChatTest::SetUp();
        writeChatIni(kChatIni);
        auto& bob = shared().Detail[1];
        bob.voiceDialect = QStringLiteral("27");
        bob.voiceSpeaker = QStringLiteral("10");
        bob.sex = 1;
        bob.voiceSet = 3;
        client->sound().VoiceDir = appDir.path() + QStringLiteral("/voice/");
        client->sound().SoundOn = true;
        table().SeatBubbleOn = true;
    }
    // Only sounds created on channel 1 count as phrase voices.
    std::vector<QString> voices() {
        std::vector<QString> out;
        for (const auto& c : fakes.sound->callsOf(QStringLiteral("create")))
            if (c.channel == 1) out.push_back(c.path);
        return out;
    }
};

TEST_F(ReceivedPhrase, ShowsTheOwnEntryInTheBubbleAndPlaysTheSpeakersVoice) {
    // Mask 8 is Bob at slot 1. The bubble shows only the text after the speaker's prefix, sits at
    // offset (70, 200) from the form, and fades in from alpha 8 on its first tick.
    feed(chatFrame(8, 2, 3, QStringLiteral("Bob说道: 三号")));
    auto* box = tw().bubbles().find(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->tag, QStringLiteral("1speak"));
    EXPECT_EQ(box->labPhrase.caption(), QStringLiteral("三号"));
    EXPECT_EQ(box->pos(), form().pos() + QPoint(70, 200));
    EXPECT_EQ(box->size(), QSize(198, 92));
    EXPECT_TRUE(box->isVisible());
    box->tmrFadeIn.tick();
    EXPECT_EQ(box->alpha(), 8);
    EXPECT_EQ(voices(), std::vector<QString>{appDir.path() + "/voice/v27101300203.wav"});
    EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("Bob说道: 三号")});

    // A second phrase restarts the bubble from 8.
    for (int i = 0; i < 40; ++i) box->tmrFadeIn.tick();
    feed(chatFrame(8, 1, 2, QStringLiteral("Bob说道: 你好")));
    EXPECT_EQ(tw().bubbles().find(1), box);
    EXPECT_EQ(box->labPhrase.caption(), QStringLiteral("你好"));
    box->tmrFadeIn.tick();
    EXPECT_EQ(box->alpha(), 8);
    EXPECT_EQ(voices().size(), 1u);  // a phrase of list 1 plays no voice
}

// Each case stops the bubble and the voice but still adds the line to history: bubbles off, number
// 0, number 4 (beyond Phrase2's three entries), or the main form minimised.
TEST_F(ReceivedPhrase, NoBubbleAndNoVoiceButTheLine) {
    struct Case {
        const char* what;
        bool bubbleOn;
        int number;
        bool minimised;
    };
    for (const Case& c : {Case{"bubbles off", false, 3, false}, {"number 0", true, 0, false},
                          {"beyond the list", true, 4, false}, {"minimised", true, 3, true}}) {
        table().SeatBubbleOn = c.bubbleOn;
        // Only the last case minimises, so the earlier cases run with the form in its normal
        // state.
        if (c.minimised) form().setFormState(platform::ui::Form::Minimized);
        feed(chatFrame(8, 2, c.number, QStringLiteral("Bob说道: x")));
        EXPECT_EQ(tw().bubbles().find(1), nullptr) << c.what;
        EXPECT_TRUE(voices().empty()) << c.what;
        EXPECT_EQ(history().last(), QStringLiteral(" Bob说道: x")) << c.what;
    }
}

}  // namespace
