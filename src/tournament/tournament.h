#pragma once
// The tournament and jade-task module: its records and state, the decoder of the
// tournament and item frames (72 to 99) with the goods, coin, notice and broadcast
// handlers, the tournament requests, the jade tasks, the jade and prize animations with
// the showing of a hand's score window, the system message line, and the match
// configuration, lists, panels, clock and rankings.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "connection/connection.h"
#include "items/goods_catalogue.h"
#include "items/goods_window.h"
#include "items/items.h"
#include "platform/clock.h"
#include "platform/http_get.h"
#include "state/shared.h"
#include "state/table_state.h"
#include "table_window/frm_goods.h"
#include "table_window/table_window.h"
#include "tournament/match_records.h"

namespace tournament {

namespace match_list {
// The match list shows five rows and four detail lines (laid out by the panels, filled by the list).
inline constexpr int kRows = 5;
inline constexpr int kDetailLines = 4;
}  // namespace match_list

struct TournamentLinks {
    // The table window's controls: the two-line system message area, the marquee, the
    // warehouse button, the gold labels, the prize strip.
    table_window::MainForm& form;
    state::TableState& table;
    platform::Clock& clock;
    // The score window and its centring over the table window.
    table_window::TableWindow& window;
    // The players' details, the hand's wealth text and the received frame.
    state::Shared& shared;
    // The send queue of the requests.
    connection::Connection& connection;
    // The goods catalogue with the owned goods, what the goods window shows, and the goods
    // window (loaded hidden when it is not).
    items::GoodsCatalogue& goods;
    items::GoodsWindow& goodsWindow;
    std::function<table_window::FrmGoods&()> frmGoods;
    // The bet, the prize list and the prize digits.
    items::Items& items;
    // The pump's view of the login, which the clock pass reads.
    const state::PumpState& pump;
    // The program folder that holds jadetask.xml.
    QString appPath;
    // Makes the transfer that downloads the match configuration; a real one when empty.
    std::function<std::unique_ptr<platform::HttpGet>()> makeHttpGet = {};
};

// What the dispatcher calls on the tournament module: the decoders of its frames and the
// resets of an accepted login. Tournament implements it; a test watches the calls through
// its own.
class MatchFrames {
  public:
    virtual ~MatchFrames() = default;
    // Resets the tournament state, in order: lead time and button texts; the match lists
    // and the owned and shown goods emptied to element 0; the download and readiness
    // flags; the ticks and the server clock; the ranking table's look.
    virtual void initMatchData() = 0;
    // The tournament and item frames 72 to 99: byte 3 (alone) selects one handler; 76, 84
    // and 96 to 99 have none; 94, the prize list, goes whole to the items.
    virtual void MsgDecode_Match(state::WireFrame& msg) = 0;
    // The tournament table frame (47): the strip number, up to four players' match
    // standings in frame order, and the seat draw reset.
    virtual void MsgDecode_47(state::WireFrame& msg) = 0;
    // Hides the match and ranking panels and the buttons that open them.
    virtual void hideMatchPanels() = 0;
};

class Tournament final : public MatchFrames {
  public:
    explicit Tournament(TournamentLinks links) : links_(std::move(links)) { bindControls(); }

    void initMatchData() override;
    void MsgDecode_Match(state::WireFrame& msg) override;
    // Empties the tournament list (AllMatch).
    void emptyMatchList();
    // Resets the jade-task state, reads the task file, places and hides its panel and
    // the jade animation's controls, and lowers the animation and prize flags.
    void InitJadeTask();
    // Hides the jade-task panel Pic_Jadetask (not the jade animation).
    void HideJadeTask();
    // The type of the match with that id in AllMatch; 1 when it is not listed.
    int16_t GetMatchType(int32_t matchId) const;
    // The position of the match with that id in AllMatch or CurMatch; 0 for the id 0 or
    // when it is not listed.
    int16_t FindAllMatch(int32_t matchId) const;
    int16_t FindCurMatch(int32_t matchId) const;
    // The jade animation's step: at the first tick at least 5000 ms after it started it
    // is hidden, then the own prize's display starts when a prize waits, else a waiting
    // result's score window is shown.
    void JadeAniTimer();
    // While a result waits for its score window, from the first tick more than 2000 ms
    // after the result: a waiting prize's display is started when no jade animation
    // plays; once no jade or prize animation is left, the score window is centred over
    // the table window and shown, and the wait ends.
    void PrizeAniTimer();
    // Does nothing: nothing raises JadeNumAniOn.
    void PrizeNumAniTimer() {}

