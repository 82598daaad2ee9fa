// Watching mode: the client sits at no seat. The four stored player frames are placed
// around the watched player, whom the launch line names by user id: seats, names and
// records of the four views, the dealer and the wall ends of the hand in progress, and
// what the table and the record boards show of each view.

#include "dispatch/dispatcher.h"
#include "dispatch/player_record.h"

namespace dispatch {

namespace {

// The view of seat mask s at a table whose own seat is o: 3 the seat after the own, 2
// the one opposite, 1 the one before; none for the own seat.
std::optional<int> viewOfSeat(int s, int o) {
    if (s == o * 2 || (s == 1 && o == 8)) return 3;
    if (s == o * 4 || o == s * 4) return 2;
    if (o == s * 2 || (s == 8 && o == 1)) return 1;
    return std::nullopt;
}

}  // namespace

void Dispatcher::ArrangeSeats() {
    auto& s = links_.shared;
    auto& h = s.hand;
    auto& frames = s.proto.WatchFrames;

    std::array<state::PlayerDetail, 4> records;
    for (size_t i = 0; i < frames.size(); ++i) ReadDetail(records[i], frames[i]);

    for (size_t i = 0; i < records.size(); ++i) {
        if (!IsWatchedPlayer(records[i], s.Detail[0])) continue;
        auto& own = s.custom[0];
        own.seat = frames[i][6] & 15;
        own.name = records[i].uid;
        links_.setup.ShowZhiNan();
        s.Detail[0] = records[i];
        for (size_t j = 0; j < frames.size(); ++j) {
            frames[j][6] &= 15;
            const std::optional<int> v = viewOfSeat(frames[j][6], own.seat);
            if (!v) continue;
            auto& c = s.custom[static_cast<size_t>(*v)];
            c.seat = frames[j][6];
            c.name = records[j].uid;
            s.Detail[static_cast<size_t>(*v)] = records[j];
        }
        break;
    }

    // The dealer's view starts the wall.
    for (int v = 0; v < 4; ++v) {
        auto& c = s.custom[static_cast<size_t>(v)];
        if (c.seat != h.DealerSeatMask) continue;
        c.zhuang = true;
        const int d0 = h.DealerDice[0], d1 = h.DealerDice[1];
        setWallEnds(v, d0, d0 + d1);
        break;
    }

    for (int v = 0; v < 4; ++v) {
        showSeatLabels(v);
        const auto& d = s.Detail[static_cast<size_t>(v)];
        const int picture = d.face.isEmpty() ? 0 : links_.ids.FacePicIds(PortraitIndex(d.face));
        links_.window.showRecordSeat(table_window::Side::Score, v, d.username, picture);
        links_.window.showRecordSeat(table_window::Side::Hero, v, d.username, picture);
    }
}

}  // namespace dispatch
