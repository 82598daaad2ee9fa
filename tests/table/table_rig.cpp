#include "table_rig.h"

namespace tabletest {

void TableTest::layOut(QSize screen) {
    // Each layout runs once per client: a second one takes a fresh client.
    if (client->imageIds().initialised()) {
        TearDown();
        SetUp();
    }
    client->screenOverride = screen;
    client->start();
    client->tableSetup().LayoutDeskControls();
    form().show();
}

QStringList TableTest::frontToBack() {
    QStringList names;
    const auto& elements = form().Pic1.elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) names << (*it)->name();
    return names;
}

}  // namespace tabletest