    // A line of system text: nothing for a text of spaces only; else the whole text into
    // the chat history (wrapped at 44 columns, the history loaded hidden when it is not,
    // scrolled to its end) and its first 45 characters into the two-line area.
    void AddSysMsg(const QString& text);

    // Match and ranking panels. initMatchDetailUI and initSortDetailUI lay a panel out
    // (once per table window; the match panel's set-up creates rows 1 to 4, detail lines
    // 1 to 3 and card lines 1 to 6); resetMatchDetailUI and resetSortDetailUI empty it and
    // put its buttons into their inactive state, leaving the panel's own visibility,
    // place, size and (ranking panel) drawing alone.
    void initMatchDetailUI();
    void resetMatchDetailUI();
    void initSortDetailUI();
    void resetSortDetailUI();

    // ---- Switch-off and ranking button ----
    // The tournament switched off: the readiness flags cleared, the match and ranking
    // buttons hidden and disabled, the fold button hidden and disabled.
    void switchOffTournament();
    // The ranking button shown, enabled and in front when it is hidden.
    void revealSortButton();
    // A match's name caption: three blanks, the game's name, the match name.
    static QString nameCaption(const QString& matchName);
    // The next instance of a record made its current one, waiting and not signed up; the
    // next slot emptied.
    static void promoteNextInstance(MatchRecord& r);

    // ---- Shown match list, prize tables and match detail ----
    // The first-time set-up of the tournament controls (while ImgMatch has one member),
    // then their placement, hiding and resets.
    void initMatchUI();
    // The instance's own prize table: MPrizeTable copied into the record's PrizeTable with
    // every jade marker replaced by players x factor; players is count, or CNum for 0.
    // startSecs, when given, must be the record's start. False when nothing was rebuilt.
    bool GetMatchPrize(int32_t matchId, int32_t count, std::optional<int32_t> startSecs);
    // CurMatchShow rebuilt from CurMatch: the current instance of each match, followed by
    // its finished instance when it has a champion.
    void splitMatchInfo();
    // One page of the shown list into the match panel; page is corrected in place. False
    // when there is nothing to show or a listed match is not configured.
    bool InitCurMatchShow(int16_t& page);
    // The detail half of the match panel for row n of CurMatchShow.
    void ShowMatchInfo(int16_t n);
    // A page of the shown list (corrected as InitCurMatchShow does) with the details of
    // its first row.
    void showListPage(int16_t page);
    // Hides the match and ranking panels and the buttons that open them.
    void hideMatchPanels() override;
    // Those and the tournament button, which it also disables.
    void hideControls();

    // ---- Configuration ----
    // 80: the match configuration's address and digest; the file loaded or downloaded.
    // A download still running is cancelled first.
    void CmdMatchConfig(const state::WireFrame& msg);
    // MatchFileName made from MatchUrl: the last segment of the address's path, decoded.
    // An address that is not http or https, or a name that is not a plain .xml name of
    // its own (one of the program's files, a path), switches the tournament off; an
    // address ending in "/" only clears MatchListShown. False when no name was made.
    bool GetMatchFileName();
    // True when the file MatchFileName in the program folder has the digest Md5_Server
    // (letter case ignored); a missing file clears MatchListShown.
    bool checkMd5();
    // Reads the file MatchFileName of the program folder into AllMatch and the room chip
    // table. A malformed file changes neither (AllMatch is left empty); a well-formed one
    // without matches still sets the room chip table it has. False when no match was read.
    bool GetAllMatch();
    // The download's state events: its end loads the configuration or switches it off.
    void Inet1_StateChanged(int state);
    // The download's body and time limits (tests lower them).
    qint64 MatchCfgBodyMost = qint64(1) << 20;
    int MatchCfgTimeMostMs = 30000;

