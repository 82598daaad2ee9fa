// The breakdown of a hand's settlement rows into the score window's four statement
// columns, one per view: the jing sections (回头一笑, 下精, 上精) with their 冲关 and 霸王
// multipliers and subtotals, the kong and 包胡 items, and the hand section. Every row adds
// exactly one line to each column, an empty one where the column has nothing, so the
// items of the four columns stay level. The client computes nothing: every amount is a
// field of the rows with its sign applied, every multiplier and fixed amount part of a
// label.

#include <QLocale>
#include <cmath>

#include "settlement/settle_rows.h"
#include "settlement/settlement.h"

namespace settlement {

namespace {

using Row = std::array<QString, 4>;

const QString kUnit = QStringLiteral("子");
const QString kSeparator = QString(26, QLatin1Char('-'));
const QString kSubtotal = QStringLiteral(" 小  计:    ");

// The hand-type label of field 3, empty for a code outside the table.
QString huTypeLabel(int code) {
    switch (code) {
        case 1: return QStringLiteral(" 平  胡:    +1");
        case 2: return QStringLiteral(" 精  钓:    +2");
        case 4: return QStringLiteral(" 大七对:    +4");
        case 6: return QStringLiteral(" 精钓大七对:+8");
        case 8: return QStringLiteral(" 小七对:    +2");
        case 10: return QStringLiteral(" 精钓小七对:+4");
        case 16: return QStringLiteral(" 十三烂:    +2");
        case 32: return QStringLiteral(" 七  星:    +4");
        default: return {};
    }
}

QString mannerLabel(int code) {
    switch (code) {
        case 1: return QStringLiteral(" 吃  炮:     ");
        case 2: return QStringLiteral(" 自  摸:    X2");
        case 3: return QStringLiteral(" 点  炮:    X2 ");
        case 4: return QStringLiteral(" 抢  杠:    X2");
        default: return {};
    }
}

QString deGuoLabel(int code) {
    switch (code) {
        case 1: return QStringLiteral(" 德  国:    X2");
        case 2: return QStringLiteral(" 德中德:    X4");
        default: return {};
    }
}

bool jingDiao(int code) { return code == 2 || code == 6 || code == 10; }

// The WinManner codes the 德国 row looks at.
constexpr int kSelfDrawn = 2;
constexpr int kDiscarder = 3;
constexpr int kRobbedKong = 4;
// The heaven and earth hands' marks.
constexpr int kHeavenHand = 1;
constexpr int kEarthHand = 2;

class Breakdown {
  public:
    Breakdown(const SettleRows& rows, table_window::Score& score) : r_(rows), score_(score) {}

    int f(int c, int k) const { return field(r_, c, k); }

    void add(const Row& row) {
        for (int c = 0; c < 4; ++c) score_.State(c).AddItem(row[static_cast<size_t>(c)]);
    }
    // The first column whose field k satisfies `test`; -1 for none.
    template <class Test>
    int first(int k, Test test) const {
        for (int c = 0; c < 4; ++c)
            if (test(f(c, k))) return c;
        return -1;
    }
    int firstPositive(int k) const {
        return first(k, [](int v) { return v > 0; });
    }

    void separator() { add({kSeparator, kSeparator, kSeparator, kSeparator}); }

    void amount(const QString& label, int k, int sign) {
        Row row;
        for (int c = 0; c < 4; ++c)
            row[static_cast<size_t>(c)] = label + QString::number(signedBy(f(c, k), r_, c, sign)) + kUnit;
        add(row);
    }

    void subtotal(int k, int sign) {
        Row row;
        for (int c = 0; c < 4; ++c)
            row[static_cast<size_t>(c)] = kSubtotal + QString::number(signedBy(fourByteAmount(r_, c, k), r_, c, sign));
        add(row);
    }

    void chongguan(int k) {
        if (firstPositive(k) < 0) return;
        Row row;
        for (int c = 0; c < 4; ++c)
            if (f(c, k) > 0) row[static_cast<size_t>(c)] = QStringLiteral(" 冲  关:    X") + QString::number(f(c, k));
        add(row);
    }

    // The 霸王 row: only the first column with a multiplier shows it; in the 上精 section
    // the others show the 包胡 mark of field 19.
    void bawang(int k, bool baoHuMarks) {
        const int g = firstPositive(k);
        if (g < 0) return;
        Row row;
        for (int c = 0; c < 4; ++c) {
            if (c == g)
                row[static_cast<size_t>(c)] = QStringLiteral(" 霸  王:    X") + QString::number(f(c, k));
            else if (baoHuMarks && f(c, fields::kBaoHuMark) > 0)
                row[static_cast<size_t>(c)] = QStringLiteral(" 包  胡");
        }
        add(row);
    }

    void jingSection(const QString& label, int amount, bool baoHuMarks) {
        separator();
        this->amount(label, amount, amount + fields::kJingSign);
        chongguan(amount + fields::kJingChongguan);
        bawang(amount + fields::kJingBawang, baoHuMarks);
        subtotal(amount + fields::kJingSubtotal, amount + fields::kJingSubtotalSign);
    }

