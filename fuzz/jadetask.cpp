// Arbitrary bytes as the program folder's jadetask.xml through the jade set-up of a Client
// on fakes (offscreen, manual clock, no connection). Checks: no crash, no sanitizer
// finding, no exception; the tables are the defaults (one element each) or hold at most
// 32768 entries each, every read level carries its own index, every task's prize lists
// match its count; the jade controls are set up whatever the file holds.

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    world = fuzzsupport::startIdleClient(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    world->startInput();
    world->writeFile(QStringLiteral("jadetask.xml"), data, size);
    app::Client& client = *world->client;
    auto& tour = client.tournament();
    auto& f = client.mainForm();
    f.APNG_JadeNum.load(3);
    f.Pic_Jadetask.show();
    tour.InitJadeTask();
    check(!tour.JadeRank.empty() && tour.JadeRank.size() <= 32768);
    check(!tour.JadeTask.empty() && tour.JadeTask.size() <= 32768);
    check(tour.JadeRank[0] == tournament::Tournament::JadeRankRec{});
    check(tour.JadeTask[0] == tournament::Tournament::JadeTaskRec{});
    for (size_t i = 1; i < tour.JadeRank.size(); ++i) check(tour.JadeRank[i].lvl == 0 || tour.JadeRank[i].lvl == i);
    for (const auto& task : tour.JadeTask) {
        check(task.prizeCount >= 0 && size_t(task.prizeCount) == task.prizeKind.size());
        check(task.prizeKind.size() == task.prizeAmount.size());
    }
    check(f.APNG_JadeNum.ubound() == 0 && !f.Pic_Jadetask.isVisible() && f.APNG_Jadefinish.isHidden());
    return 0;
}