    // ---- Match lists, sign-up and the match panel's display ----
    void CmdMatchSignUp(const state::WireFrame& msg);
    void CmdMatchSignOff(const state::WireFrame& msg);
    void CmdMatchMine(const state::WireFrame& msg);
    void CmdMatchList(const state::WireFrame& msg);
    void CmdMatchReschedule(const state::WireFrame& msg);
    // While the match panel is shown with a list, the detail half redrawn when it shows
    // the current instance of that match (after a sign-up reply).
    void refreshShownDetail(int32_t matchId);
    // While the match panel is shown with a list, its page rebuilt from CurMatchShow (call
    // splitMatchInfo first) and its detail half redrawn: the match it showed when that is
    // the given match, its first row when the shown match left the list, else left alone.
    void redrawShownList(int32_t matchId);
    // Zooms a panel open from (L, T) at a tenth of w x h to (x, y) at w x h in ten timer
    // steps at least 20 ms apart; done runs once, when the zoom has ended or ExitFlag cut
    // it short (the panel then hidden). A second zoom first puts a running one in its
    // final place.
    void ShowMatchPanel(platform::ui::Surface& panel, float w, float h, float x, float y, float L, float T,
                        std::function<void()> done = {});
    // The shown list rebuilt from page 1; with rows, MatchListShown set and the
    // tournament button and its fold button shown; without, the configuration marked
    // unusable. False when there are no rows.
    bool showMatchButtons();
    // The table window's events of the tournament button, the fold button, the match
    // panel's rows and sign-up button, and the prize pool's digits.
    void ImgShowMatch_MouseDown();
    void ImgOpenMatchBtn_MouseUp();
    void ImgOpenMatchBtn_MouseMove();
    void LblMathStart_Click(int i);
    void ImgMatch_MouseMove(int i);
    void ImgSign_MouseMove();
    void ImgSign_Click();
    void Lb_prize_MouseMove(int i);

    // ---- Match start and end, counters, places and rankings ----
    void CmdMatchState(const state::WireFrame& msg);
    void CmdMatchPlace(const state::WireFrame& msg);
    void CmdMatchFinal(const state::WireFrame& msg);
    void CmdMatchRanking(const state::WireFrame& msg);
    void CmdMatchCounters(const state::WireFrame& msg);
    void CmdMatchCounters2(const state::WireFrame& msg);
    void CmdMatchOver(const state::WireFrame& msg);
    // One page of the ranking from place first (corrected in place) onto the panel's
    // drawing; true when the ranking has more than one page.
    bool DrawMatchSort(platform::ui::Surface& pic, const std::vector<state::RoomChipRec>& rows, QString& curPage,
                       QString& pageCount, QString& pageText, int16_t& first);
    // The ranking summary labels for a record.
    void RefreshSortInfo(const MatchRecord& record);
    // The ranking button: opens the ranking panel for the match ListSort's tag names (a
    // ranking asked for while it runs), or closes the open panel. A press while an
    // opening still zooms is ignored.
    void ImgShowSort_MouseDown();
    // The refresh button: the ranking asked for again while the match runs; its hover
    // picture.
    void ImgRefresh_Click();
    void ImgRefresh_MouseMove();
    // Closing and paging of both panels (index 0 the match panel, 1 the ranking panel),
    // and the buttons' hover pictures.
    void ImgCloseList_Click(int index);
    void ImgUppage_Click(int index);
    void ImgDownpage_Click(int index);
    void ImgCloseList_MouseMove(int index);
    void ImgUppage_MouseMove(int index);
    void ImgDownpage_MouseMove(int index);

    // ---- Server clock, button captions and table mode ----
    // The clock pass, called on every pump tick; it works once the rows are built, a
    // server time has come and the player is logged in, and then only when the clock has
    // gained a whole second (and at the first tick after a reply). It advances the clock
    // by whole seconds with the remainder carried, re-enables the ranking refresh, asks
    // once for the state of a match about to start, counts the shown rows down, keeps the
    // table's strip, rotates the match button's captions, writes the open panel's
    // countdowns and, from the match panel, asks for the time again after 180 s.
    void refreshLeftTime();
    // The table of an ordinary match type: the prize panel, gold and level titles shown;
    // the tournament strip, score and place labels and the countdown label hidden.
    void ShowMainFormByMatchType();
    void MsgDecode_47(state::WireFrame& msg) override;


    // ---- Requests ----
    // Stamps the echo bytes into the frame and queues it; false when the send queue is
    // full (nothing queued).
    bool SendMatchMsg(state::WireFrame& frame);
    // The sign-up (72) and ranking (79) requests for a match id (bytes 16-19).
    void Send72(int32_t matchId);
    void Send79(int32_t matchId);
    // The server time request (81); TimeReqTick is set once the frame is queued.
    void Send81();

    // ---- The frame handlers ----
    // 81: the server clock set (only while a configuration is loaded or downloading), no
    // time request outstanding any more, reply and clock ticks now.
    void CmdServerTime(const state::WireFrame& msg);
    // 90: the lead time before a start within which the sign-up state is asked again.
    void CmdMatchLeadTime(const state::WireFrame& msg);
    // 85: the owned goods replaced, the warehouse button shown, the goods window, the
    // cigarette count and the bet refreshed, the broadcast asked for.
    void CmdItemList(const state::WireFrame& msg);
    // 86: one owned count changed (0 removes the goods); for cigarettes the bet checked
    // again and the count shown.
    void CmdItemCount(const state::WireFrame& msg);
    // 91: the own gold changed, its label and the notice (its "%d" the amount) shown.
    void CmdOwnCoins(const state::WireFrame& msg);
    // 92: the gold of the first other view whose account name is the frame's.
    void CmdPlayerCoins(const state::WireFrame& msg);
    // 93: a marquee line.
    void CmdItemOp(const state::WireFrame& msg);
    // 95: a broadcast by its kind: the prize pool (1), a system line with the game's name
    // (5), a coloured marquee and system line (6), the own prize and jades won (7), the
    // wealth text (8), a system line (any other kind).
    void CmdBroadcast(const state::WireFrame& msg);

