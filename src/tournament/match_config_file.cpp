// The match configuration file: its room chip table and its matches, with each match's
// fee text and prize table built from the goods catalogue.

#include <QFile>
#include <QFileInfo>
#include <limits>

#include "common/numbers.h"
#include "common/xml_sections.h"
#include "state/checked.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {

using state::kMax16;
using state::kMin32;
using state::kMax32;
const QString kGoldKind = QStringLiteral("g");
const QString kGoldWord = QStringLiteral("金币");

// The file as read: the room chip table when the file has one, and the matches (empty
// when the file names none: no matchinfo, or a count of 0).
struct MatchFile {
    std::optional<std::vector<state::RoomChipRec>> roomChip;
    std::vector<MatchInfo> matches{MatchInfo{}};
};

// Val: the number a text starts with, 0 when none.
double val(QStringView text) {
    return common::leadingValue(text).value_or(0.0);
}

// The first goods of the catalogue (entries 1..AllGoodsNum) whose id is Val(kind).
const items::GoodsInfo* goodsOfKind(const items::GoodsCatalogue& goods, QStringView kind) {
    const double id = val(kind);
    const size_t last = std::min<size_t>(size_t(std::max<int16_t>(goods.AllGoodsNum, 0)),
                                         goods.AllGoods.empty() ? 0 : goods.AllGoods.size() - 1);
    for (size_t k = 1; k <= last; ++k)
        if (double(goods.AllGoods[k].id) == id) return &goods.AllGoods[k];
    return nullptr;
}

// The fee text of a fee list "kind:amount;...": gold as amount 金币, goods as amount and
// name, "+" between; the list ends at its first empty or malformed part.
QString feeText(const QString& ex, const items::GoodsCatalogue& goods) {
    QString fee;
    for (const QString& raw : ex.split(u';')) {
        const QString part = raw.trimmed();
        const QStringList pieces = part.split(u':');
        if (part.isEmpty() || pieces.size() != 2) break;
        const QString& kind = pieces[0];
        const QString& amount = pieces[1];
        if (kind == kGoldKind) {
            if (!fee.isEmpty()) fee += u'+';
            fee += amount + kGoldWord;
        } else if (const items::GoodsInfo* g = goodsOfKind(goods, kind)) {
            if (!fee.isEmpty()) fee += u'+';
            fee += amount + g->na;
        }
    }
    return fee;
}

// The prize table of a prize list "rank;kind:amount;...|...": column j is place j (row 0
// its rank text, row 1 its prizes, row 2 its jade amount). The places end at the first
// malformed one; an item with no positive amount is skipped, a malformed item ends its
// place.
PrizeGrid prizeTable(const QString& pz, const items::GoodsCatalogue& goods) {
    const QStringList places = pz.split(u'|');
    PrizeGrid t;
    for (auto& row : t) row.assign(size_t(places.size()), QString());
    for (qsizetype j = 0; j < places.size(); ++j) {
        const QStringList pieces = places[j].trimmed().split(u';');
        if (pieces.size() < 2 || pieces[0].isEmpty() || pieces[1].isEmpty()) break;
        QString& prizes = t[1][size_t(j)];
        t[0][size_t(j)] = QStringLiteral("第") + pieces[0] + QStringLiteral("名");
        for (qsizetype p = 1; p < pieces.size(); ++p) {
            const QStringList item = pieces[p].split(u':');
            if (item.size() != 2) break;
            const QString& kind = item[0];
            const QString& amount = item[1];
            if (val(amount) <= 0) continue;
            const items::GoodsInfo* g = nullptr;
            if (kind != kGoldKind && val(kind) != 1 && !(g = goodsOfKind(goods, kind))) continue;
            if (!prizes.isEmpty()) prizes += u'+';
            if (kind == kGoldKind) {
                prizes += amount + kGoldWord;
            } else if (!g) {
                prizes += QStringLiteral("翡翠奖励×") + amount;
                t[2][size_t(j)] = amount;
            } else {
                prizes += amount + g->un + g->na;
            }
        }
    }
    return t;
}

// The attributes an element must have; false when one is missing.
bool hasAll(const QXmlStreamAttributes& a, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (!a.hasAttribute(QLatin1String(name))) return false;
    return true;
}

