/*
 * Fills the picture-id tables once with fixed number ranges, some chosen by whether the layout
 * factor is exactly 1.0, and bounds-checks every lookup through checkIndex.
 */
#include "common/image_ids.h"

#include <string>

#include "platform/runtime_error.h"

namespace common {

void ImageIds::checkIndex(int i, std::size_t n) {
    // A negative index is rejected before the cast to size_t, which would otherwise wrap it to a
    // huge value.
    if (i < 0 || static_cast<std::size_t>(i) >= n)
        throw platform::RuntimeError(platform::RuntimeError::SubscriptOutOfRange,
                                     "picture table index " + std::to_string(i) + " out of range");
}

int16_t ImageIds::BubblePicIds(int view, int k) const {
    checkIndex(view, 4);
    checkIndex(k, 6);
    return bubble_[static_cast<std::size_t>(view * 6 + k)];
}

void ImageIds::InitImageIds(double scaleX) {
    if (initialised_) return;
    initialised_ = true;
    const bool fullSize = scaleX == 1.0;
    auto id = [](int v) { return static_cast<int16_t>(v); };

    // Only entries 0 and 1 are the same in both layouts; e.g. entry 5 is 106 full-size and 384
    // otherwise.
    for (int i = 0; i < 20; ++i) btn_[i] = id(fullSize || i < 2 ? 101 + i : 379 + i);

    // The 180 faces: sets 0..4, suit rows 0..3, ranks 1..9.
    for (int set = 0; set <= 4; ++set)
        for (int row = 0; row <= 3; ++row)
            for (int rank = 1; rank <= 9; ++rank) {
                // Set 1, row 2, rank 3 gives face 56 and id 257.
                const int face = 36 * set + 9 * row + rank - 1;
                tile_[face] = id(201 + face);
            }
    for (int i = 180; i <= 224; ++i) tile_[i] = id(501 + (i - 180));

    for (int i = 0; i < 18; ++i) act_[i] = id(141 + i);
    for (int i = 0; i < 16; ++i) dice_[i] = id(161 + i);
    for (int view = 0; view < 4; ++view)
        for (int k = 0; k < 6; ++k) bubble_[view * 6 + k] = id(1811 + 10 * view + k);
    for (int i = 0; i < 4; ++i) koupai_[i] = id(411 + i);
    // Entries 0..9 map to 191..200, entries 10..19 to 401..410.
    for (int i = 0; i < 20; ++i) face_[i] = id(i < 10 ? 191 + i : 391 + i);
    for (int i = 0; i < 12; ++i) vos_[i] = id(1851 + i);
    for (int i = 0; i < 4; ++i) compass_[i] = id(fullSize ? 565 + i : 126 + i);
    for (int i = 0; i < 6; ++i) smallDice_[i] = id(600 + i);
}

}  // namespace common