    // ---- State ----
    // Matches of the configuration, the server's match list and the shown rows: entries
    // 1..count, element 0 empty.
    int16_t AllMatchNum = 0;
    std::vector<MatchInfo> AllMatch{MatchInfo{}};
    int16_t CurMatchNum = 0;
    std::vector<MatchRecord> CurMatch{MatchRecord{}};
    int16_t CurMatchShowNum = 0;
    std::vector<MatchRecord> CurMatchShow{MatchRecord{}};
    // The match configuration's address, file name and digest, and the readiness flags.
    QString MatchUrl;
    QString MatchFileName;
    QString Md5_Server;
    bool MatchCfgOk = false;
    bool MatchCfgDownloading = false;
    bool MatchCfgLoaded = false;
    bool MatchMineReceived = false;
    bool MatchListShown = false;
    int16_t getCmd75_3 = 0;
    // The tournament button's match name, rotating texts and the reading of its last turn.
    QString MatchTitle;
    std::vector<QString> MatchTipTexts{QString()};
    uint32_t MatchTipTick = 0;
    // The server clock in server seconds; the readings of the last reply and of the last
    // setting or advance of the clock; the outstanding time request, none when none.
    int32_t ServerTime = 0;
    std::optional<uint32_t> TimeReqTick;
    uint32_t TimeReplyTick = 0;
    uint32_t ClockTick = 0;
    // Seconds before a start within which the sign-up state is asked again (0 never).
    int32_t MatchLeadTime = 0;
    // The ranking request waiting, and the match list and ranking buttons at work: the
    // reading when it began, none when none.
    std::optional<uint32_t> SortReqTick;
    std::optional<uint32_t> ShowMatchBusy;
    std::optional<uint32_t> ShowSortBusy;
    // The ranking table's look (its row colours are the table's SortColors).
    uint32_t SortHeadColor = 0;
    int16_t SortRowH = 0;
    std::array<int16_t, 3> SortColW{};
    float SortLeft = 0;
    float SortTop = 0;

    // ---- Jade tasks and animations ----
    // A level of the jade task file: its index, colour and multiple.
    struct JadeRankRec {
        uint8_t lvl = 0;
        int32_t color = 0;
        uint8_t mutiple = 0;
        bool operator==(const JadeRankRec&) const = default;
    };
    // A jade task: id, the two descriptions and its prizes (kind j with amount j).
    struct JadeTaskRec {
        int32_t id = 0;
        QString des;
        QString des2;
        std::vector<int32_t> prizeKind;
        std::vector<int32_t> prizeAmount;
        int16_t prizeCount = 0;
        bool operator==(const JadeTaskRec&) const = default;
    };
    // Reads <program folder>/jadetask.xml into JadeRank and JadeTask. A missing file, or
    // one that departs from the format in any way, leaves one default element in each.
    void LoadJadeTask();
    // Starts the five-second jade animation with the count JadeNumText: the
    // congratulation, the banner and one digit per character in its gap (a character
    // that is no digit shows 0).
    void PlayJadeAni();
    // The prize broadcast (the text of kind 7: ";"-separated fields, field 1 the own
    // prize, field 3 the jades won). A text with fewer than four fields, or whose field 1
    // or 3 is no number, changes nothing. Else MyPrize is field 1 (0 below 1000); a count
    // above 0 plays the jade animation; then a prize raises PrizeAniOn, and without one
    // the pool's roll stops and its whole amount is drawn at once.
    void JadePrizeBroadcast(const QString& text);

    // The task levels and tasks, index 0 unused.
    std::vector<JadeRankRec> JadeRank{1};
    std::vector<JadeTaskRec> JadeTask{1};
    // The count of the last jade broadcast; the clock reading when its animation started.
    QString JadeNumText;
    uint32_t JadeAniStart = 0;

  private:
    // The table window's events of the tournament controls connected to their handlers.
    void bindControls();
    void bindListHandlers();
    void bindSortHandlers();

