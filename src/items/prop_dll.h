#pragma once
// Starting and shutting down the prop plug-in (its library, instance and state live in
// platform::PropHost). Not built yet: the calls do nothing. The members are virtual so
// that tests can watch the table's calls.

#include <cstdint>

namespace items {

class PropDll {
  public:
    virtual ~PropDll() = default;
    // Starts the plug-in once the entry is accepted: creates the instance when there is
    // none, initialises it and reads its treasure-box data; the state becomes 2 (ready),
    // 1 (without boxes), 0 (refused, instance released) or -1 (no plug-in).
    virtual void LoadPropDll() {}
    // Shuts the plug-in down while its state is 1 or more: InitExit(code), state 0, the
    // treasure-box display and its timer off, the prop pictures unloaded. Code 1 when the
    // table window closes, 0 everywhere else.
    virtual void ExitPropDll(int16_t code) { (void)code; }
    // The plug-in display's per-hand reset, acting at its first call of a hand: comes with
    // the plug-in's per-hand reset.
    virtual void PropNewHand() {}
};

}  // namespace items
