#pragma once
// Starting, resetting per hand and shutting down the prop plug-in (its instance and state
// live in platform::PropHost). The dispatcher calls them through `PropDll`, so that its
// tests can watch the calls; `PropControl` is the implementation, with the treasure boxes.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/prop_plugin.h"
#include "platform/random.h"
#include "state/shared.h"
#include "state/table_state.h"

namespace connection {
class Connection;
}
namespace settlement {
class Settlement;
}
namespace table_window {
class MainForm;
class TableWindow;
}

namespace items {

class PropDll {
  public:
    virtual ~PropDll() = default;
    // Starts the plug-in once the entry is accepted: creates the instance when there is
    // none, initialises it and reads its treasure-box data; the state becomes 2 (ready),
    // 1 (without boxes), 0 (refused, instance released) or -1 (no plug-in).
    virtual void LoadPropDll() = 0;
    // Shuts the plug-in down while its state is 1 or more: InitExit(code), state 0, the
    // treasure-box display and its timer off, the prop pictures unloaded. Code 1 when the
    // table window closes, 0 everywhere else.
    virtual void ExitPropDll(int16_t code) = 0;
    // The plug-in display's per-hand reset, acting at its first call of a hand.
    virtual void PropNewHand() = 0;
};

// The number of bytes text takes in GBK: 2 for a double-byte character, 1 for any other.
int16_t AnsiLen(const QString& text);

struct PropControlLinks {
    table_window::MainForm& form;
    state::Shared& shared;
    state::PumpState& pump;
    state::TableState& table;
    platform::PropHost& prop;
    platform::Random& random;
    // Frames the plug-in queues go out through it.
    connection::Connection& connection;
    // The portrait clicks, keys and tips the plug-in asks for, and the chat history.
    table_window::TableWindow& window;
    // The waits of the box moves.
    platform::Clock& clock;
    // The seconds of the day, to seed the generator.
    std::function<uint32_t()> seedNow;
    // Creates the plug-in instance: the loader of the program folder's library by default.
    std::function<platform::PropLoad()> create;
    // The hand's result display, once per hand.
    settlement::Settlement& settlement;
};

class PropControl final : public PropDll {
  public:
    explicit PropControl(PropControlLinks links);

    void LoadPropDll() override;
    void ExitPropDll(int16_t code) override;
    void PropNewHand() override;

    // The treasure-box data the plug-in gave at its start, and the prize
    // prefix of each view while the boxes open.
    platform::PropBoxInfo box;
    std::array<QString, 4> BoxNames;

    // Stops what the plug-in drives after one of its calls failed: the fetch, the box
    // choice and opening, TimerProp, the box pictures. The plug-in host's fault callback,
    // which the Client forwards here.
    void stopAfterFault();

    // ---- prop_items.cpp ----
    // The pump's fetch of the plug-in's queued items; true when an item shut the plug-in
    // down and the tick is to end.
    bool fetchItems();
    // A notice into the chat history and the two system message lines; the text is cut to
    // its first 45 characters.
    void AddPropNotice(QString& text);
    // Shows the prop label: geometry width, height, left, top; style hide tick (ms), hide
    // ticks, font size, colour, alignment. The hide count runs when both are above 0.
    void ShowPropLabel(const QString& text, const std::vector<int32_t>& geometry,
                       const std::vector<int32_t>& style);

    // ---- prop_boxes.cpp ----
    // Opens the treasure-box scene once the score data are in: the own five boxes, or
    // the winners' boxes to watch, with the prompt; the result at once when nobody won.
    void PlayBaoXiang();
    // One pump tick of the box choice's countdown.
    void propCountdown();
    // Starts the opening: box 0..4 the own choice, -1 the boxes chosen for the others.
    void PropShowStep(int16_t box);
    // Slides box `index` to the centre, or shows it opened and flies it to `view`'s seat.
    void MoveBao(int16_t index, bool sliding, int16_t view);
    // Moves ImgProp(index) in five steps 37 ms apart, events running; false when it
    // stopped because the box or the plug-in went away meanwhile.
    bool MoveCtl(double x0, double y0, double x1, double y1, int index);
    // -1 prepares the label, below BaoMoveSteps rolls the amounts, then the final lines.
    void ShowBaoResult(int16_t step);
    std::array<float, 4> BoxRollStep{};
    std::array<double, 4> BoxRollAmount{};
    int16_t BoxNameWidth = 0;
    int16_t BoxNumWidth = 0;

  private:
    bool hasWon(int view) const;
    int16_t randomBox();
    void placeClosedBox(int index, bool enabled);
    void actOnItem(platform::PropItem& item);
    void unloadBoxes();
    PropControlLinks links_;
};

}  // namespace items