    // ---- Shown match list (private) ----
    // The list's first preparation against the configuration (AllIndex, titles, type,
    // prize tables), then the rows split; false at the first match it does not know.
    bool prepareMatchList();
    // The match panel's rows, card, paging and detail half emptied and hidden.
    void clearShownList();
    // The detail half emptied: marks hidden, texts and prize lines empty (the prize lines
    // keep their visibility), the time left hidden.
    void clearDetail();
    // The configured match at that index; an empty one outside the list.
    const MatchInfo& configuredMatch(int16_t allIndex) const;
    // Panel row r showing row k of CurMatchShow: the card of a finished instance or the
    // texts of a current one.
    void showFinishedCard(int r, int16_t k);
    void showCurrentRow(int r, int16_t k);
    // One prize line per column ("rank: prize"), created 2 px below the one before when
    // missing; with stopAtEmptyRank the first empty rank text ends the lines.
    void showPrizeLines(const PrizeGrid& table, bool stopAtEmptyRank);

    // ---- Configuration (private) ----
    // The transfer of the configuration, made on first use.
    platform::HttpGet& Inet1();
    // The completed download's body, when it has the announced digest, put in the place
    // of MatchFileName through a temporary file of the program folder; false otherwise
    // (the old file then stays as it was).
    bool storeDownload();
    // After a download: the rows built from the own list and the buttons shown.
    void showLoadedMatches();
    std::unique_ptr<platform::HttpGet> inet1_;

    // ---- Match lists and display (private) ----
    // The first row of CurMatchShow that shows the current instance of the match named
    // by this name caption with this start text; 0 when none.
    int16_t shownRowOf(const QString& caption, const QString& startText) const;
    // The zoom in progress: its panel, its end, its step and the reading when the last
    // step was drawn; the timer that drives it (made on first use).
    struct PanelZoom {
        platform::ui::Surface* panel = nullptr;
        float w = 0, h = 0, x = 0, y = 0, L = 0, T = 0;
        int step = 0;
        uint32_t stepTick = 0;
        std::function<void()> done;
    };
    // The number in a control's tag as an Integer: 0 when it holds none, clamped to the
    // Integer's range.
    static int16_t tagNumber(const QString& tag);
    void zoomStep();
    void endZoom(bool finalPlace);
    PanelZoom zoom_;
    std::unique_ptr<platform::Timer> zoomTimer_;

    // ---- Start, end and rankings (private) ----
    // The position in CurMatch of the frame's match (id at 16-19) when its start (20-23)
    // is the current instance's start; none otherwise, and for an id or start with its
    // top bit set.
    std::optional<size_t> currentInstanceOf(const state::WireFrame& msg) const;
    // The CurMatch record whose id ListSort's tag names; null when it names none.
    MatchRecord* sortedRecord();
    // One page of the record's ranking from place `first` drawn onto the ranking panel,
    // and the paging controls set by the result.
    void showSortPage(const MatchRecord& record, int16_t first);
    // The match panel's list page redrawn from its tag, then the detail of the row whose
    // index `row` gives (nothing for 0 or less).
    void redrawListPage(int16_t row);
    // The points the record's own score lies behind place 1; "0" without a ranking or
    // when the player leads.
    static QString sortGapText(const MatchRecord& record);

    // ---- Clock and captions (private) ----
    // The reply tick and the server time that the reply's first clock pass left; a reply
    // since then (ClockTick back at the reply's tick with another time, or a new tick)
    // makes the next tick run the pass.
    std::optional<std::pair<uint32_t, int32_t>> replyPassed_;
    // The pass's steps after the clock has advanced, with the pass's tick.
    void clockRefreshButton(uint32_t now);
    void clockStatusRequests(uint32_t now);
    void clockShownRows();
    void clockCaptions(uint32_t now);
    void clockRankingPanel();
    void clockMatchPanel(uint32_t now);

    // The position of the goods id in the catalogue, 0 when it is not there.
    int16_t catalogIndex(int32_t id) const;
    // The shown goods rebuilt and the goods window's page redrawn.
    void refreshGoodsWindow();
    // The gold of a view changed by the amount (never below 0) and shown in its label.
    void addCoins(int view, double amount);
    // The jade animation's controls paused and hidden, JadeAniOn lowered, the task panel
    // hidden.
    void stopJadeAni();
    // The own prize's display started: its steps reset, MyPrizeAniOn raised, its box
    // shown in front and running.
    void startOwnPrize();
    // The score window centred over the table window and shown; the wait ends.
    void showScore();

    TournamentLinks links_;
};

}  // namespace tournament
