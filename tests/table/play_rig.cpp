#include "play_rig.h"

#include "common/utils.h"

namespace playtest {

void PlayTest::SetUp() {
    RunningTableTest::SetUp();
    open(false);
}

void PlayTest::open(bool small) {
    openTable(small ? QSize(800, 600) : QSize(1280, 1024));
    for (int v = 0; v < 4; ++v) seat(v).seat = static_cast<uint8_t>(common::Pow2((4 - v) % 4));
    setup().ClearDesk();
    setup().ResetWall();
    setup().ResetHandState();
}

int PlayTest::resOf(int i) {
    const QString s = sprite(i).pictureSource();
    return s.startsWith("res:") ? s.mid(4).toInt() : 0;
}

std::vector<int> PlayTest::pictures(int v, int from, int n) {
    std::vector<int> out;
    for (int k = from; k < from + n; ++k) out.push_back(resOf(seat(v).mj.at(static_cast<size_t>(k)).ind));
    return out;
}

void PlayTest::dealSteps(int v, const std::vector<int16_t>& codes) {
    for (size_t i = 0; i < codes.size(); i += 4) {
        std::array<int16_t, 4> four{};
        for (size_t j = 0; j < 4 && i + j < codes.size(); ++j) four[j] = codes[i + j];
        play().MoPai(mask(v), 4, four);
    }
}

void PlayTest::pending(int v, int16_t index, int16_t tile) {
    hand().LastDiscard = tile;
    hand().LastDiscarder = static_cast<uint8_t>(v);
    client->tableState().LastDiscardImg = index;
}

std::vector<QString> PlayTest::snapshot() {
    std::vector<QString> out;
    for (int i = 0; i <= 135; ++i) {
        const auto& s = sprite(i);
        out.push_back(QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                          .arg(i)
                          .arg(s.left())
                          .arg(s.top())
                          .arg(s.width())
                          .arg(s.height())
                          .arg(s.pictureSource())
                          .arg(s.visible()));
    }
    return out;
}

}  // namespace playtest
