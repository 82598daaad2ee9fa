/*
 * Helpers for the Deal fixture: SetUp readies the dispatch table and opens the hand, and the rest
 * read sprite pictures, positions, slot tiles and Pic1's stacking for the tests to compare.
 */
#include "deal_rig.h"

#include <algorithm>

namespace dealtest {

void Deal::SetUp() {
    TableDispatchTest::SetUp();
    start(false);
}

void Deal::start(bool small) {
    if (small) layOut(true);
    seatsAround(1);
    openHand(kQx, kWallTile);
}

int Deal::resOf(int i) {
    const QString s = sprite(i).pictureSource();
    // A source such as "res:205" gives 205; any other source, or none, gives 0.
    return s.startsWith("res:") ? s.mid(4).toInt() : 0;
}

QPointF Deal::offset(int v, int i) {
    return sprite(i).rect().topLeft() - QPointF(seat(v).handX, seat(v).handY);
}

std::vector<int16_t> Deal::tiles(int v, int from, size_t n) {
    std::vector<int16_t> out;
    for (size_t k = 0; k < n; ++k) out.push_back(seat(v).mj.at(static_cast<size_t>(from) + k).tile);
    return out;
}

QStringList Deal::frontToBack() {
    QStringList names;
    const auto& elements = form().Pic1.elements();
    // Walked from the last element, so the last element comes first in the list.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) names << (*it)->name();
    return names;
}

std::vector<std::string> Deal::order(const std::map<std::string, int>& named) {
    const QStringList z = frontToBack();
    std::vector<std::pair<qsizetype, std::string>> at;
    for (const auto& [name, i] : named) at.emplace_back(z.indexOf(platform::ui::indexedName("MJ_Image", i)), name);
    // Sorts by place in frontToBack; a sprite absent from Pic1 gets -1 and sorts first.
    std::sort(at.begin(), at.end());
    std::vector<std::string> out;
    for (const auto& p : at) out.push_back(p.second);
    return out;
}

void Deal::emptyWall() {
    for (int i = 0; i <= 135; ++i) {
        sprite(i).setVisible(false);
        sprite(i).clearPicture();
    }
}

}  // namespace dealtest
