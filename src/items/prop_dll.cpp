/*
 * Starts the prop plug-in, resets its display once per hand and shuts it down, recording the
 * outcome in Prop_GameDllState: -1 no plug-in or a failed start, 0 refused or shut down, 1 running
 * without box data, 2 running with it. LoadPropDll calls Initdll and then GetBaoInfo through the
 * host's guard and prepares ImgProp members 1..14 hidden. ExitPropDll and stopAfterFault both stop
 * TimerProp and unload every box but member 0. AnsiLen gives the GBK byte length used to size the
 * box labels.
 */
#include "items/prop_dll.h"

#include "platform/gbk.h"
#include "state/checked.h"
#include "table_window/main_form.h"

namespace items {

namespace {

// The plug-in's boxes: members 1 .. kLastBox of ImgProp besides the design's member 0.
constexpr int kLastBox = 14;

}  // namespace

int16_t AnsiLen(const QString& text) {
    // The encoded byte count is narrowed through state::toInt16.
    return state::toInt16(platform::gbk::encode(text).size());
}

PropControl::PropControl(PropControlLinks links) : links_(std::move(links)) {}

void PropControl::LoadPropDll() {
    auto& f = links_.form;
    auto& prop = links_.prop;
    const bool loggedIn = links_.pump.LoggedIn;
    f.Bank.setVisible(true);
    f.Bank.zOrder(0);
    // Seeds with seedNow when one is given, else with 0, so the box picks restart their sequence
    // at each load.
    links_.random.seed(links_.seedNow ? links_.seedNow() : 0);
    BoxNames = {};

    // Not logged in, or no library, gives -1; a factory that made nothing leaves the state
    // untouched.
    if (!prop.PropObj) {
        if (!loggedIn) {
            prop.Prop_GameDllState = -1;
            return;
        }
        platform::PropLoad load = links_.create ? links_.create() : platform::PropLoad{};
        if (load.outcome == platform::PropLoad::NoLibrary) {
            prop.Prop_GameDllState = -1;
            return;
        }
        // A factory that made nothing is a failed creation: the state stays, and the next
        // player information tries again.
        if (load.outcome == platform::PropLoad::NoInstance || !load.instance) return;
        prop.PropObj = std::move(load.instance);
    }
    // An instance kept from before is not started either while logged out.
    if (!loggedIn) {
        prop.Prop_GameDllState = -1;
        return;
    }

    // A failure inside the start leaves the state as it is at that moment (-1).
    prop.Prop_GameDllState = -1;
    // Layout mode 1 for an unscaled height, 2 for any other scale.
    const int16_t layoutMode = links_.table.ScaleY == 1.0 ? 1 : 2;
    const auto& launch = links_.shared.launch;
    bool accepted = false;
    // A failed guarded call returns here, leaving the -1 set just above.
    if (!prop.guard(
            [&](platform::PropPlugin& p) {
                accepted = p.Initdll(launch.UserName, launch.Ticket, QStringLiteral("DLL"), &f.Pic1,
                                     QStringLiteral("newqxp"), layoutMode, launch.PropParam);
            },
            false))
        return;
    // A refused start turns the plug-in off, releases the instance and clears the pending show.
    if (!accepted) {
        prop.PropShowPending = false;
        prop.Prop_GameDllState = 0;
        prop.PropObj.reset();
        return;
    }
    bool boxes = false;
    platform::PropBoxInfo info;
    if (!prop.guard([&](platform::PropPlugin& p) { boxes = p.GetBaoInfo(info); }, false)) return;
    // Box data are taken only when GetBaoInfo reports them; otherwise the earlier `box` stays and
    // the state is 1.
    if (boxes) box = std::move(info);
    prop.Prop_GameDllState = boxes ? 2 : 1;

    f.ImgProp[0].setVisible(false);
    f.ImgProp[0].setEnabled(false);
    for (int i = 1; i <= kLastBox; ++i) {
        // Already loaded members are reused; all stay hidden and disabled until the box scene
        // places them.
        auto& member = f.ImgProp.isLoaded(i) ? f.ImgProp[i] : f.ImgProp.load(i);
        member.setVisible(false);
        member.setEnabled(false);
    }
    prop.PropShowPending = true;
}

void PropControl::PropNewHand() {
    auto& h = links_.shared.hand;
    auto& f = links_.form;
    // BaoShown makes every later call in the same hand return at once.
    if (h.BaoShown) return;
    h.BaoShown = true;
    for (int i = 0; i <= f.ImgProp.ubound(); ++i) {
        if (!f.ImgProp.isLoaded(i)) continue;
        auto& member = f.ImgProp[i];
        if (member.visible() || member.enabled()) {
            member.setVisible(false);
            member.setEnabled(false);
        }
    }
    if (f.LbProp.visible()) {
        f.LbProp.setCaption({});
        f.LbProp.setVisible(false);
    }
    // The plug-in hears InitShowNext(true) before this hand's names, scores and prize lines are
    // cleared.
    links_.prop.call([](platform::PropPlugin& p) { p.InitShowNext(true); });
    auto& t = links_.table;
    t.PropNames = {};
    t.PropScores = {};
    t.PropLines.clear();
}

void PropControl::ExitPropDll(int16_t code) {
    auto& prop = links_.prop;
    // Nothing to shut down while the state is 0 or -1.
    if (prop.Prop_GameDllState < 1) return;
    const bool ok = prop.call([code](platform::PropPlugin& p) { p.InitExit(code); });
    // A shut-down that failed leaves the plug-in unusable (-1) rather than off.
    prop.Prop_GameDllState = ok ? 0 : -1;
    prop.PropShowPending = false;
    auto& t = links_.table;
    links_.form.TimerProp.setEnabled(false);
    t.BaoChoosing = false;
    t.BaoMoving = false;
    unloadBoxes();
    links_.form.LbProp.setCaption({});
    links_.form.LbProp.setVisible(false);
}

void PropControl::unloadBoxes() {
    auto& boxes = links_.form.ImgProp;
    // Unloads from the highest member down; member 0 is never unloaded, only hidden and disabled.
    for (int i = boxes.ubound(); i >= 1; --i)
        if (boxes.isLoaded(i)) boxes.unload(i);
    boxes[0].setVisible(false);
    boxes[0].setEnabled(false);
}

void PropControl::stopAfterFault() {
    auto& t = links_.table;
    // A result the hand-over or the scene still owes is shown by the pump's hand-over,
    // which goes on for that alone.
    const bool owed = t.ResultArmed || t.PropScoreReady || t.BaoChoosing || t.BaoMoving;
    links_.prop.PropShowPending = owed;
    // Marks the score as ready so that the hand-over goes on to show the result.
    if (owed) t.PropScoreReady = true;
    t.BaoChoosing = false;
    t.BaoMoving = false;
    t.BaoOpening = false;
    links_.form.TimerProp.setEnabled(false);
    unloadBoxes();
}

}  // namespace items
