/*
 * Reads the lobby's "$"-separated launch line into launch values and refuses the whole line at the
 * first field that does not parse; refusal() puts the reason into words. ReadLaunchLine fills a
 * LaunchResult without touching shared state, and ApplyLaunch then copies an accepted result into
 * the shared records. TakeLaunchLine builds the line from the process arguments and blanks them,
 * so anything that reads argv afterwards finds empty strings.
 */
#include "connection/launch_line.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace connection {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ');
}

// Only the space counts as a blank here; tabs and other white space stay in the text.
QString trimBlanks(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && isBlank(s.at(a))) ++a;
    while (b > a && isBlank(s.at(b - 1))) --b;
    return s.mid(a, b - a);
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A decimal number: optional blanks, an optional sign, digits with an optional fraction
// (at least one digit in all), optional blanks. Rounded to a whole number, halves to the
// even neighbour. Returns nothing for any other text or a value beyond [lo, hi].
std::optional<int64_t> parseWhole(const QString& text, int64_t lo, int64_t hi) {
    const QString t = trimBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    // Saturates far beyond any accepted range, so long digit runs cannot overflow.
    constexpr int64_t kCap = int64_t{1} << 40;
    int64_t whole = 0;
    int digits = 0;
    // Each step is capped at 2^40, so at most 2^40 x 10 + 9 is ever computed and int64 cannot
    // overflow; the range check then refuses any capped value.
    for (; i < t.size() && isDigit(t.at(i)); ++i, ++digits)
        whole = std::min(kCap, whole * 10 + (t.at(i).unicode() - '0'));
    int firstFraction = -1;  // first fraction digit, -1 when there is none
    bool restNonZero = false;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        ++i;
        for (; i < t.size() && isDigit(t.at(i)); ++i, ++digits) {
            const int d = t.at(i).unicode() - '0';
            if (firstFraction < 0)
                firstFraction = d;
            else if (d != 0)
                restNonZero = true;
        }
    }
    if (digits == 0 || i != t.size()) return std::nullopt;
    // Rounds half to even on the magnitude: "2.5" stays 2, "3.5" becomes 4, "2.51" becomes 3, and
    // "-2.5" gives -2.
    const bool up = firstFraction > 5 || (firstFraction == 5 && (restNonZero || whole % 2 == 1));
    if (up) whole = std::min(kCap, whole + 1);
    const int64_t v = negative ? -whole : whole;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<int16_t> parseInt16(const QString& text) {
    auto v =
        parseWhole(text, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    if (!v) return std::nullopt;
    return static_cast<int16_t>(*v);
}

std::optional<uint16_t> parsePort(const QString& text) {
    auto v = parseWhole(text, 0, 65535);
    if (!v) return std::nullopt;
    return static_cast<uint16_t>(*v);
}

// The leading number of a text: optional blanks, sign, digits and fraction, whatever
// follows; a text that does not start with a number counts as 0.
double leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text.at(i))) ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) ++i;
    while (i < text.size() && isDigit(text.at(i))) ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && isDigit(text.at(i))) ++i;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}

// A signed decimal number with an optional fraction and blanks around it, as a double.
std::optional<double> parseDouble(const QString& text, QString* digits) {
    // digits must point at a string and receives the trimmed text only on success; "1e5" is
    // refused because "e" is no digit.
    const QString t = trimBlanks(text);
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) ++i;
    int count = 0;
    for (; i < t.size() && isDigit(t.at(i)); ++i) ++count;
    if (i < t.size() && t.at(i) == QLatin1Char('.'))
        for (++i; i < t.size() && isDigit(t.at(i)); ++i) ++count;
    if (count == 0 || i != t.size()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    *digits = t;
    return v;
}

constexpr int kMaxProxyText = 255;

}  // namespace

int LaunchResult::locationFontSize(double scaleX) const {
    // For example, scaleX 0.8 with a 12-character title gives 8, and scaleX 1 with no title gives
    // 12.
    int size = scaleX < 1 ? 10 : 12;
    if (roomTitle && roomTitle->size() > 10) size -= 2;
    return size;
}

QString LaunchResult::refusal() const {
    if (kind == Kind::Ok) return {};
    if (kind == Kind::Empty)
        return QStringLiteral(
            "no launch line: the lobby starts the client with the launch line as its "
            "one argument");
    // What each field that can refuse the line must be.
    struct Rule {
        int field;
        const char* name;
        const char* must;
    };
    static constexpr const char* kInt16 = "is not a number from -32768 to 32767";
    static constexpr const char* kPort = "is not a number from 0 to 65535";
    static constexpr const char* kText = "is longer than 255 characters";
    // Looked up by badField; fields 16 to 18 are not launch-line fields but codes for the site
    // number, the missing back pieces and the watched user id, which the switch below handles.
    static constexpr Rule kRules[] = {
        {4, "server port", kPort},      {6, "proxy type", kInt16},     {8, "proxy port", kPort},
        {9, "proxy user", kText},       {10, "proxy password", kText}, {14, "prop switch", kInt16},
        {15, "prop parameter", kInt16},
    };
    // Keeps the wording of kText in step with the length limit ReadLaunchLine enforces.
    static_assert(kMaxProxyText == 255);
    for (const Rule& r : kRules)
        if (r.field == badField)
            return QStringLiteral("launch line field %1 (%2) %3")
                .arg(QString::number(r.field), QLatin1String(r.name), QLatin1String(r.must));
    switch (badField) {
        case 16:
            return QStringLiteral("the launch line's site number (the third piece from its end) ") +
                   QLatin1String(kInt16);
        case 17:
            return QStringLiteral(
                "the launch line has fewer than three \"$\"-separated pieces: no site "
                "number and lobby base folder");
        case 18:
            return QStringLiteral(
                "the launch line is a watching line (it does not end with \"$\") and "
                "the text after field 5 is not a user id");
        default:
            return QStringLiteral("the launch line is refused (field %1)").arg(badField);
    }
}