    void kongSections() {
        separator();
        amount(QStringLiteral(" 杠  牌:    "), fields::kKong, fields::kKongSign);
        subtotal(fields::kKongSubtotal, fields::kKongSubtotalSign);
        separator();
        if (firstPositive(fields::kXiaJingGang) >= 0) {
            Row row;
            for (int c = 0; c < 4; ++c) {
                QString& line = row[static_cast<size_t>(c)];
                const int amount = f(c, fields::kXiaJingGang);
                if (f(c, fields::kBaoHuCharge) == 1)
                    line = QStringLiteral(" 包  胡:    ") + QString::number(-amount) + kUnit;
                else if (amount > 0)
                    line = QStringLiteral(" 下精杠:    ") + QString::number(amount) + kUnit;
                else
                    line = QStringLiteral("  ");
            }
            add(row);
        }
        if (firstPositive(fields::kJingGang) >= 0)
            amount(QStringLiteral(" 精  杠:    "), fields::kJingGang, fields::kJingGangSign);
    }

    // One line for `special` and `others` for every other column.
    void fixedRow(int special, const QString& line, const QString& others) {
        Row row;
        for (int c = 0; c < 4; ++c) row[static_cast<size_t>(c)] = c == special ? line : others;
        add(row);
    }

    void handSection() {
        separator();
        const int w = winnerColumn(r_);
        const int dealerMarked = first(fields::kDealer, [](int v) { return v == 1; });
        const int d = dealerMarked < 0 ? 0 : dealerMarked;
        if (w < 0) {
            fixedRow(d, QStringLiteral(" 黄  庄      -15"), QStringLiteral(" 黄  庄      +5"));
            return;
        }
        if (f(w, fields::kHeavenEarth) == kHeavenHand) {
            fixedRow(w, QStringLiteral(" 天  胡      +60"), QStringLiteral(" 天  胡      -20"));
            return;
        }
        if (f(w, fields::kHeavenEarth) == kEarthHand) {
            fixedRow(w, QStringLiteral(" 地  胡      +60"), QStringLiteral(" 地  胡      -20"));
            return;
        }
        if (dealerMarked >= 0) fixedRow(d, QStringLiteral(" 庄  家:    X2"), {});
        const int huType = f(w, fields::kHuType);
        const QString hu = huTypeLabel(huType);
        fixedRow(w, hu.isEmpty() ? hu : hu + kUnit,
                 jingDiao(huType) ? QStringLiteral("精钓额外   -5") : QString());
        Row manner;
        for (int c = 0; c < 4; ++c) manner[static_cast<size_t>(c)] = mannerLabel(f(c, fields::kWinManner));
        add(manner);
        if (const int k = firstPositive(fields::kGangKai); k >= 0)
            fixedRow(k, f(k, fields::kGangKai) == 1 ? QStringLiteral(" 杠  开:    X2") : QString(), {});
        if (const int g = firstPositive(fields::kDeGuo); g >= 0) deGuo(g);
        Row sub;
        for (int c = 0; c < 4; ++c) {
            const int amount = f(c, fields::kHandSubtotal) + 256 * f(c, fields::kHandSubtotal + 1);
            sub[static_cast<size_t>(c)] =
                kSubtotal + QString::number(signedBy(amount, r_, c, fields::kHandSubtotalSign));
        }
        add(sub);
    }

    // The 德国 column g: its label; the others' extra 5 when g won by 自摸 or 抢杠, else
    // the first 点炮 column's. When that column is g itself its extra line gets a row of
    // its own.
    void deGuo(int g) {
        const QString extra = QStringLiteral(" 德国额外   -5");
        Row row;
        row[static_cast<size_t>(g)] = deGuoLabel(f(g, fields::kDeGuo));
        const int manner = f(g, fields::kWinManner);
        if (manner == kSelfDrawn || manner == kRobbedKong) {
            for (int c = 0; c < 4; ++c)
                if (c != g) row[static_cast<size_t>(c)] = extra;
            add(row);
            return;
        }
        const int p = first(fields::kWinManner, [](int v) { return v == kDiscarder; });
        if (p >= 0 && p != g) row[static_cast<size_t>(p)] = extra;
        add(row);
        if (p == g) fixedRow(g, extra, {});
    }

  private:
    const SettleRows& r_;
    table_window::Score& score_;
};

}  // namespace

QString plainNumber(double x) {
    if (std::trunc(x) == x && std::fabs(x) < 9.0e18) return QString::number(static_cast<long long>(x));
    return QString::number(x, 'f', QLocale::FloatingPointShortest);
}

int winnerColumn(const SettleRows& rows) {
    for (int c = 0; c < 4; ++c)
        if (field(rows, c, fields::kHuType) > 0) return c;
    return -1;
}

void Settlement::ShowScoreDetail() {
    Breakdown b(links_.shared.hand.SettleData, links_.window.score());
    if (links_.table.juNum > 1) b.jingSection(QStringLiteral(" 回头一笑:  "), fields::kHuiTou, false);
    b.jingSection(QStringLiteral(" 下  精:    "), fields::kXiaJing, false);
    b.jingSection(QStringLiteral(" 上  精:    "), fields::kShangJing, true);
    b.kongSections();
    b.handSection();
}

}  // namespace settlement
