// The match configuration file read into the matches and the room chip table: fee texts
// and prize tables from the goods catalogue, the file's own failures, malformed and
// hostile files, and a file in GBK.

#include <gtest/gtest.h>

#include "match_config_rig.h"

using match_config_rig::ConfigTest;

namespace {

// A match element with every attribute, the fee and prize lists given.
QByteArray match(int i, const char* id, const char* ex, const char* pz, const char* mtype = "1") {
    // The first arg fills every %1 with the index, so name, room, description and rule all carry
    // it. The four-string arg then fills %2 to %5 in order with id, mtype, ex and pz. ut and utl
    // stay fixed at 64 and 4.5.
    return QStringLiteral("<m%1 id=\"%2\" na=\"赛%1\" rm=\"r%1\" mtype=\"%3\" ex=\"%4\" ut=\"64\" utl=\"4.5\" "
                          "des=\"说明%1\" rl=\"规则%1\" pz=\"%5\"/>")
        .arg(i)
        .arg(QLatin1String(id), QLatin1String(mtype), QString::fromUtf8(ex), QString::fromUtf8(pz))
        .toUtf8();
}

// Wraps a body in the XML declaration and a config root, so the cases differ only in the body.
QByteArray config(const QByteArray& body) { return "<?xml version=\"1.0\"?>\n<config>" + body + "</config>"; }

// Reads column j of the first three grid rows, the three cells the expectations give for one
// place.
std::vector<QString> column(const tournament::PrizeGrid& t, size_t j) {
    return {t[0].at(j), t[1].at(j), t[2].at(j)};
}

}  // namespace

// Fixture with a four-entry goods catalogue and a one-entry room chip table. Entries 3 and 4 get
// names and units, and the prize and fee texts are read back in those names.
class ConfigFileTest : public ConfigTest {
  protected:
    void SetUp() override {
        ConfigTest::SetUp();
        catalogue(4);
        auto& g = client->goods().AllGoods;
        g[3].na = QStringLiteral("香烟");
        g[3].un = QStringLiteral("包");
        g[4].na = QStringLiteral("奖杯");
        g[4].un = QStringLiteral("座");
        // A room chip table that a rejected file must leave as it is.
        table().RoomChip = {{}, {QStringLiteral("old"), 5}};
        table().RoomChipNum = 1;
    }
    // Loads bytes as the configuration file.
    bool load(const QByteArray& bytes) {
        write("cfg.xml", bytes);
        // GetAllMatch reads the file named here, so the name is set before every call; its result
        // is the load's result.
        tournament().MatchFileName = QStringLiteral("cfg.xml");
        return tournament().GetAllMatch();
    }
    std::vector<std::pair<QString, int32_t>> roomChip() {
        std::vector<std::pair<QString, int32_t>> out;
        // Takes every slot, slot 0 included, so the expectations also pin the empty first entry.
        for (const auto& r : table().RoomChip) out.emplace_back(r.RoomKey, r.RoomChipVal);
        return out;
    }
};

