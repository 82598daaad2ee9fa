// The record file info.qx in the program folder: one section per hand ("juNum:<n>"),
// holding the score window's lists with their colours and the seats' names and
// portraits, so that the score window can show any hand of the stay at the table again.
// The table reset deletes the file.

#include <algorithm>
#include <cmath>

#include "common/ini_file.h"
#include "common/palette.h"
#include "common/picture_loaders.h"
#include "platform/profile_ini.h"
#include "settlement/settlement.h"

namespace settlement {

namespace {

constexpr int kStatementLists = 4;
constexpr int kLists = 8;
// The most lines a list is given back: a count read from the file is bounded by it.
constexpr int kMaxLines = 1000;
using common::kRed;

QString section(int16_t n) { return QStringLiteral("juNum:") + QString::number(n); }
// "name( i )": the keys of a whole hand are made at every result display.
QString numbered(const QString& name, int i) {
    return name + QStringLiteral("( ") + QString::number(i) + QStringLiteral(" )");
}
QString countKey(int i) { return numbered(QStringLiteral("count"), i); }
QString lineKey(int i, int j) { return numbered(countKey(i), j); }
QString colourKey(int i) { return countKey(i) + QStringLiteral(" ForeColor"); }

// Text from outside (names, lines) written on one line: every control character a blank.
QString oneLine(const QString& text) {
    const auto control = [](QChar c) { return c.category() == QChar::Other_Control; };
    // Most texts have none: they are handed on without a copy.
    if (std::none_of(text.cbegin(), text.cend(), control)) return text;
    QString s = text;
    for (QChar& c : s)
        if (control(c)) c = QLatin1Char(' ');
    return s;
}

// A value read as a number; nothing when it is not one.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double x = text.toDouble(&ok);
    if (!ok || !std::isfinite(x)) return std::nullopt;
    return x;
}

}  // namespace

bool Settlement::SaveRecord(int16_t n) {
    auto& score = links_.window.score();
    std::vector<std::pair<QString, QString>> keys;
    for (int i = 0; i < 4; ++i) {
        const auto& seat = links_.shared.RoundSeats[static_cast<size_t>(i)];
        keys.emplace_back(numbered(QStringLiteral("name"), i), oneLine(seat.name));
        keys.emplace_back(numbered(QStringLiteral("PicIndex"), i), oneLine(seat.picIndex));
    }
    for (int i = 0; i < kLists; ++i) {
        const auto& list = score.State(i);
        keys.emplace_back(countKey(i), QString::number(list.ListCount()));
        for (int j = 0; j < list.ListCount(); ++j) keys.emplace_back(lineKey(i, j), oneLine(list.List(j)));
    }
    for (int i = 0; i < kStatementLists; ++i)
        keys.emplace_back(colourKey(i), QString::number(score.State(i).foreColor()));
    common::classIniFile ini;
    ini.setINIFileName(recordPath());
    return ini.WriteIniKeys(section(n), keys);
}

void Settlement::LoadRecord(int16_t n) {
    if (n == 0) return;
    auto& score = links_.window.score();
    // The file is read once and the hand's section found once; every key comes from there.
    const QByteArray content = platform::ProfileIni::readAll(recordPath());
    const common::IniSection hand(content, section(n));
    const auto get = [&](const QString& key) { return hand.GetIniKey(key); };

    for (int i = 0; i < 4; ++i) {
        platform::ignoringFailure([&] { score.ID[i].setCaption(get(numbered(QStringLiteral("name"), i))); });
        platform::ignoringFailure([&] {
            const QString pic = get(numbered(QStringLiteral("PicIndex"), i));
            if (pic.isEmpty()) return;
            const auto k = number(pic);
            if (!k) return;
            const double r = std::nearbyint(*k);
            if (r >= 0 && r <= 19)
                common::LoadResToControl(links_.ids.FacePicIds(static_cast<int>(r)), QStringLiteral("GIF"), score.Tou[i]);
        });
    }
    for (int i = 0; i < 4; ++i) {
        score.State(i).setForeColor(0);
        score.ID[i].setForeColor(kRed);
    }
    for (int i = 0; i < kLists; ++i) {
        const QString count = get(countKey(i));
        if (count.isEmpty()) return;
        const auto c = number(count);
        if (!c) continue;
        const int lines = static_cast<int>(std::clamp(std::floor(*c), 0.0, double(kMaxLines)));
        auto& list = score.State(i);
        while (list.ListCount() < lines) list.AddItem(QStringLiteral(" "));
        while (list.ListCount() > lines) list.RemoveItem(list.ListCount() - 1);
        for (int j = 0; j < lines; ++j) {
            const QString line = get(lineKey(i, j));
            list.item(j)->setText(line.isEmpty() ? QStringLiteral(" ") : line);
        }
    }
    for (int i = 0; i < kStatementLists; ++i) {
        const auto colour = number(get(colourKey(i)));
        if (!colour) continue;
        const double c = std::nearbyint(*colour);
        if (c >= 0 && c <= 0xFFFFFF) score.State(i).setForeColor(static_cast<uint32_t>(c));
    }
}

}  // namespace settlement
