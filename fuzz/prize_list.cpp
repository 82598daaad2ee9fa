// Prize-list replies through the reader and the drawing of a Client on fakes (offscreen,
// manual clock, no connection). Checks: no crash, no sanitizer finding, no exception; the
// bytes after the payload (260-271) change nothing that is read; after every frame the
// list holds strictly falling positive ids from slot 1 with no gap before its first empty
// slot, and the big-prize count is the number of big-prize slots holding a win, or one
// less: a win older than the whole list may fill a slot without a recount.
//
// Input: byte 0 says whether the prize-list panel is open (bit 0: each reply redraws it);
// the rest is cut into 272-byte frames, the last padded with zeros, each read as a reply
// (command 94) in turn; the lists start empty, as a fresh client's, for each input.

#include <QApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/client.h"
#include "idle_client.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

fuzzsupport::IdleClient* world = nullptr;

struct Lists {
    std::array<items::PrizeSortRec, 10> list;
    std::array<items::PrizeSortRec, 4> big;
    int16_t bigCount = 0;
    bool needUpdate = false;
    bool operator==(const Lists&) const = default;
};

Lists take(const items::Items& it) { return {it.prizesorts, it.BigPrizes, it.BigPrizeCount, it.prizeNeedUpdate}; }

void put(items::Items& it, const Lists& l) {
    it.prizesorts = l.list;
    it.BigPrizes = l.big;
    it.BigPrizeCount = l.bigCount;
    it.prizeNeedUpdate = l.needUpdate;
}

void checkInvariants(const items::Items& it) {
    int i = 1;
    for (; i <= 9 && it.prizesorts[size_t(i)].ID > 0; ++i)
        if (i > 1) check(it.prizesorts[size_t(i)].ID < it.prizesorts[size_t(i - 1)].ID);
    for (; i <= 9; ++i) check(it.prizesorts[size_t(i)].ID == 0);
    int filled = 0;
    for (int k = 1; k <= 3; ++k) filled += it.BigPrizes[size_t(k)].ID > 0;
    check(filled - it.BigPrizeCount == 0 || filled - it.BigPrizeCount == 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    world = fuzzsupport::startIdleClient(argc, argv);
    world->client->items().InitPrizeChipUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    world->startInput();
    app::Client& client = *world->client;
    items::Items& it = client.items();
    // The lists of a fresh client; the panel was set up once, at start.
    put(it, Lists{});
    it.PrizeListFirst = true;
    client.mainForm().Pic_prizesort.setVisible(data[0] & 1);
    for (size_t at = 1; at < size; at += state::kFrameSize) {
        state::WireFrame f{};
        std::copy_n(data + at, std::min<size_t>(state::kFrameSize, size - at), f.begin());
        f[3] = 94;
        const Lists before = take(it);
        it.ParsePrizeList(f);
        const Lists after = take(it);
        checkInvariants(it);
        // The same reply with other bytes after the payload reads the same.
        put(it, before);
        for (size_t k = 260; k < state::kFrameSize; ++k) f[k] = uint8_t(~f[k]);
        it.ParsePrizeList(f);
        check(take(it) == after);
        it.DrawSortList();
    }
    return 0;
}
