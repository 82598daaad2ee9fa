#pragma once
// Flags and counters of the connection, the pump and the table that several subsystems
// read and write: start-up sets them, the pump counts them, the dispatcher and the table
// steps switch them, and leaving or resetting the table clears them.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <cstdint>
#include <vector>

namespace state {

// The login frame and the pump's view of the connection.
struct PumpState {
    // The 272-byte login frame built at start-up (command 18, name from 16, ticket from 32).
    std::array<uint8_t, 272> LoginFrame{};

    int LoginTicks = 0;          // ticks of the login repetition, 0..4
    int ConnTicks = 0;           // ticks of the connection check
    int32_t NoDataTicks = 0;     // receive passes during a hand without a decoded frame
    bool LoginPending = false;   // the login frame waits for a connected socket
    bool LoginSent = false;      // the login frame went out on this connection
    bool LoginInFlight = false;  // the login went out and its verdict has not come
    bool LoggedIn = false;       // the server accepted the entry
    bool g_bCanRecon = false;    // automatic reconnect allowed

    // Capture of the next outgoing plug-in frame of sub-code 129 (resp. 386 outside a hand).
    bool HoldFlag1 = false;
    bool HoldFlag2 = false;
    std::array<uint8_t, 272> HeldFrame1{};
    std::array<uint8_t, 272> HeldFrame2{};

    // Consecutive ticks on which new bytes arrived, and whether some arrived since the last
    // tick: a stream that never pauses is still decoded (see the pump's receive step).
    int ArrivalRun = 0;
    bool ArrivedSinceTick = false;
    // The "connection lost" line was shown for the current connection.
    bool LostLineShown = false;
};

// One entry of the match configuration's room-chip table: a room number in decimal or
// "other", and that room's largest bet of cigarettes per hand.
struct RoomChipRec {
    QString RoomKey;
    int32_t RoomChipVal = 0;
};

// Table-wide flags that start-up sets and the table reset clears. Several belong to a
// subsystem above the connection; they live here so that start-up and the reset, which
// sit below it, can write them.
struct TableState {
    // Layout.
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    bool LayoutBusy = false;  // written only

    // A hand, its turns and its countdowns.
    bool InGame = false;
    bool FirstHand = true;
    bool NoTurnLimit = false;
    int CountdownDefault = 8;
    bool CountdownOn = false;
    int Countdown = 0;  // seconds left of the running countdown
    // Clock readings (Clock::tickCount) of the last one-second step of the turn countdown
    // and of the countdown between hands; compared by unsigned 32-bit difference, so the
    // count's wrap does not matter. Starting or stopping a countdown restarts its stamp.
    uint32_t CountdownStamp = 0;
    uint32_t NextHandStamp = 0;
    // The running countdown is the own seat's (its expiry answers the prompt), not another
    // seat's.
    bool SeatChangeD = false;
    bool NextHandCountdown = false;
    bool BlinkOn = false;
    bool BubbleShown = false;
    bool EffectOn = false;
    bool ChatAllowed = true;
    bool WebNavError = false;
    bool DeskCleared = false;
    bool ContinuePressed = false;
    int ChatFlashCount = 0;
    int PlayersKnown = 0;
    int HandStarted = 0;
    int TimeoutCount = 0;
    int16_t juNum = 0;
    bool ViewRecordMode = false;
    int LastDiscardImg = -1;
    int BlinkTileIndex = -1;
    bool LongLeaveWait = false;
    bool ExitCancelled = false;
    std::array<bool, 9> AnNiuPressed{};
    // Measures a pump step no one specifies; its writers only ever clear it.
    bool ElapsedCheckOn = false;

    // The pump's table-step counters.
    int BlinkTicks = 0;
    int BubbleTicks = 0;
    // Blink steps left for the last discard after it went into its river.
    int BlinkCount = 0;
    // The view of the shown action bubble, less 1 (Speak(SpeakView)).
    int SpeakView = 0;
    int EffectTicks = 0;

    // Random seat change display.
    bool SeatChangeA = false;         // written only
    std::array<QString, 3> HoldText;  // written only
    int ShuffleState = 0;             // written only
    int ShuffleIndex = 0;
    bool ShuffleOn = false;
    bool ShufflePicClear = false;
    std::array<QString, 4> ShuffleText;

    // Video request latches (two distinct flags: VideoEnabled from start-up, VideoAvailable
    // cleared by the leave).
    bool VideoEnabled = false;
    bool VideoAvailable = false;
    std::array<bool, 4> VideoStep{};
    bool VideoSitAllowed = false;  // written only

    // Sound switches.
    bool MusicOn = false;
    bool VoiceOn = false;
    bool SoundOn = false;
    // Game sounds were on when the table window was minimised; given back on restore.
    bool SoundWasOn = false;