TEST_F(ConfigFileTest, FeeTextsAndPrizeTablesAreBuiltFromTheCatalogue) {
    // n is 3 but only entries 1 and 3 are given; entry 2 stays empty, and the num 2.5 is read back
    // as 2.
    const QByteArray body = "<room_chip n=\"3\"><roomchipnum1 id=\"101\" num=\"10\"/>"
                            "<roomchipnum3 id=\"other\" num=\"2.5\"/></room_chip>"
                            "<matchinfo n=\"4\">" +
                            match(1, "7", "g:500;3:2", "1;1:10;g:5000|2;1:5") +
                            match(2, "8.5", "g:100;;3:1", "1;1:5|;|3;g:10") +
                            match(3, "9", " 3:1 ; g:7 ;9:1;4:1", "1;g:0;g:-5;g:0.5;3:2;4:0.4|2;9:1;g:1;x|3;g:2") +
                            match(4, "10", "g:1:2;g:3", "1;|2;g:5") + "</matchinfo>";
    ASSERT_TRUE(load(config(body)));
    auto& t = tournament();
    ASSERT_EQ(t.AllMatchNum, 4);
    const auto& m1 = t.AllMatch[1];
    EXPECT_EQ(m1.MId, 7);
    EXPECT_EQ(m1.MName, QStringLiteral("赛1"));
    EXPECT_EQ(m1.MRoom, QStringLiteral("r1"));
    EXPECT_EQ(m1.MDes, QStringLiteral("说明1"));
    EXPECT_EQ(m1.MRule, QStringLiteral("规则1"));
    EXPECT_EQ(m1.MUserMax, 64);
    EXPECT_EQ(m1.MUserMin, 4) << "4.5 rounds half to even";
    EXPECT_EQ(m1.MFee, QStringLiteral("500金币+2香烟"));
    // The grid has one column per place, two here. The third cell holds the amount of goods 1 for
    // that place: 10, then 5.
    EXPECT_EQ(column(m1.MPrizeTable, 0), (std::vector<QString>{"第1名", "翡翠奖励×10+5000金币", "10"}));
    EXPECT_EQ(column(m1.MPrizeTable, 1), (std::vector<QString>{"第2名", "翡翠奖励×5", "5"}));
    EXPECT_EQ(m1.MPrizeTable[0].size(), 2u);

    EXPECT_EQ(t.AllMatch[2].MId, 8) << "8.5 rounds half to even";
    // The 3:1 after the empty part never shows, so an empty part ends the fee list.
    EXPECT_EQ(t.AllMatch[2].MFee, QStringLiteral("100金币"));
    const auto& p2 = t.AllMatch[2].MPrizeTable;
    // The second place is a bare ";", so its empty item ends the places. Place 3 is well formed
    // yet stays blank, while the grid still has three columns.
    ASSERT_EQ(p2[0].size(), 3u);
    EXPECT_EQ(column(p2, 0), (std::vector<QString>{"第1名", "翡翠奖励×5", "5"}));
    EXPECT_EQ(column(p2, 1), (std::vector<QString>{"", "", ""}));
    EXPECT_EQ(column(p2, 2), (std::vector<QString>{"", "", ""}));

    // Parts trimmed; a goods id the catalogue lacks adds nothing. Items without a
    // positive amount are skipped (0.5 is positive), an unknown goods adds no "+", a
    // malformed item ends its place.
    EXPECT_EQ(t.AllMatch[3].MFee, QStringLiteral("1香烟+7金币+1奖杯"));
    // g:0 and g:-5 are skipped and g:0.5 is kept. Goods 9, which the catalogue lacks, adds
    // nothing, and the x after g:1 ends place 2. With no goods 1 item, every third cell stays
    // empty.
    const auto& p3 = t.AllMatch[3].MPrizeTable;
    EXPECT_EQ(column(p3, 0), (std::vector<QString>{"第1名", "0.5金币+2包香烟+0.4座奖杯", ""}));
    EXPECT_EQ(column(p3, 1), (std::vector<QString>{"第2名", "1金币", ""}));
    EXPECT_EQ(column(p3, 2), (std::vector<QString>{"第3名", "2金币", ""}));

    // A part with two ":" ends the fee list; a place with an empty item ends the places.
    EXPECT_EQ(t.AllMatch[4].MFee, QString());
    EXPECT_EQ(column(t.AllMatch[4].MPrizeTable, 0), (std::vector<QString>{"", "", ""}));

    // Entries 1 and 3 of the room chip table; the second stays empty.
    EXPECT_EQ(roomChip(), (std::vector<std::pair<QString, int32_t>>{{"", 0}, {"101", 10}, {"", 0}, {"other", 2}}));
    // The count is the file's n, 3, though only two entries were given.
    EXPECT_EQ(table().RoomChipNum, 3);
}

TEST_F(ConfigFileTest, MalformedOrHostileFilesChangeNothing) {
    // A valid match, loaded before each case as the baseline.
    const QByteArray one = match(1, "7", "g:1", "1;g:1");
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"m1 missing", config("<matchinfo n=\"2\">" + match(2, "7", "g:1", "1;g:1") + "</matchinfo>")},
        {"mtype no number", config("<matchinfo n=\"1\">" + match(1, "7", "g:1", "1;g:1", "x") + "</matchinfo>")},
        {"mtype with more after it", config("<matchinfo n=\"1\">" + match(1, "7", "g:1", "1;g:1", "2a") + "</matchinfo>")},
        {"an attribute missing",
         config("<matchinfo n=\"1\">" + QByteArray(one).replace(" rl=\"规则1\"", "") + "</matchinfo>")},
        {"matchinfo without n", config("<matchinfo>" + one + "</matchinfo>")},
        {"count above 32767", config("<matchinfo n=\"32768\">" + one + "</matchinfo>")},
        {"negative count", config("<matchinfo n=\"-1\">" + one + "</matchinfo>")},
        {"id past 32 bits", config("<matchinfo n=\"1\">" + match(1, "2147483648", "g:1", "1;g:1") + "</matchinfo>")},
        {"room chip without num",
         config("<room_chip n=\"1\"><roomchipnum1 id=\"1\"/></room_chip><matchinfo n=\"1\">" + one + "</matchinfo>")},
        {"room chip count above 32767",
         config("<room_chip n=\"40000\"/><matchinfo n=\"1\">" + one + "</matchinfo>")},
        {"not well-formed", config("<room_chip n=\"1\"><roomchipnum1 id=\"1\" num=\"1\"/></room_chip><matchinfo")},
        {"an entity declared",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE config [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n<config>"
         "<room_chip n=\"1\"><roomchipnum1 id=\"&e;\" num=\"1\"/></room_chip><matchinfo n=\"1\">" +
             one + "</matchinfo></config>"},
        {"empty", ""},
    };
    auto& t = tournament();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The baseline file has no room chip table, so SetUp's table is still in place. A rejected
        // case must leave the match count 0 with only slot 0, and must leave that table as it was.
        ASSERT_TRUE(load(config("<matchinfo n=\"1\">" + one + "</matchinfo>")));
        EXPECT_FALSE(load(c.file));
        EXPECT_EQ(t.AllMatchNum, 0);
        EXPECT_EQ(t.AllMatch.size(), 1u);
        EXPECT_EQ(roomChip(), (std::vector<std::pair<QString, int32_t>>{{"", 0}, {"old", 5}}));
    }

    // Through the frame: the three flags go.
    write("bad.xml", cases[1].file);
    t.MatchCfgOk = t.MatchListShown = true;
    announce(md5(cases[1].file), server.url("/bad.xml"));
    EXPECT_FALSE(t.MatchCfgOk);
    EXPECT_FALSE(t.MatchListShown);
    EXPECT_FALSE(t.MatchCfgDownloading);
    EXPECT_TRUE(server.requests().isEmpty());
}

