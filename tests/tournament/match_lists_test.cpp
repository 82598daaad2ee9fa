// The server's match list and reschedules, the own list and the sign-up replies: what
// they do to the match records, the flags, the buttons and the system line, and the
// frames they ignore whole.

#include <gtest/gtest.h>

#include "match_lists_support.h"
#include "support/table_lines.h"
#include "tournament/time_text.h"

namespace {

using namespace match_lists;

// The tournament's three buttons, each as (hidden, own enabled flag).
struct Buttons {
    // One EXPECT_EQ compares all six through the defaulted ==. The fold button is read as visible
    // rather than hidden, so switched off reads true, false, true, false, false, false.
    bool matchHidden, matchEnabled, sortHidden, sortEnabled, foldVisible, foldEnabled;
    bool operator==(const Buttons&) const = default;
};

class MatchListsTest : public ListsTest {
  protected:
    Buttons buttons() {
        auto& f = form();
        return {f.ImgShowMatch.isHidden(),   f.ImgShowMatch.Enabled(),
                f.ImgShowSort.isHidden(),    f.ImgShowSort.Enabled(),
                f.ImgOpenMatchBtn.visible(), f.ImgOpenMatchBtn.enabled()};
    }
    // Shows and enables all three buttons, so a later expectSwitchedOff proves that the frame
    // itself hid and disabled them.
    void showButtons() {
        auto& f = form();
        f.ImgShowMatch.show();
        f.ImgShowMatch.setEnabledFlag(true);
        f.ImgShowSort.show();
        f.ImgShowSort.setEnabledFlag(true);
        f.ImgOpenMatchBtn.setVisible(true);
        f.ImgOpenMatchBtn.setEnabled(true);
    }
    // Switched off means the configuration, list and download flags are all false and every button
    // is hidden and disabled.
    void expectSwitchedOff() {
        const auto& t = tournament();
        EXPECT_FALSE(t.MatchCfgOk);
        EXPECT_FALSE(t.MatchListShown);
        EXPECT_FALSE(t.MatchCfgDownloading);
        EXPECT_EQ(buttons(), (Buttons{true, false, true, false, false, false}));
    }
    // Returns an empty string when the system area has no lines, so an expectation fails instead
    // of reading past the end.
    QString lastLine() {
        const QStringList lines = testsupport::sysmsgLines(form());
        return lines.isEmpty() ? QString() : lines.back();
    }
};

// ---------------------------------------------------------------- the match list

TEST_F(MatchListsTest, ListFillsRecordsWithTextsAndAStartThatIsNotKnown) {
    configure();
    // The second start carries kTopBit, which marks it not known: its time text stays empty and
    // StratSecs stays 0, while 3600 seconds still reads 1小时.
    feed(listFrame(2, {{7, kStart, 1800, 20}, {9, kStart | kTopBit, 3600, 10}}));
    const auto& t = tournament();
    ASSERT_EQ(listedIds(), (std::vector<int32_t>{7, 9}));
    const auto& a = t.CurMatch[1];
    EXPECT_EQ(a.StratTime, QStringLiteral("05:26:24"));
    EXPECT_EQ(a.StratSecs, int32_t(kStart));
    EXPECT_EQ(a.Duration, 1800);
    EXPECT_EQ(a.StrDuration, QStringLiteral("30分"));
    EXPECT_EQ(a.CNum, 20);
    const auto& b = t.CurMatch[2];
    EXPECT_TRUE(b.StratTime.isEmpty());
    EXPECT_FALSE(b.StratSecs);
    EXPECT_EQ(b.StrDuration, QStringLiteral("1小时"))
        << "the duration text is made without a start";
    EXPECT_EQ(b.CNum, 10);
    EXPECT_TRUE(t.MatchCfgOk) << "the list alone switches nothing";

    // A new list starts every record over.
    tournament().CurMatch[1].CPstate = 1;
    // A one-record list rebuilds CurMatch, so the CPstate of 1 set on record 1 returns to 0.
    feed(listFrame(1, {{7, kStart, 1800, 20}}));
    EXPECT_EQ(listedIds(), std::vector<int32_t>{7});
    EXPECT_EQ(t.CurMatch[1].CPstate, 0);
}

TEST_F(MatchListsTest, ListCountIsCutToTheRecordsInsideTheFrame) {
    configure();
    std::vector<ListRecord> records;
    // The 18 records of 14 bytes end at byte 268. The count claims 30, and the list keeps the 18
    // that are present, the last being 100 + 17 = 117.
    for (uint32_t k = 0; k < 18; ++k) records.push_back({100 + k, kStart, 60, 1});
    feed(listFrame(30, records));
    EXPECT_EQ(tournament().CurMatchNum, 18);
    EXPECT_EQ(listedIds().back(), 117);
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(MatchListsTest, ListWithAnOutOfRangeNumberLeavesTheOldListWhole) {
    configure();
    listTwo();
    // SignNum 12 marks the old record, which must come through a rejected list untouched.
    tournament().CurMatch[1].SignNum = 12;
    const struct {
        const char* name;
        ListRecord second;
    } cases[] = {
        {"id with its top byte 80", {0x80000009, kStart, 60, 1}},
        {"duration with its top bit", {9, kStart, kTopBit | 60, 1}},
        {"prize base above 32767", {9, kStart, 60, 0x8000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first record, id 8, is in range, yet one bad second record drops the whole frame.
        // 0x80000009 and kTopBit | 60 carry the top bit, and 0x8000 is 32768.
        feed(listFrame(2, {{8, kStart, 60, 1}, c.second}));
        EXPECT_EQ(listedIds(), (std::vector<int32_t>{7, 9}));
        EXPECT_EQ(tournament().CurMatch[1].SignNum, 12);
        EXPECT_FALSE(fakes.process->ended());
    }
}

TEST_F(MatchListsTest, ListWithoutMatchesOrWithoutConfigurationSwitchesTheTournamentOff) {
    const struct {
        const char* name;
        void (*prepare)(tournament::Tournament&);
        std::string frame;
    } cases[] = {
        {"no matches", [](tournament::Tournament&) {}, listFrame(0, {})},
        {"no digest", [](tournament::Tournament& t) { t.Md5_Server.clear(); },
         listFrame(1, {{7, kStart, 60, 1}})},
        {"no address", [](tournament::Tournament& t) { t.MatchUrl.clear(); },
         listFrame(1, {{7, kStart, 60, 1}})},
        {"configuration neither loaded nor downloading",
         [](tournament::Tournament& t) {
             t.MatchCfgOk = false;
             t.MatchCfgDownloading = false;
         },
         listFrame(1, {{7, kStart, 60, 1}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a full configuration, with the list shown, a download running and
        // the buttons up. prepare then removes one condition; the fourth case undoes the download
        // flag set just above.
        configure();
        tournament().MatchListShown = true;
        tournament().MatchCfgDownloading = true;
        showButtons();
        c.prepare(tournament());
        feed(c.frame);
        expectSwitchedOff();
    }
    // While downloading, a list is taken.
    configure();
    // The configuration is not loaded yet but is downloading, so the list is accepted and nothing
    // is switched off.
    tournament().MatchCfgOk = false;
    tournament().MatchCfgDownloading = true;
    listTwo();
    EXPECT_EQ(listedIds(), (std::vector<int32_t>{7, 9}));
}

// ---------------------------------------------------------------- reschedules

TEST_F(MatchListsTest, RescheduleAfterAStartWaitsInTheNextSlotUntilTheNextReschedule) {
    configure();
    listTwo();
    auto& t = tournament();
    record(7).CPstate = 1;
    record(7).SignNum = 6;
    t.getCmd75_3 = 1;

    // Record 7 is signed up, so a start one day later goes into the Next fields. The current start
    // and SignNum stay, the next time reads 05:26:24 because kDay adds a whole day, and 2400
    // seconds reads 40分.
    feed(rescheduleFrame(7, kStart + kDay, 2400));
    auto& r = record(7);
    EXPECT_EQ(r.StratSecs, int32_t(kStart));
    EXPECT_EQ(r.CPstate, 1);
    EXPECT_EQ(r.SignNum, 6);
    EXPECT_EQ(r.NextTime, QStringLiteral("05:26:24"));
    EXPECT_EQ(r.NextSecs, int32_t(kStart + kDay));
    EXPECT_EQ(r.NextDuration, 2400);
    EXPECT_EQ(r.NextStrDuration, QStringLiteral("40分"));
    EXPECT_EQ(t.getCmd75_3, 0);

    // CMstate and StateTick are set so that the second reschedule can be seen clearing them.
    r.CMstate = 1;
    r.StateTick = 5u;
    // A second reschedule moves its start into the current fields, empties the Next slot and
    // resets the sign-up, the running state, SignNum and StateTick; 600 seconds reads 10分.
    feed(rescheduleFrame(7, kStart + 2 * kDay, 600));
    EXPECT_EQ(r.StratSecs, int32_t(kStart + 2 * kDay));
    EXPECT_EQ(r.Duration, 600);
    EXPECT_EQ(r.StrDuration, QStringLiteral("10分"));
    EXPECT_TRUE(r.NextTime.isEmpty());
    EXPECT_FALSE(r.NextSecs);
    EXPECT_EQ(r.NextDuration, 0);
    EXPECT_TRUE(r.NextStrDuration.isEmpty());
    EXPECT_EQ(r.CPstate, 0);
    EXPECT_EQ(r.CMstate, 0);
    EXPECT_EQ(r.SignNum, 0);
    EXPECT_FALSE(r.StateTick);

    // A following start that is not known leaves no current instance.
    feed(rescheduleFrame(9, kTopBit, 60));
    // Record 9 was rescheduled with kTopBit alone as its start: it gets no time text, yet 60
    // seconds still reads 1分.
    EXPECT_TRUE(record(9).StratTime.isEmpty());
    EXPECT_EQ(record(9).StrDuration, QStringLiteral("1分"));
}

TEST_F(MatchListsTest, RescheduleThatCannotApplyChangesNothing) {
    configure();
    listTwo();
    const std::string before = observable();
    const auto ids = listedIds();
    // Id 8 is not listed, and the top bit on the id or on the duration puts a number out of range.
    for (const auto& frame :
         {rescheduleFrame(8, kStart + kDay, 60), rescheduleFrame(kTopBit | 7, kStart, 60),
          rescheduleFrame(7, kStart + kDay, kTopBit)}) {
        SCOPED_TRACE(frame);
        feed(frame);
        EXPECT_EQ(record(7).StratSecs, int32_t(kStart));
        EXPECT_FALSE(record(7).NextSecs);
        EXPECT_EQ(observable(), before);
    }
    EXPECT_EQ(listedIds(), ids);

    // With the configuration not loaded, an otherwise valid reschedule switches the tournament
    // off.
    tournament().MatchCfgOk = false;
    showButtons();
    feed(rescheduleFrame(7, kStart + kDay, 60));
    expectSwitchedOff();
}

// ---------------------------------------------------------------- the own list

TEST_F(MatchListsTest, OwnInstancesTakeTheEarlierStartAsCurrentInEitherOrder) {
    const uint32_t later = kStart + 3600;
    const struct {
        const char* name;
        uint32_t listed;  // kTopBit: no start listed
        MineEntry first, second;
    } cases[] = {
        {"listed start first", kStart, {7, kStart, 0}, {7, later, 0}},
        {"later first", kStart, {7, later, 0}, {7, kStart, 0}},
        {"nothing listed, later first", kTopBit, {7, later, 0}, {7, kStart, 0}},
        {"later listed, earlier first", later, {7, kStart, 0}, {7, later, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        configure();
        // Only the listed start varies between cases. In each one the earlier own start, kStart,
        // becomes current and kStart + 3600 waits in Next.
        feed(listFrame(1, {{7, c.listed, 1800, 20}}));
        tournament().MatchCfgDownloading = true;  // no rows built yet
        // Advancing the clock by 10 makes StateTick match the tick at which the own list arrives.
        fakes.clock->advance(10);
        feed(mineFrame(2, {c.first, c.second}));
        const auto& r = record(7);
        EXPECT_EQ(r.StratSecs, int32_t(kStart));
        EXPECT_EQ(r.NextSecs, int32_t(later));
        // 06:26:24 is kStart's 05:26:24 plus 3600 seconds. The next duration, 1800, comes from the
        // match list, because the own list carries none.
        EXPECT_EQ(r.NextTime, QStringLiteral("06:26:24"));
        EXPECT_EQ(r.NextDuration, 1800);
        EXPECT_EQ(r.NextStrDuration, QStringLiteral("30分"));
        EXPECT_EQ(r.CPstate, 1);
        EXPECT_EQ(r.StateTick, fakes.clock->tickCount());
        EXPECT_TRUE(tournament().MatchMineReceived);
    }
}

TEST_F(MatchListsTest, OwnListSkipsUnknownMatchesAndShowsTheRankingButtonForARunningOne) {
    configure();
    listTwo();
    auto& t = tournament();
    t.MatchCfgDownloading = true;
    // State 2 marks a running instance. Id 8 is not listed and is skipped, while 9 and 7 both
    // become signed up and running.
    feed(mineFrame(3, {{8, kStart, 2}, {9, kStart + 3600, 2}, {7, kStart, 2}}));
    EXPECT_EQ(record(9).CPstate, 1);
    EXPECT_EQ(record(9).CMstate, 1);
    EXPECT_EQ(record(7).CMstate, 1);
    EXPECT_FALSE(form().ImgShowSort.isHidden());
    EXPECT_TRUE(form().ImgShowSort.Enabled());
    EXPECT_EQ(form().ListSort.tag, QStringLiteral("9"))
        << "only the first running match, while the button was hidden";

    // State 1 is no running instance.
    record(7).CMstate = 0;
    feed(mineFrame(1, {{7, kStart, 1}}));
    EXPECT_EQ(record(7).CMstate, 0);
}

TEST_F(MatchListsTest, OwnListCountIsCutToTheEntriesInsideTheFrame) {
    configure();
    listTwo();
    tournament().MatchCfgDownloading = true;
    // Entries 0 to 26 name no listed match; entry 27, the last inside the frame, does.
    std::vector<MineEntry> entries(27, MineEntry{1000, kStart, 0});
    entries.push_back({7, kStart, 2});
    // The 27 entries of 9 bytes put entry 27 at bytes 260 to 268, the end of the frame; the count
    // of 200 is cut to these 28.
    feed(mineFrame(200, entries));
    EXPECT_EQ(record(7).CPstate, 1);
    EXPECT_EQ(record(7).CMstate, 1);
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(MatchListsTest, OwnListThatCannotApplyIsIgnored) {
    configure();
    listTwo();
    auto& t = tournament();
    const struct {
        const char* name;
        void (*prepare)(tournament::Tournament&);
        std::string frame;
    } cases[] = {
        {"no configuration loaded or downloading",
         [](tournament::Tournament& t) {
             t.MatchCfgOk = false;
             t.MatchCfgDownloading = false;
         },
         mineFrame(1, {{7, kStart, 2}})},
        {"an id with its top bit", [](tournament::Tournament&) {},
         mineFrame(2, {{7, kStart, 2}, {kTopBit | 9, kStart, 0}})},
        {"a start with its top bit", [](tournament::Tournament&) {},
         mineFrame(2, {{7, kStart, 2}, {9, kTopBit, 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // configure restores the flags each case changed. The snapshot is taken after prepare, so
        // only the frame's effect is compared.
        configure();
        t.MatchMineReceived = false;
        c.prepare(t);
        const std::string before = observable();
        feed(c.frame);
        // In the last two cases entry 7 is valid and running, yet a later entry with the top bit
        // rejects the frame, so the flag, CPstate and the sort button stay as they were.
        EXPECT_FALSE(t.MatchMineReceived);
        EXPECT_EQ(record(7).CPstate, 0);
        EXPECT_TRUE(form().ImgShowSort.isHidden());
        EXPECT_EQ(observable(), before);
    }

    configure();
    // Without an address, the own list switches the tournament off and record 7 is not signed up.
    t.MatchUrl.clear();
    showButtons();
    feed(mineFrame(1, {{7, kStart, 0}}));
    expectSwitchedOff();
    EXPECT_EQ(record(7).CPstate, 0);
}

// ---------------------------------------------------------------- sign-up replies

class SignUpTest : public MatchListsTest {
  protected:
    // Each reply test begins with both matches listed and the list shown, because a reply that
    // arrives while the list is hidden switches the tournament off.
    void SetUp() override {
        MatchListsTest::SetUp();
        configure();
        listTwo();
        tournament().MatchListShown = true;
    }
};

TEST_F(SignUpTest, AcceptedReplyForTheCurrentInstanceSignsUpAndWritesTheLine) {
    // Advancing by 40 shows that StateTick is stamped when the reply arrives.
    fakes.clock->advance(40);
    // Result 1 accepts: count 5 becomes SignNum, and the line puts the start's clock time before
    // the text.
    feed(signUpFrame(7, kStart, 1, 5, 0, QStringLiteral("报名成功")));
    const auto& r = record(7);
    EXPECT_EQ(r.SignNum, 5);
    EXPECT_EQ(r.CPstate, 1);
    EXPECT_EQ(r.StateTick, fakes.clock->tickCount());
    EXPECT_EQ(r.StratSecs, int32_t(kStart));
    EXPECT_EQ(lastLine(), QStringLiteral("报名(05:26:24)：报名成功"));
}

TEST_F(SignUpTest, RefusedReplyOnlyWritesTheLine) {
    // Result 0 refuses: record 7 stays unsigned even though the frame carries count 5.
    feed(signUpFrame(7, kStart, 0, 5, 0, QStringLiteral("名额已满")));
    EXPECT_EQ(record(7).CPstate, 0);
    EXPECT_EQ(record(7).SignNum, 0);
    EXPECT_EQ(lastLine(), QStringLiteral("报名(05:26:24)：名额已满"));
}

TEST_F(SignUpTest, ReplyForALaterOrTheNextInstanceMakesItCurrentComparingSeconds) {
    // Starts as server seconds: the current instance at 23:30:00 of one day.
    const uint32_t day = kStart - kStart % kDay;
    const uint32_t current = day + 23 * 3600 + 1800;
    const struct {
        const char* name;
        uint32_t reply;
        bool becomesCurrent;
    } cases[] = {
        {"00:10:00 of the next day", day + kDay + 600, true},
        {"the same clock time a day later", current + kDay, true},
        {"the next instance, though earlier", current - 3600, true},
        {"an earlier start", current - 60, false},
    };
    // 00:10 of the next day and current + kDay both come after current, and current - 3600 equals
    // the next slot's start, so all three become current. current - 60 is earlier and matches no
    // slot.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Feeding the list again resets record 7 for each case before the next slot is set to
        // 22:30:00 and the record is marked running.
        feed(listFrame(1, {{7, current, 1800, 20}}));
        auto& r = record(7);
        tournament::setStartTime(r.NextTime, r.NextSecs, int32_t(current - 3600));
        r.CMstate = 1;
        feed(signUpFrame(7, c.reply, 1, 3, 0, QStringLiteral("ok")));
        if (c.becomesCurrent) {
            EXPECT_EQ(r.StratSecs, int32_t(c.reply));
            EXPECT_EQ(r.StratTime, tournament::GetTimeText(c.reply, true));
            EXPECT_EQ(r.CPstate, 1);
            EXPECT_EQ(r.SignNum, 3);
            EXPECT_EQ(r.CMstate, 0) << "not case a, which keeps the running state";
            EXPECT_EQ(r.NextSecs, int32_t(current - 3600)) << "the next slot keeps its start";
        } else {
            EXPECT_EQ(r.StratSecs, int32_t(current));
            EXPECT_EQ(r.CPstate, 0);
            EXPECT_EQ(r.CMstate, 1);
        }
        // The line is written in every case, including the ignored earlier start.
        EXPECT_EQ(lastLine(), QStringLiteral("报名(") + tournament::GetTimeText(c.reply, true) +
                                  QStringLiteral(")：ok"));
    }
}

TEST_F(SignUpTest, SignOffClearsTheSignUpOnlyWhenAccepted) {
    record(7).CPstate = 1;
    // Result 0 keeps the sign-up. A sign-off line is the text alone, with no time prefix.
    feed(signOffFrame(7, 0, QStringLiteral("比赛即将开始，不能退赛")));
    EXPECT_EQ(record(7).CPstate, 1);
    EXPECT_EQ(lastLine(), QStringLiteral("比赛即将开始，不能退赛"));
    fakes.clock->advance(25);
    // Result 1 clears CPstate and stamps StateTick with the tick after the advance of 25.
    feed(signOffFrame(7, 1, QStringLiteral("退赛成功")));
    EXPECT_EQ(record(7).CPstate, 0);
    EXPECT_EQ(record(7).StateTick, fakes.clock->tickCount());
    EXPECT_EQ(lastLine(), QStringLiteral("退赛成功"));
}

TEST_F(SignUpTest, RepliesForUnknownMatchesOrOutOfRangeNumbersChangeNothing) {
    record(7).CPstate = 1;
    const std::string before = observable();
    // Unknown id 8 is used for both kinds of reply, then the top bit on the id, the start or the
    // prize, and a count of 0x8000, which is above 32767.
    const std::string frames[] = {
        signUpFrame(8, kStart, 1, 5, 0, QStringLiteral("x")),
        signOffFrame(8, 1, QStringLiteral("x")),
        signUpFrame(kTopBit | 7, kStart, 1, 5, 0, QStringLiteral("x")),
        signUpFrame(7, kTopBit | kStart, 1, 5, 0, QStringLiteral("x")),
        signUpFrame(7, kStart, 1, 0x8000, 0, QStringLiteral("x")),
        signUpFrame(7, kStart, 1, 5, kTopBit, QStringLiteral("x")),
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame);
        feed(frame);
        EXPECT_EQ(observable(), before);
        EXPECT_EQ(record(7).SignNum, 0);
        EXPECT_EQ(record(7).CPstate, 1);
    }
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(SignUpTest, RepliesWhileTheListIsNotShownSwitchTheTournamentOff) {
    for (const auto& frame : {signUpFrame(7, kStart, 1, 5, 0, QStringLiteral("报名成功")),
                              signOffFrame(7, 1, QStringLiteral("退赛成功"))}) {
        SCOPED_TRACE(frame);
        configure();
        // While the list is not shown, even an accepted reply switches the tournament off, writes
        // no system line and signs nothing up.
        tournament().MatchListShown = false;
        showButtons();
        const QStringList lines = testsupport::sysmsgLines(form());
        feed(frame);
        expectSwitchedOff();
        EXPECT_EQ(testsupport::sysmsgLines(form()), lines);
        EXPECT_EQ(record(7).CPstate, 0);
    }
}

}  // namespace