QString attr(const QXmlStreamAttributes& a, const char* name) { return a.value(QLatin1String(name)).toString(); }

// CInt or CLng of Val(text); none when it does not fit.
std::optional<int64_t> number(const QXmlStreamAttributes& a, const char* name, int64_t lo, int64_t hi) {
    return common::leadingNumber(a.value(QLatin1String(name)), lo, hi);
}

bool readRoomChip(const common::XmlSection& section, std::vector<state::RoomChipRec>& out) {
    if (!section.attrs.hasAttribute(QStringLiteral("n"))) return false;
    const auto count = number(section.attrs, "n", 0, kMax16);
    if (!count) return false;
    out.assign(size_t(*count) + 1, {});
    for (int i = 1; i <= *count; ++i) {
        const auto it = section.children.constFind(QStringLiteral("roomchipnum") + QString::number(i));
        if (it == section.children.constEnd()) continue;
        if (!hasAll(*it, {"id", "num"})) return false;
        const auto num = number(*it, "num", kMin32, kMax32);
        if (!num) return false;
        out[size_t(i)] = {attr(*it, "id"), int32_t(*num)};
    }
    return true;
}

bool readMatches(const common::XmlSection& section, const items::GoodsCatalogue& goods, std::vector<MatchInfo>& out) {
    if (!section.attrs.hasAttribute(QStringLiteral("n"))) return false;
    const auto count = number(section.attrs, "n", 0, kMax16);
    if (!count) return false;
    out.assign(size_t(*count) + 1, {});
    for (int i = 1; i <= *count; ++i) {
        const auto it = section.children.constFind(QStringLiteral("m") + QString::number(i));
        if (it == section.children.constEnd()) return false;
        const QXmlStreamAttributes& a = *it;
        if (!hasAll(a, {"id", "na", "rm", "mtype", "ex", "ut", "utl", "des", "rl", "pz"})) return false;
        const auto id = number(a, "id", kMin32, kMax32);
        const auto type = common::wholeNumber(a.value(QStringLiteral("mtype")), -kMax16 - 1, kMax16);
        const auto most = number(a, "ut", kMin32, kMax32);
        const auto least = number(a, "utl", kMin32, kMax32);
        if (!id || !type || !most || !least) return false;
        MatchInfo& m = out[size_t(i)];
        m.MId = int32_t(*id);
        m.MName = attr(a, "na");
        m.MRoom = attr(a, "rm");
        m.MType = int16_t(*type);
        m.MEx = attr(a, "ex");
        m.MFee = feeText(m.MEx, goods);
        m.MUserMax = int32_t(*most);
        m.MUserMin = int32_t(*least);
        m.MDes = attr(a, "des");
        m.MRule = attr(a, "rl");
        m.MPrize = attr(a, "pz");
        m.MPrizeTable = prizeTable(m.MPrize, goods);
    }
    return true;
}

// The file's bytes as read; none when the file is malformed (not well-formed, entities
// declared, a numbered element or an attribute missing, a number that does not fit, an
// mtype that is no number).
std::optional<MatchFile> readMatchFile(const QByteArray& data, const items::GoodsCatalogue& goods) {
    common::XmlSection roomChip, matchInfo;
    if (!common::readXmlSections(data, {{u"room_chip", &roomChip}, {u"matchinfo", &matchInfo}})) return std::nullopt;
    MatchFile file;
    if (roomChip.present && !readRoomChip(roomChip, file.roomChip.emplace())) return std::nullopt;
    if (matchInfo.present && !readMatches(matchInfo, goods, file.matches)) return std::nullopt;
    return file;
}

}  // namespace

bool Tournament::GetAllMatch() {
    emptyMatchList();
    const QString name = MatchFileName.trimmed();
    if (name.isEmpty()) return false;
    QFile file(links_.appPath + u'/' + name);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    auto read = readMatchFile(file.read(MatchCfgBodyMost + 1), links_.goods);
    if (!read) return false;
    if (read->roomChip) {
        links_.table.RoomChip = std::move(*read->roomChip);
        links_.table.RoomChipNum = int16_t(links_.table.RoomChip.size() - 1);
    }
    if (read->matches.size() < 2) return false;
    AllMatchNum = int16_t(read->matches.size() - 1);
    AllMatch = std::move(read->matches);
    return true;
}

}  // namespace tournament