// A room chip table that comes before the matches is kept even when the load then fails. The three
// cases are n=0, an n that is not a number, and no matchinfo element at all.
TEST_F(ConfigFileTest, AFileWithoutMatchesFailsAfterItsRoomChipTable) {
    const QByteArray chips = "<room_chip n=\"1\"><roomchipnum1 id=\"5\" num=\"9\"/></room_chip>";
    for (const QByteArray& rest : {QByteArray("<matchinfo n=\"0\"/>"), QByteArray("<matchinfo n=\"none\"/>"),
                                   QByteArray("<other/>")}) {
        SCOPED_TRACE(rest.toStdString());
        // Reset each round, so the expected table can only come from this file.
        table().RoomChip = {{}, {QStringLiteral("old"), 5}};
        EXPECT_FALSE(load(config(chips + rest)));
        EXPECT_EQ(tournament().AllMatchNum, 0);
        EXPECT_EQ(roomChip(), (std::vector<std::pair<QString, int32_t>>{{"", 0}, {"5", 9}}));
    }
    // Without a room chip table the old one stays.
    table().RoomChip = {{}, {QStringLiteral("old"), 5}};
    // Empty ex and pz are accepted. With no room_chip element, the old table survives a successful
    // load.
    EXPECT_TRUE(load(config("<matchinfo n=\"1\">" + match(1, "7", "", "") + "</matchinfo>")));
    EXPECT_EQ(roomChip(), (std::vector<std::pair<QString, int32_t>>{{"", 0}, {"old", 5}}));
}

// The same text is loaded once as UTF-8 and once GBK-encoded under a GBK declaration. Every
// decoded text must agree, including a room key outside ASCII.
TEST_F(ConfigFileTest, AFileInGbkLoadsTheSameTexts) {
    const QString text = QStringLiteral("<config><room_chip n=\"1\"><roomchipnum1 id=\"雀房\" num=\"3\"/></room_chip>"
                                        "<matchinfo n=\"1\">") +
                         QString::fromUtf8(match(1, "7", "g:500;3:2", "1;1:10;3:1")) +
                         QStringLiteral("</matchinfo></config>");
    auto& t = tournament();
    ASSERT_TRUE(load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text.toUtf8()));
    // Copied, because the GBK load overwrites AllMatch[1].
    const tournament::MatchInfo utf8 = t.AllMatch[1];
    const auto chips = roomChip();
    const QByteArray gbk = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n" + platform::gbk::encode(text);
    ASSERT_TRUE(load(gbk));
    const auto& m = t.AllMatch[1];
    for (const auto& [a, b] : {std::pair{m.MName, utf8.MName}, {m.MDes, utf8.MDes}, {m.MRule, utf8.MRule},
                               {m.MFee, utf8.MFee}, {m.MPrizeTable[1][0], utf8.MPrizeTable[1][0]}})
        EXPECT_EQ(a, b);
    EXPECT_EQ(m.MFee, QStringLiteral("500金币+2香烟"));
    // In a prize, goods 3 shows its unit before the name; in the fee it shows only count and name.
    EXPECT_EQ(m.MPrizeTable[1][0], QStringLiteral("翡翠奖励×10+1包香烟"));
    EXPECT_EQ(roomChip(), chips);
    EXPECT_EQ(chips[1].first, QStringLiteral("雀房"));
}
