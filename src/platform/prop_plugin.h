#pragma once
// The prop plug-in: an outside component the table calls by its contract's member names.
// This is the one header a plug-in library builds against.
//
// Trust boundary: the plug-in runs in the client's process, on its GUI thread. It receives
// the account name and the ticket at Initdll, every frame routed to it, and it can queue
// frames that the client sends to the server unchanged. It must return promptly, must not
// call back into the client, and acts on the table only through the items it hands over
// (GetSendBuff) and, for ShowGif, its own drawing on the widget Initdll gave it. Only the
// library at <program folder>/plugin/tools/libprop.so is ever loaded.

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/failure_record.h"

class QWidget;

namespace platform {

// The treasure-box data the plug-in hands over at start: positions and sizes in pixels of
// the 1024 x 768 table area.
struct PropBoxInfo {
    // Left and top of the 15 closed boxes: three groups of five (5g .. 5g + 4).
    std::array<std::array<int32_t, 2>, 15> BoxPos{};
    // The centre point: the chosen box slides there, the opened box shows there.
    std::array<int32_t, 2> BoxCentre{};
    // Per view 0..3, the point the opened box flies to.
    std::array<std::array<int32_t, 2>, 4> BoxSeatPos{};
    // The prop label's centre x and top y.
    std::array<int32_t, 2> BoxLabelPos{};
    // The opening's tick in ms and its number of ticks.
    std::array<int16_t, 2> BoxTiming{};
    QImage BoxPicture;
    std::array<int32_t, 2> BoxSize{};
    QImage BoxOpenPicture;
    std::array<int32_t, 2> BoxOpenSize{};
};

// The plug-in's score data of a hand, each indexed by view 0..3 (0 the own seat).
struct PropScoreInfo {
    // The seat's result lines for the score window, parts separated by "|".
    std::array<QString, 4> PropNames;
    // The seat's gold from the plug-in.
    std::array<double, 4> PropScores{};
    // [0][v]: the text before the seat's amount; [1][v]: its prize lines, separated by "|".
    std::array<std::array<QString, 4>, 2> PropTexts;
};

// One queued item of the plug-in; each part has the length the plug-in gives it.
struct PropItem {
    QImage picture;  // kept, not used
    QString text;
    std::vector<uint8_t> frame;  // an outgoing frame: used only when exactly 272 bytes
    int16_t kind = -1;           // 0 notice, 1 label, 2 frame, 3 portrait click, 4 key, 5 tip
    std::vector<int32_t> longs;  // label width, height, left, top
    std::vector<int32_t> style;  // hide tick ms, hide ticks, font size, colour 0xBBGGRR, alignment
};

class PropPlugin {
  public:
    // Kinds of `rec_state`.
    enum StateKind : int16_t { kSoundState = 1, kSeatState = 2, kLinkState = 3 };

    virtual ~PropPlugin() = default;

