#pragma once
// The picture-id tables: which picture resource each button state, tile face, die,
// bubble, portrait and compass shows. The Client owns one instance; `InitImageIds` fills
// it once at start-up, after the layout factor is chosen, and it never changes after.
// Reading an index outside a table raises the run-time error.

#include <array>
#include <cstddef>
#include <cstdint>

namespace common {

class ImageIds {
public:
    // The full-size layout is chosen only when scaleX is exactly 1.0; any other factor
    // chooses the small button bar and the other compass design. A second call changes
    // nothing: the choice made at start-up holds for the whole run.
    void InitImageIds(double scaleX);
    bool initialised() const { return initialised_; }

    // (normal, hover) pairs of the button bar, 0 To 19.
    int16_t BtnPicIds(int i) const { return at(btn_, i); }
    // Tile pictures by `TileFace`, 0 To 224; entries 180 on name no picture.
    int16_t TilePicIds(int face) const { return at(tile_, face); }
    // Operation buttons, entry 3k + state, 0 To 17.
    int16_t ActPicIds(int i) const { return at(act_, i); }
    // Dice faces 1 to 6, then ten rolling frames, 0 To 15.
    int16_t DicePicIds(int i) const { return at(dice_, i); }
    // Action bubbles by view (0 To 3) and action (0 To 5).
    int16_t BubblePicIds(int view, int k) const;
    // Player portraits, 0 To 19.
    int16_t FacePicIds(int i) const { return at(face_, i); }
    // Settings and reconnect dialog buttons, 0 To 11.
    int16_t VosPicIds(int i) const { return at(vos_, i); }
    // The wind compass for own seat 0 to 3.
    int16_t CompassPicIds(int i) const { return at(compass_, i); }
    // Koupai button pictures, 0 To 3; they name no picture.
    int16_t KoupaiPicIds(int i) const { return at(koupai_, i); }
    // Small dice faces 1 to 6, 0 To 5.
    int16_t SmallDicePicIds(int i) const { return at(smallDice_, i); }

private:
    // Raises the run-time error for an index outside 0 To n - 1.
    static void checkIndex(int i, std::size_t n);
    template <std::size_t N>
    static int16_t at(const std::array<int16_t, N>& table, int i) {
        checkIndex(i, N);
        return table[static_cast<std::size_t>(i)];
    }

    bool initialised_ = false;
    std::array<int16_t, 20> btn_{};
    std::array<int16_t, 225> tile_{};
    std::array<int16_t, 18> act_{};
    std::array<int16_t, 16> dice_{};
    std::array<int16_t, 24> bubble_{};
    std::array<int16_t, 4> koupai_{};
    std::array<int16_t, 20> face_{};
    std::array<int16_t, 12> vos_{};
    std::array<int16_t, 4> compass_{};
    std::array<int16_t, 6> smallDice_{};
};

}  // namespace common
