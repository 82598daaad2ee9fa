/*
 * Adds watch mode on top of the play fixture: after SetUp and after every open(), watch mode is on
 * and the sleep record is empty. Each fake sleep is appended to `sleeps` and then calls `onPause`.
 * draw and hold feed LayoutSideHand for a view's mask, and clips and volumeCalls read the fake
 * sound's recorded calls.
 */
#include "watch_rig.h"

#include <QFileInfo>

#include "support/fake_sound.h"

namespace watchtest {

void WatchTest::SetUp() {
    PlayTest::SetUp();
    watchState();
}

void WatchTest::TearDown() {
    // The hook is cleared before the base teardown, so no later sleep calls a lambda that holds
    // references into a finished test body.
    onPause = nullptr;
    PlayTest::TearDown();
}

void WatchTest::open(bool small) {
    PlayTest::open(small);
    watchState();
}

void WatchTest::watchState() {
    client->shared().launch.WatchMode = true;
    sleeps.clear();
    fakes.clock->onSleep = [this](uint32_t ms) {
        sleeps.push_back(ms);
        if (onPause) onPause();
    };
}

void WatchTest::draw(int v, int n, int16_t tile) {
    // A single draw passes its tile as the fourth value and zeros for the rest.
    setup().LayoutSideHand(mask(v), static_cast<uint8_t>(n), {0, 0, 0, tile});
}

void WatchTest::hold(int v, int n, int16_t tile) {
    // Fours are drawn first, then singles: n = 6 gives one four and two singles, and n = 3 gives
    // three singles.
    for (; n >= 4; n -= 4) draw4(v, {tile, tile, tile, tile});
    for (; n > 0; --n) draw(v, 1, tile);
}

std::vector<QString> WatchTest::clips() {
    std::vector<QString> out;
    for (const auto& c : fakes.sound->callsOf("create")) out.push_back(QFileInfo(c.path).fileName());
    return out;
}

int WatchTest::volumeCalls() {
    return static_cast<int>(fakes.sound->callsOf("volume").size());
}

}  // namespace watchtest
