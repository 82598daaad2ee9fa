// Arbitrary content as the record file info.qx, read back into the score window of a
// Client on idle services (hand 1): no list grows beyond its bound.

#include <cstdint>
#include <cstdlib>

#include "idle_client.h"

namespace {

fuzzsupport::IdleClient* world = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    world = fuzzsupport::startIdleClient(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    world->startInput();
    auto& settlement = world->client->settlement();
    world->writeFile(settlement.recordPath(), data, size);
    settlement.LoadRecord(1);
    auto& score = world->client->tableWindow().score();
    for (int i = 0; i < 8; ++i)
        if (score.State(i).ListCount() > 1000) std::abort();
    return 0;
}
