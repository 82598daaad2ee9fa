// The server's broadcasts (command 95): one kind of news per frame, routed by its kind.

#include <cmath>
#include <optional>

#include "state/checked.h"
#include "tournament/frame_read.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {
constexpr int kKindByte = 16;
constexpr int kTextLast = 255;
// Kinds 7 and 8 carry their text from byte 19, the others from byte 18.
constexpr int kTextFirst = 18;
constexpr int kLateTextFirst = 19;
// The marquee colour of kind 6: red, green, blue.
constexpr int kRedByte = 9;

enum Kind : int16_t {
    KindPrizePool = 1,
    KindGameName = 5,
    KindMarquee = 6,
    KindJadePrize = 7,
    KindWealth = 8,
};

const QString kGameNameMark = QStringLiteral("XX游戏XX");
const QString kGameName = QStringLiteral("   Dunmarra");
const QString kMarker = QStringLiteral("XX");

// The text as a number: blanks around it allowed; none for anything else.
std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A marquee text: with two "XX" markers only what follows the second; else all of it.
// What lies between the markers is not used.
QString afterMarkers(const QString& text) {
    const qsizetype p1 = text.indexOf(kMarker);
    if (p1 < 0) return text;
    const qsizetype p2 = text.indexOf(kMarker, p1 + kMarker.size());
    return p2 < 0 ? text : text.mid(p2 + kMarker.size());
}
}  // namespace

void Tournament::CmdBroadcast(const state::WireFrame& msg) {
    // A kind above 32767 is no kind of this frame.
    const auto kind = frame_read::count16(msg, kKindByte);
    if (!kind) return;
    const bool late = *kind == KindJadePrize || *kind == KindWealth;
    const QString text = frame_read::text(msg, late ? kLateTextFirst : kTextFirst, kTextLast);
    auto& t = links_.table;

    switch (*kind) {
        case KindPrizePool: {
            const auto value = numberOf(text);
            if (!value) return;
            if (t.PrizePool > 0 && t.PrizePool != *value) {
                // The pump rolls the digits to the new amount.
                t.PrizePool = *value;
                t.PoolAniTick = 0;
                t.PoolAniStep = 0;
                t.PoolAniState = 0;
                t.PoolAniOn = true;
            } else {
                t.PoolAniOn = false;
                t.PrizePool = *value;
                links_.items.NewPrizePool();
            }
            break;
        }
        case KindGameName:
            AddSysMsg(QString(text).replace(kGameNameMark, kGameName));
            break;
        case KindMarquee: {
            const uint32_t colour = state::frameByte(msg, kRedByte) | (state::frameByte(msg, kRedByte + 1) << 8) |
                                    (state::frameByte(msg, kRedByte + 2) << 16);
            const QString line = afterMarkers(text);
            if (colour > 0) {
                links_.form.moveWord1.Add(line, colour);
            } else {
                links_.form.moveWord1.Add(line);
            }
            AddSysMsg(line);
            break;
        }
        case KindJadePrize:
            JadePrizeBroadcast(text);
            break;
        case KindWealth:
            links_.form.lbwealth.setCaption(text);
            links_.shared.hand.WealthText = text;
            break;
        default:
            AddSysMsg(text);
            break;
    }
}

}  // namespace tournament
