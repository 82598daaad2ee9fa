// The launch line reader: a full line, the field rules in tables of cases, the watching
// line, refused lines and the Location font rule.

#include "connection/launch_line.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

using connection::LaunchResult;
using connection::ReadLaunchLine;
using Kind = connection::LaunchResult::Kind;

namespace {

// A normal line with one field replaced (fields numbered from 1, 17 in all).
QString lineWith(int field, const QString& text) {
    // The sixteen fields that are not replaced keep the values that NormalLineSetsEveryValue reads
    // back, so a case that changes one field leaves every other field valid. Field counts from 1,
    // so field 11 is index 10 and field must lie in 1..17.
    QStringList f = {"u1", "tk", "10.0.0.5", "6000", "Room", "5", "ph", "1080",     "pu",
                     "pp", "1",  "Lob",      "Tab",  "1",    "7", "3",  "lobbyroot"};
    f[field - 1] = text;
    return f.join('$') + '$';
}

TEST(LaunchLineTest, NormalLineSetsEveryValue) {
    // Spaces before and after the whole line are accepted: the first and last values come back
    // without them.
    const LaunchResult r =
        ReadLaunchLine("  u1$tk$10.0.0.5$6000$Room$5$ph$1080$pu$pp$1$Lob$Tab$1$7$3$lobbyroot$ ");
    ASSERT_EQ(r.kind, Kind::Ok);
    const auto& v = r.values;
    EXPECT_EQ(v.UserName, "u1");
    EXPECT_EQ(v.Ticket, "tk");
    EXPECT_EQ(v.ServerHost, "10.0.0.5");
    EXPECT_EQ(v.ServerPort, 6000);
    EXPECT_EQ(r.roomTitle, QString("Room"));
    EXPECT_EQ(v.ProxyType, 5);
    EXPECT_EQ(v.ProxyHost, "ph");
    EXPECT_EQ(v.ProxyPort, 1080);
    EXPECT_EQ(v.ProxyUser, "pu");
    // Each proxy text's length is kept beside it: "pu" and "pp" both give 2.
    EXPECT_EQ(v.ProxyUserLen, 2);
    EXPECT_EQ(v.ProxyPassword, "pp");
    EXPECT_EQ(v.ProxyPasswordLen, 2);
    EXPECT_TRUE(v.UseOwnCaption);
    EXPECT_EQ(v.LobbyCaption, "Lob");
    EXPECT_EQ(v.OwnCaption, "Tab");
    EXPECT_EQ(v.Prop_swicth, 1);
    EXPECT_EQ(v.PropParam, 7);
    EXPECT_EQ(v.SiteNo, 3);
    EXPECT_EQ(v.LobbyBase, "lobbyroot");
    // A line that ends with "$" is not a watching line, so no watched user id is set.
    EXPECT_FALSE(v.WatchMode);
    EXPECT_FALSE(r.watchUserId);

    auto shared = std::make_unique<state::Shared>();
    // ApplyLaunch copies the read values into the shared state: the ticket into launch and the
    // user name into the first custom entry.
    connection::ApplyLaunch(r, *shared);
    EXPECT_EQ(shared->launch.Ticket, "tk");
    EXPECT_EQ(shared->custom[0].name, "u1");
}

TEST(LaunchLineTest, OwnCaptionFollowsTheLeadingNumber) {
    struct Case {
        const char* text;
        bool own;
    };
    // The flag follows the number at the start of field 11. A tail of non-digits is ignored
    // ("1abc") and so is a zero fraction ("1.0"). A number other than one ("2", "1.5"), a missing
    // number or an empty field all turn it off.
    const Case cases[] = {{"1", true}, {"01", true}, {"1.0", true}, {"1abc", true}, {" 1", true},
                          {"", false}, {"0", false}, {"2", false},  {"abc", false}, {"1.5", false}};
    for (const auto& c : cases) {
        const LaunchResult r = ReadLaunchLine(lineWith(11, c.text));
        // Field 11 never refuses a line; it only decides the flag.
        ASSERT_EQ(r.kind, Kind::Ok) << c.text;
        EXPECT_EQ(r.values.UseOwnCaption, c.own) << c.text;
    }
}

TEST(LaunchLineTest, NumericFields) {
    struct Case {
        int field;
        const char* text;
        int want;  // -99999: the line is refused
    };
    const int refused = -99999;
    // Ports (fields 4 and 8) take 0 to 65535. Fields 6, 14, 15 and 16 take -32768 to 32767. An
    // empty numeric field is always refused. In field 14, halves round to even: 2.5 gives 2, 3.5
    // gives 4 and -2.5 gives -2, while 2.51 gives 3. Spaces around a port are trimmed (" 443 "
    // gives 443). An exponent, hex text and a value too long to fit are refused.
    const Case cases[] = {
        {4, "40000", 40000},
        {4, "65535", 65535},
        {4, "0", 0},
        {4, "65536", refused},
        {4, "-1", refused},
        {4, "", refused},
        {8, "65536", refused},
        {8, "-1", refused},
        {8, " 443 ", 443},
        {8, "", refused},
        {14, "2.5", 2},
        {14, "3.5", 4},
        {14, "-2.5", -2},
        {14, "2.51", 3},
        {14, "+7", 7},
        {14, "", refused},
        {15, "32767", 32767},
        {15, "-32768", -32768},
        {15, "32768", refused},
        {15, "32767.5", refused},
        {15, "", refused},
        {15, "1e3", refused},
        {15, "0x10", refused},
        {6, "", refused},
        {6, "abc", refused},
        {6, "5", 5},
        {16, "", refused},
        {16, "12", 12},
        {14, "99999999999999999999999", refused},
    };
    for (const auto& c : cases) {
        const LaunchResult r = ReadLaunchLine(lineWith(c.field, c.text));
        if (c.want == refused) {
            EXPECT_EQ(r.kind, Kind::Bad) << c.field << " '" << c.text << "'";
            // badField counts from 1, the same as lineWith.
            EXPECT_EQ(r.badField, c.field) << c.text;
            // Every line built here carries the ticket "tk", so an empty Ticket shows that no
            // value survived the refusal.
            EXPECT_TRUE(r.values.Ticket.isEmpty());  // a refused line keeps nothing
            continue;
        }
        ASSERT_EQ(r.kind, Kind::Ok) << c.field << " '" << c.text << "'";
        const auto& v = r.values;
        // Fields 4, 6, 8, 14 and 15 are picked out by name, and anything else falls through to
        // SiteNo; in the table, that means field 16 only.
        const int got = c.field == 4    ? v.ServerPort
                        : c.field == 6  ? v.ProxyType
                        : c.field == 8  ? v.ProxyPort
                        : c.field == 14 ? v.Prop_swicth
                        : c.field == 15 ? v.PropParam
                                        : v.SiteNo;
        EXPECT_EQ(got, c.want) << c.field << " '" << c.text << "'";
    }
}

TEST(LaunchLineTest, ProxyTextsKeepTheirLengthUpTo255) {
    for (int field : {9, 10}) {
        // 255 characters are the most a proxy text may have: 255 is kept with its length, 256 is
        // refused naming that field, and an empty text is allowed.
        const LaunchResult ok = ReadLaunchLine(lineWith(field, QString(255, 'x')));
        ASSERT_EQ(ok.kind, Kind::Ok);
        EXPECT_EQ(field == 9 ? ok.values.ProxyUserLen : ok.values.ProxyPasswordLen, 255);
        const LaunchResult bad = ReadLaunchLine(lineWith(field, QString(256, 'x')));
        EXPECT_EQ(bad.kind, Kind::Bad);
        EXPECT_EQ(bad.badField, field);
        const LaunchResult empty = ReadLaunchLine(lineWith(field, ""));
        EXPECT_EQ(empty.kind, Kind::Ok);
    }
}

TEST(LaunchLineTest, WatchingLineAndShortLines) {
    // The site number is the third piece from the end and the lobby base the second. Here "6000"
    // becomes SiteNo and "Room" becomes LobbyBase. Because the line does not end with "$", it is a
    // watching line, and its last piece, 4242, is the user id to watch.
    LaunchResult r = ReadLaunchLine("u$t$h$6000$Room$4242");
    ASSERT_EQ(r.kind, Kind::Ok);
    EXPECT_TRUE(r.values.WatchMode);
    EXPECT_EQ(r.values.LobbyBase, "Room");
    EXPECT_EQ(r.values.SiteNo, 6000);
    EXPECT_EQ(r.values.ProxyType, 0);  // fields past the line keep their start values
    auto shared = std::make_unique<state::Shared>();
    connection::ApplyLaunch(r, *shared);
    // The watched id lands in the first Detail entry.
    EXPECT_EQ(shared->Detail[0].userId, 4242);

    // An id beyond a double's exact range keeps its decimal text.
    r = ReadLaunchLine("u$t$h$6000$Room$ 18446744073709551617 ");
    ASSERT_EQ(r.kind, Kind::Ok);
    // The spaces around the id are trimmed from the kept text.
    EXPECT_EQ(r.watchUserIdText, "18446744073709551617");

    struct Case {
        const char* line;
        Kind kind;
    };
    const Case cases[] = {
        {"u$t$h$6000$Room$12$34", Kind::Bad},  // the id is not a number
        {"u$t$h$6000$Room$abc", Kind::Bad},
        {"u$t$h$6000$Room$", Kind::Ok},  // site 6000, base "Room"
        {"u$t$", Kind::Bad},             // the site number would be field 1
        {"a$", Kind::Bad},               // too few pieces
        {"1$b$", Kind::Ok},              // a short line connects directly
        {"   ", Kind::Empty},
        {"", Kind::Empty},
    };
    // A blank or whitespace-only line gives Empty, a kind of its own apart from Bad.
    for (const auto& c : cases) EXPECT_EQ(ReadLaunchLine(c.line).kind, c.kind) << c.line;
}

// Why a line is refused names the field, never its text: not the refused value, and
// neither the ticket nor the proxy password that the line carries.
TEST(LaunchLineTest, RefusalNamesTheFieldButNotItsText) {
    // The ticket and password are distinctive so that the contains checks below cannot match by
    // chance. The lambda swaps them in for the "$tk$" and "$pp$" that lineWith puts in fields 2
    // and 10. The cases only replace other fields, so both swaps always find their text.
    const QString ticket = "T1ck3tOfU1", password = "Pa55OfProxy";
    auto line = [&](int field, const QString& text) {
        QString l = lineWith(field, text);
        return l.replace("$tk$", "$" + ticket + "$").replace("$pp$", "$" + password + "$");
    };
    struct Case {
        QString line;
        const char* says;
        QString value;  // the refused text, which must not show
    };
    // The text is one character past the 255 limit.
    const QString longText = QString(256, 'q');
    // The field 10 case puts the password at the start of the too-long value itself, so that one
    // message is checked for both the refused text and the password. For the site number, the
    // message gives its place from the end, because the line's length varies.
    const Case cases[] = {
        {"",
         "no launch line: the lobby starts the client with the launch line as its one argument",
         {}},
        {line(4, "po7t"), "launch line field 4 (server port) is not a number from 0 to 65535",
         "po7t"},
        {line(6, "ty9e"), "launch line field 6 (proxy type) is not a number from -32768 to 32767",
         "ty9e"},
        {line(8, "70000"), "launch line field 8 (proxy port) is not a number from 0 to 65535",
         "70000"},
        {line(9, longText), "launch line field 9 (proxy user) is longer than 255 characters",
         longText},
        {lineWith(10, password + longText),
         "launch line field 10 (proxy password) is longer than 255 characters", password},
        {line(14, "sw1tch"),
         "launch line field 14 (prop switch) is not a number from -32768 to 32767", "sw1tch"},
        {line(15, "pa7am"),
         "launch line field 15 (prop parameter) is not a number from -32768 to 32767", "pa7am"},
        {line(16, "s1te"),
         "the launch line's site number (the third piece from its end) is not a number from "
         "-32768 to 32767",
         "s1te"},
        {ticket + "$",
         "the launch line has fewer than three \"$\"-separated pieces: no site number and lobby "
         "base folder",
         {}},
        {"u$" + ticket + "$h$6000$Room$12$34",
         "the launch line is a watching line (it does not end with \"$\") "
         "and the text after field 5 is not a user id",
         "12$34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const LaunchResult r = ReadLaunchLine(c.line);
        ASSERT_NE(r.kind, Kind::Ok);
        // refusal() builds its words from the kind and badField alone.
        const QString why = r.refusal();
        EXPECT_EQ(why, QString::fromUtf8(c.says));
        EXPECT_FALSE(why.contains(ticket));
        EXPECT_FALSE(why.contains(password));
        // The blank-line and too-few-pieces cases have no refused value to look for.
        if (!c.value.isEmpty()) {
            EXPECT_FALSE(why.contains(c.value));
        }
    }
    // An Ok line gives an empty refusal.
    EXPECT_TRUE(ReadLaunchLine(line(4, "6000")).refusal().isEmpty());
}

TEST(LaunchLineTest, LocationFontSize) {
    struct Case {
        int titleLength;
        double scaleX;
        int points;
    };
    // At scale 1, a title of up to 10 characters gets 12 points and one of 11 gets 10. Scale 0.8
    // lowers each by 2 (10 and 8). Scale 1.25 with an empty title stays at 12.
    const Case cases[] = {{10, 1.0, 12}, {11, 1.0, 10}, {10, 0.8, 10}, {11, 0.8, 8}, {0, 1.25, 12}};
    for (const auto& c : cases) {
        // The title is titleLength copies of one non-ASCII character, each a single UTF-16 unit,
        // so the QString length equals titleLength.
        const LaunchResult r = ReadLaunchLine(lineWith(5, QString(c.titleLength, QChar(0x623F))));
        ASSERT_EQ(r.kind, Kind::Ok);
        EXPECT_EQ(r.locationFontSize(c.scaleX), c.points) << c.titleLength << " " << c.scaleX;
    }
}

}  // namespace