LaunchResult ReadLaunchLine(const QString& rawLine) {
    LaunchResult r;
    // Only spaces are trimmed, so the trailing "$" test below sees the line's last non-blank
    // character.
    const QString line = trimBlanks(rawLine);
    if (line.isEmpty()) return r;  // Kind::Empty

    // A refused line keeps none of its values.
    auto bad = [](int field) {
        LaunchResult b;
        b.kind = LaunchResult::Kind::Bad;
        b.badField = field;
        return b;
    };

    const QStringList pieces = line.split(QLatin1Char('$'));
    auto& v = r.values;
    // A line ending in "$" is a play line; any other line is a watching line, in which the watched
    // user id follows field 5.
    v.WatchMode = !line.endsWith(QLatin1Char('$'));

    QString rest = line;
    // Fields are peeled off the front one "$" at a time; this loop never reads text after the
    // fifteenth "$".
    for (int field = 1; field <= 15; ++field) {
        const qsizetype end = rest.indexOf(QLatin1Char('$'));
        if (end < 0) break;  // the line has run out: this and every later field keep 0
        const QString text = rest.left(end);
        rest = rest.mid(end + 1);
        switch (field) {
            case 1:
                v.UserName = text;
                break;
            case 2:
                v.Ticket = text;
                break;
            case 3:
                v.ServerHost = text;
                break;
            case 4:
                if (auto n = parsePort(text))
                    v.ServerPort = *n;
                else
                    return bad(field);
                break;
            case 5:
                r.roomTitle = text;
                if (v.WatchMode) {
                    // Everything after the title is the watched user id.
                    QString digits;
                    // The whole remainder must be one number, so "u$t$h$80$room$42" reads id 42,
                    // and the loop then stops because no further "$" follows.
                    auto id = parseDouble(rest, &digits);
                    if (!id) return bad(18);
                    r.watchUserId = *id;
                    r.watchUserIdText = digits;
                }
                break;
            case 6:
                if (auto n = parseInt16(text))
                    v.ProxyType = *n;
                else
                    return bad(field);
                break;
            case 7:
                v.ProxyHost = text;
                break;
            case 8:
                if (auto n = parsePort(text))
                    v.ProxyPort = *n;
                else
                    return bad(field);
                break;
            case 9:
                // The limit counts UTF-16 code units, and a limit of 255 lets the length fit the
                // uint8_t field below.
                if (text.size() > kMaxProxyText) return bad(field);
                v.ProxyUser = text;
                v.ProxyUserLen = static_cast<uint8_t>(text.size());
                break;
            case 10:
                if (text.size() > kMaxProxyText) return bad(field);
                v.ProxyPassword = text;
                v.ProxyPasswordLen = static_cast<uint8_t>(text.size());
                break;
            case 11:
                // Only a leading number equal to 1 switches the own caption on: "1", "1.0", "01"
                // and " 1x" do, while "2" and "" do not.
                v.UseOwnCaption = leadingNumber(text) == 1.0;
                break;
            case 12:
                v.LobbyCaption = text;
                break;
            case 13:
                v.OwnCaption = text;
                break;
            case 14:
                if (auto n = parseInt16(text))
                    v.Prop_swicth = *n;
                else
                    return bad(field);
                break;
            case 15:
                if (auto n = parseInt16(text))
                    v.PropParam = *n;
                else
                    return bad(field);
                break;
        }
    }

    // The site number and the base folder come from the back of the line.
    if (pieces.size() < 3) return bad(17);
    // The back pieces come from splitting the whole line, so on a play line the last piece is the
    // empty text after the final "$": "...$7$base$" gives base folder "base" and site number 7.
    v.LobbyBase = pieces.at(pieces.size() - 2);
    if (auto n = parseInt16(pieces.at(pieces.size() - 3)))
        v.SiteNo = *n;
    else
        return bad(16);

    r.kind = LaunchResult::Kind::Ok;
    return r;
}

void ApplyLaunch(const LaunchResult& result, state::Shared& shared) {
    // A refused or empty result leaves shared state untouched.
    if (result.kind != LaunchResult::Kind::Ok) return;
    shared.launch = result.values;
    // The user name also becomes the own custom name, which chat frames carry as the sender's
    // name.
    shared.custom[0].name = result.values.UserName;
    // The watched user id replaces the first detail record's id only when the line was a watching
    // line and yielded an id.
    if (result.watchUserId) {
        shared.Detail[0].userId = *result.watchUserId;
        shared.Detail[0].userIdText = result.watchUserIdText;
    }
}

QString TakeLaunchLine(int argc, char** argv) {
    QString line;
    // The arguments are rejoined with one space between each pair, so a launch line the shell
    // split at blanks becomes one text again.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += QLatin1Char(' ');
        line += QString::fromLocal8Bit(argv[i]);
    }
    // Wipe the arguments where they stand: the process list reads them from there.
    for (int i = 1; i < argc; ++i) std::memset(argv[i], 0, std::strlen(argv[i]));
    // Only the characters are zeroed; each terminator and argv[0] stay, and the returned copy is
    // the only remaining form of the line.
    return line;
}

}  // namespace connection