    // Starts the plug-in for the player: user name, ticket, "DLL", the table area (for the
    // plug-in's own drawing and nothing else), "newqxp", layout mode (1 full size, 2 scaled)
    // and the launch line's plug-in parameter. False: no plug-in.
    virtual bool Initdll(const QString& user, const QString& ticket, const QString& kind,
                         QWidget* table, const QString& name, int16_t layoutMode, int16_t param) {
        (void)user, (void)ticket, (void)kind, (void)table, (void)name, (void)layoutMode, (void)param;
        return false;
    }
    // Fills the treasure-box data; false: the plug-in has no boxes.
    virtual bool GetBaoInfo(PropBoxInfo& info) {
        (void)info;
        return false;
    }
    // A state change of the table: the sound switch, the seats (with an optional view)
    // or the connection. The flag (and the view) are passed by reference.
    virtual void rec_state(int16_t kind, bool& state, int16_t* view) = 0;
    void rec_state(int16_t kind, bool& state) { rec_state(kind, state, nullptr); }
    // A key the table handed on (F1..F6 as 112..117).
    virtual void SetKeyDown(int16_t keyCode) { (void)keyCode; }
    // The warehouse panel's state (2: closed by a table action).
    virtual void setbankstate(int16_t state) { (void)state; }
    // Saves (or drops) the player's items before the table is left.
    virtual void UpdataMyProp(bool keep) { (void)keep; }
    // A received frame for the plug-in, whole (272 bytes, by reference); no result.
    virtual void Rec_MSG(std::array<uint8_t, 272>& frame) = 0;
    // The player of view `index`: nickname, account name, seat mask, whether a member,
    // sex, name tag and portrait code (all but index and member by reference). False:
    // the plug-in refuses the player, and the table shuts it down.
    virtual bool SetUserinfo(QString& username, QString& name, uint8_t& seat, int16_t index,
                             bool member, uint8_t& sex, QString& nameTag, QString& face) {
        (void)username, (void)name, (void)seat, (void)index, (void)member, (void)sex,
            (void)nameTag, (void)face;
        return true;
    }
    // The plug-in's display of the next hand is to begin (true at a hand's first draw,
    // false after its result display).
    virtual void InitShowNext(bool withBoxes) { (void)withBoxes; }
    // The hand's result frames are in.
    virtual void InitShowEnd() {}
    // Fills the hand's score data; 1 when filled, anything else: asked again later.
    virtual int GetScoreInfo(PropScoreInfo& info) {
        (void)info;
        return 0;
    }
    // The plug-in's animation `kind` (1: the treasure boxes' opening) shown or stopped.
    virtual void ShowGif(int16_t kind, bool show) { (void)kind, (void)show; }
    // The number of queued items; GetSendBuff hands over the next one.
    virtual int CheckSendBuff() { return 0; }
    virtual void GetSendBuff(PropItem& item) { (void)item; }
    // The player of view `view` (1 to 3) is gone from the plug-in's display; the table
    // does not read the result.
    virtual bool ClearUser(int16_t view) {
        (void)view;
        return true;
    }
    // The plug-in reloads its seat layout from the named file; the table does not read
    // the result.
    virtual bool Ainit(const QString& file) {
        (void)file;
        return true;
    }
    // The table window was restored or resized.
    virtual void FixBuffPos() {}
    // Shut-down: 1 when the table window closes, else 0.
    virtual void InitExit(int16_t code) { (void)code; }
};

// The plug-in library exports one function of this name and type (extern "C"); it creates
// the instance, which the caller owns, or returns null.
inline constexpr const char* kPropPluginFactory = "CreatePropPlugin";
using PropPluginFactory = PropPlugin* (*)();

// The plug-in library's place under the program folder.
inline constexpr const char* kPropPluginFile = "plugin/tools/libprop.so";

// What loading the plug-in gave.
struct PropLoad {
    enum Outcome {
        NoLibrary,   // missing, refused, not a library, or without the factory
        NoInstance,  // the factory created nothing
        Instance,
    };
    Outcome outcome = NoLibrary;
    std::unique_ptr<PropPlugin> instance;
};

// Loads <appPath>/plugin/tools/libprop.so by its absolute path and creates its instance.
// A library that is not a regular file, that is writable by group or others or lies in
// such a folder (the program folder, plugin/ or plugin/tools/), or that belongs to another
// user than the client's or root, is refused (loadableCodeFault, path_checks.h), and so is
// one that does not load or lacks the factory: a warning line in the failure record says
// which file and why, and the table goes on without a plug-in. A missing library, and any
// program folder that is not an absolute path, give no plug-in without a word. The library
// stays loaded for the rest of the run, since the instance's code lives in it.
PropLoad loadPropPlugin(const QString& appPath);

// The plug-in instance and its state, as the table holds them.
struct PropHost {
    // onFault runs when a call failed and the plug-in was marked unusable: the owner stops
    // what the plug-in drives.
    explicit PropHost(std::function<void()> onFault = {}) : onFault_(std::move(onFault)) {}

    // -1 absent or unusable, 0 off, 1 initialised without treasure-box data, 2 ready.
    int16_t Prop_GameDllState = 0;
    std::unique_ptr<PropPlugin> PropObj;
    // The plug-in runs: the pump polls it at every tick.
    bool PropShowPending = false;
    // True when the plug-in may be called: an instance and a state above 0.
    bool running() const { return Prop_GameDllState > 0 && PropObj != nullptr; }

    // Runs f(plug-in) while the plug-in runs. A call that throws marks the plug-in
    // unusable (state -1, the fault hook run). False when nothing ran or it threw.
    template <class F>
    bool call(F&& f, const CodeSite& where = CodeSite::current()) {
        if (!running()) return false;
        return guard(std::forward<F>(f), true, where);
    }
    // Runs f(plug-in) on any instance; a throw is caught and, when `markUnusable`, marks
    // the plug-in unusable. False when there is no instance or it threw. The failure goes
    // on the record without its text: the plug-in holds the ticket.
    template <class F>
    bool guard(F&& f, bool markUnusable, const CodeSite& where = CodeSite::current()) {
        if (!PropObj) return false;
        try {
            f(*PropObj);
            return true;
        } catch (...) {
            noteIgnoredFailure(where, FailureText::Withheld);
            if (markUnusable) fault();
            return false;
        }
    }
    void fault() {
        Prop_GameDllState = -1;
        PropShowPending = false;
        if (onFault_) onFault_();
    }

  private:
    std::function<void()> onFault_;
};

}  // namespace platform