    // The boss key hid the table; the next restore ends that state.
    bool BossKey = false;
    // The table's start countdown animation runs (before a hand).
    bool CountdownAnim = false;
    // The client is closing the table: downloads and tournament timers stop.
    bool ExitFlag = false;
    // Button bar hover marks; the next chip submission is skipped once.
    std::array<bool, 9> AnNiuHover{};
    bool ChipSkipOnce = false;
    // A random seat change follows the continue press.
    bool SeatChangeB = false;

    // Chat emoticons and speech bubbles.
    bool DBQS_flag = false;
    int32_t DBQS_Num = 0;
    // The tick reading of the last accepted emoticon click; none before the first.
    std::optional<uint32_t> DBQ_click_time;
    // The quick-phrase tab shown (1 or 2; 0 before the window's load) and the emoticon
    // page shown (1 to 3).
    int16_t PhraseTab = 0;
    std::array<int16_t, 1> curpage{};
    bool SeatBubbleOn = false;
    bool VipAnimOn = false;
    std::array<int, 4> SeatAniA{};
    std::array<int, 4> SeatAniB{};

    // The plug-in's label countdown and treasure-box movement, ticked by TimerProp: a box
    // choice is being shown; the label shows and counts its ticks up to its count; the
    // boxes move, step by step up to their number of steps; the box each view chose (-1
    // none).
    bool PropBusy = false;
    bool BaoOpening = false;
    int16_t BaoOpenStep = 0;
    int16_t BaoOpenSteps = 0;
    bool BaoMoving = false;
    int16_t BaoMoveStep = 0;
    int16_t BaoMoveSteps = 0;
    std::array<int16_t, 4> Prop_BaoChs{-1, -1, -1, -1};
    // The treasure-box choice: running, its pump ticks within the second, the seconds left.
    bool BaoChoosing = false;
    int16_t BaoTicks = 0;
    int16_t BaoSeconds = 0;
    // The plug-in's score data of the hand, by view: result lines, gold, and the prefix
    // (row 0) and prize lines (row 1) of the box result; a working list of texts.
    std::array<QString, 4> PropNames;
    std::array<double, 4> PropScores{};
    std::array<std::array<QString, 4>, 2> PropTexts;
    QStringList PropLines;

    // Purchases, prizes, tournament and jade animations.
    bool g_can_buy_flg = false;
    int32_t g_buy_smoke_num = 0;
    bool BuyDeferred = false;
    int16_t G_MatchType = 0;
    // The match id of this table: nothing sets it, so it stays 0 for the run.
    int32_t G_MatchID = 0;
    bool JadeAniOn = false;
    // The room-chip table of the match configuration: entries 1..RoomChipNum (element 0
    // unused).
    std::vector<RoomChipRec> RoomChip{RoomChipRec{}};
    int16_t RoomChipNum = 0;
    // The ranking colours (&HBBGGRR): gold, green, cyan for the first three rows, white
    // for the others.
    std::array<uint32_t, 4> SortColors{0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF};
    // The prize pool and its count-up: the amount shown; the count-up runs; the clock
    // reading of its last roll (0 before the first); the digit positions settled from the
    // right; the digit now rolling (10: settle).
    double PrizePool = 0;
    bool PoolAniOn = false;
    uint32_t PoolAniTick = 0;
    uint8_t PoolAniStep = 0;
    uint8_t PoolAniState = 0;
    // The own prize and its display: the amount won; a won prize waits to be shown (set by
    // the prize broadcast); the pump steps the display; the clock reading of its last
    // state change; the first digit position to start; the state (0, 1, 5, 10, 11).
    double MyPrize = 0;
    bool PrizeAniOn = false;
    bool MyPrizeAniOn = false;
    uint32_t MyPrizeAniTick = 0;
    uint8_t MyPrizeAniStep = 0;
    uint8_t MyPrizeAniState = 0;
    // A hand result waits for its score window, since the clock reading JadeTick (an
    // unsigned difference of two readings gives the time since).
    bool JadePending = false;
    uint32_t JadeTick = 0;
    bool JadeNumAniOn = false;

    // Set by the login verdict and the hand frames.
    bool PropScoreCmd = false;       // the plug-in's score frame arrived; the pump reads it
    bool PropScoreReady = false;     // the hand's score data is announced; the pump shows it
    // The hand's four result rows are in and not yet applied: the result display runs
    // only while it is set and clears it, so a hand is settled once.
    bool ResultArmed = false;
    // The stage of the last jing score frame that named one: 1 while its rows and marks
    // are to be cleared by the next jing reveal, else 0.
    uint8_t getscroenum = 0;
    bool PropSeatResetDue = false;   // the next departure after a hand start resets seats
    std::array<double, 4> HandMoney{};
    int TimeoutLimit = 0;            // time-outs allowed per entry, 0 = none
    QString AdName;                  // advertisement address of the accepted entry
    QString GameAdUrl;               // the second web panel's advertisement page
};

}  // namespace state
