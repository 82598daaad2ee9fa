// The real client, started by the dev-lobby against the table-server playing the demo-login
// scenario: the server accepts the entry, the lobby hears that the player is seated, and
// the scenario receives a heartbeat carrying the verdict's echo bytes. Then the players
// gather (the third one minimises the lobby once more), the seats are drawn and the
// heartbeat stops; a reading of the screen then shows the players. Last the countdown runs
// and a hand opens with the own seat as dealer: the lobby hears of it once, and a reading
// after it shows the walls and the dealer marks. Then the four deal frames come, answered
// by nothing; a reading after them shows the QX tile beside the jing panel and the own hand
// standing face down. The hand plays on with draws and discards: readings show the top
// seat's discard at the table's centre, then in its river; the other seats talk, and a
// reading shows one's quick phrase in its bubble and the lines in the history; every hand
// lies open at the end. A second hand is dealt four tiles at a time, and a reading shows
// the own hand sorted; the client sends nothing in these hands. A third hand is the
// player's: a reading shows the own prompt's buttons and clock after another seat's
// discard. Where an X server and a real pointer are at hand, the test then plays the
// player's part (过 to every offer, the leftmost tile when a discard is due) through the
// third hand and a fourth, in which the other seats chi and peng discards: a reading shows
// the three melds, and a fifth, in which the other seats make a kong of a discard, a
// concealed kong and a kai gang and one of them wins: a reading shows the three kongs and
// the marked score window, and the client answers its own prompts only. A sixth hand plays
// by itself up to its result and the automatic continue; between hands readings show the
// seat-change plate, the line of the reconnect that follows a dropped connection, a
// player's departure with the countdown started again, and the closing notice after which
// the client leaves the table. Before the first hand a match is played out: its champion's
// lines are read. Where the scenario's next lines would end what a reading looks for, the
// scenario holds (its hold lines) until the test has read the screen.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "e2e/scenario_server.h"
#include "e2e/x_pointer.h"
#include "e2e/shown_tiles.h"
#include "support/code_folders.h"
#include "support/grab.h"
#include "support/inspect.h"
#include "support/screen_config.h"
#include "support/wait.h"

using e2e::shownTiles;
using testsupport::waitUntil;

TEST(DemoLogin, DevLobbyStartsTheClientAndTheServerAcceptsIt) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString install = root.path() + "/install", xdg = root.path() + "/xdg",
                  base = root.path() + "/base";
    ASSERT_TRUE(testsupport::makeCodeFolders(root.path(), "install"));
    for (const QString& d : {xdg, base + "/site1"}) ASSERT_TRUE(QDir().mkpath(d));
    QFile::setPermissions(xdg,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(testsupport::copyCodeFile(DUNMARRA_CLIENT_BIN, install + "/dunmarra"));
    for (const char* file : {"dunmarra.ini", "chat.ini"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(DUNMARRA_SOURCE_DIR "/tools/table-server/demo/") + file,
                                install + "/" + file));
    {
        QFile cat(base + "/site1/iteminfo.xml");
        ASSERT_TRUE(cat.open(QIODevice::WriteOnly));
        cat.write("<list><download res=\"http://h/g/\"/><item n=\"0\"/></list>");
    }
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", xdg);
    // A full-size table, read back on request; on an X server of its own when there is
    // one, so that a real pointer can answer the player's prompts.
    e2e::XPointer pointer;
    const bool clicks = pointer.start(env);
    if (!clicks) env.insert("QT_QPA_PLATFORM", testsupport::offscreenWithScreen({1280, 1024}));
    const QString readings = root.path() + "/readings";
    env.insert("DUNMARRA_INSPECT", readings);
    env.insert("DUNMARRA_MSGBOX", "stderr");
    env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");

    e2e::ScenarioServer server;
    ASSERT_TRUE(server.start(DUNMARRA_SOURCE_DIR "/tools/table-server/scenarios/demo-login.scn",
                             {"--port", "0", "--http-root", DUNMARRA_SOURCE_DIR "/tools/table-server/demo/http"}))
        << server.report().toStdString();
    const QString port = server.port();
    auto report = [&] { return server.report().toStdString(); };
    // Until the report holds a line that passed and matches `pattern`.
    auto passed = [&](const QString& pattern) {
        const QRegularExpression line(QStringLiteral("ok   line \\d+: ") + pattern);
        return waitUntil([&] { return line.match(QString::fromUtf8(server.report())).hasMatch(); });
    };
    // Until the scenario holds at `name`, after the lines whose effect the test reads; the
    // test releases it once it has read the screen.
    auto held = [&](const char* name) { return server.waitFor(QByteArray("holds until ") + name + " is released"); };

    QProcess lobby;
    lobby.setProcessEnvironment(env);
    lobby.setProcessChannelMode(QProcess::MergedChannels);
    lobby.start(DUNMARRA_BUILD_DIR "/tools/dev-lobby/dev-lobby",
                {"--client", install + "/dunmarra", "--port", port, "--base", base, "--start"});
    ASSERT_TRUE(lobby.waitForStarted());
    QByteArray log;
    auto readLog = [&] { return log += lobby.readAll(); };
    testsupport::ProcessWatch lobbyWatch(lobby, readLog);

    EXPECT_TRUE(waitUntil([&] { return readLog().contains("<- &H303 seated (0, 0)"); }))
        << log.toStdString();
    // The heartbeat comes 5 s after the verdict.
    EXPECT_TRUE(server.waitFor("ok   line 12: expect cmd=24")) << report();

    // The players' frames are all sent; the heartbeat has stopped.
    ASSERT_TRUE(held("seated")) << report();
    const QString pid =
        QRegularExpression("client started, pid (\\d+)").match(QString::fromUtf8(readLog())).captured(1);
    ASSERT_FALSE(pid.isEmpty()) << log.toStdString();
    testsupport::ProcessWatch clientWatch(QStringLiteral("the client"), pid.toLongLong(), readLog);

    // Reads the screen until `shown` holds (the pump takes one frame a tick), for at most
    // the wait cap; the readings are numbered on from the last.
    std::optional<testsupport::ScreenReading> reading;
    int readingsTaken = 0;
    auto readUntil = [&](const std::function<bool(const testsupport::ScreenReading&)>& shown,
                         testsupport::Pace pace = testsupport::Pace::Spaced) {
        return testsupport::readUntil(
            reading, [&] { return testsupport::inspectProcess(pid.toLongLong(), readings, ++readingsTaken, readLog); },
            shown, pace);
    };
    auto seated = [&](const testsupport::ScreenReading& r) {
        return r.control("MainForm", "Nid(3)")["text"].toString() == QStringLiteral("[元老] 老朱") &&
               r.control("MainForm", "AnNiu(2)")["picture"].toString() == "res:107";
    };
    ASSERT_TRUE(readUntil(seated)) << log.toStdString();
    const struct {
        const char* view;
        const char* name;
        bool badge;
    } players[] = {{"1", "[雀友] 小梅", false}, {"2", "[常客] 阿兰", true}, {"3", "[元老] 老朱", true}};
    for (const auto& p : players) {
        SCOPED_TRACE(p.view);
        EXPECT_EQ(reading->control("MainForm", QStringLiteral("Nid(%1)").arg(p.view))["text"].toString(),
                  QString::fromUtf8(p.name));
        EXPECT_EQ(reading->control("MainForm", QStringLiteral("img_vip(%1)").arg(p.view))["visible"].toBool(),
                  p.badge);
    }
    // The reading's picture of the table window, kept under test-artifacts/.
    auto keepPicture = [&](const QString& name, const QString& window = QStringLiteral("MainForm")) {
        ASSERT_EQ(reading->pictures.count(window), 1u);
        const QString kept = testsupport::artifactDir() + "/" + name;
        QFile::remove(kept);
        EXPECT_TRUE(QFile::copy(reading->pictures.at(window), kept));
    };
    keepPicture("demo-login-players.png");

    // The match configuration came from the server's file server into the install folder,
    // byte for byte.
    QFile served(DUNMARRA_SOURCE_DIR "/tools/table-server/demo/http/cfg/cfg_demo.xml");
    ASSERT_TRUE(served.open(QIODevice::ReadOnly));
    const QByteArray config = served.readAll();
    auto stored = [&] {
        QFile f(install + "/cfg_demo.xml");
        return f.open(QIODevice::ReadOnly) && f.readAll() == config;
    };
    EXPECT_TRUE(waitUntil(stored));
    EXPECT_TRUE(server.report().contains("http GET /cfg/cfg_demo.xml 200")) << report();
    // The lists built the rows: the tournament button names the last listed match, the
    // fold button beside it.
    ASSERT_TRUE(readUntil([](const testsupport::ScreenReading& r) {
        return r.control("MainForm", "ImgShowMatch")["visible"].toBool();
    })) << log.toStdString();
    EXPECT_EQ(reading->control("MainForm", "ImgShowMatch")["text"].toString(), QStringLiteral("   Dunmarra夜场积分赛"));
    EXPECT_TRUE(reading->control("MainForm", "ImgOpenMatchBtn")["visible"].toBool());
    EXPECT_EQ(reading->control("MainForm", "ImgOpenMatchBtn")["picture"].toString(), "res:1564");
    keepPicture("demo-login-tournament.png");
    server.release("seated");

    // The silence passes: no heartbeat after the seat draw.
    EXPECT_TRUE(server.waitFor("ok   line 58: expect-silence")) << report();

    // A match is played out while the table waits: the client asks on its own for the state
    // of the match that starts within the lead time (the scenario's expect), is signed up,
    // and hears the start, the ranking, its final place, the end and the champion. After
    // the champion the system lines show his prize and the next match's sign-up, and the
    // ranking button stays.
    ASSERT_TRUE(server.waitFor("ok   line 74: expect cmd=72")) << report();
    ASSERT_TRUE(held("champion")) << report();
    auto champion = [](const testsupport::ScreenReading& r) {
        return r.control("MainForm", "Sysmsg(0)")["items"].toArray() ==
                   QJsonArray{QStringLiteral("冠军奖励：120个翡翠和5000金币")} &&
               r.control("MainForm", "Sysmsg(1)")["items"].toArray() ==
                   QJsonArray{QStringLiteral("下一场比赛开始接受报名!")};
    };
    ASSERT_TRUE(readUntil(champion)) << log.toStdString();
    EXPECT_TRUE(reading->control("MainForm", "ImgShowSort")["visible"].toBool());
    keepPicture("demo-match.png");
    server.release("champion");
    EXPECT_TRUE(server.waitFor("ok   line 96: expect-silence")) << report();

    // The hand opens. The dice and the wind draw stand only for a while; what stays is read
    // once the hand-start frame is handled.
    ASSERT_TRUE(held("opened")) << report();
    auto opened = [&](const testsupport::ScreenReading& r) {
        return r.control("MainForm", "Zhuang")["visible"].toBool() &&
               r.control("MainForm", "MJ_Image(135)")["visible"].toBool() &&
               !r.control("MainForm", "Sai_Image(0)")["visible"].toBool();
    };
    ASSERT_TRUE(readUntil(opened)) << log.toStdString();
    for (int i = 0; i <= 135; ++i) {
        const auto sprite = reading->control("MainForm", QStringLiteral("MJ_Image(%1)").arg(i));
        ASSERT_TRUE(sprite["visible"].toBool()) << i;
        ASSERT_EQ(sprite["picture"].toString(), QStringLiteral("res:%1").arg(209 + 36 * (i / 34))) << i;
    }
    EXPECT_EQ(reading->control("MainForm", "Zhuang")["text"].toString(), QStringLiteral("北"));
    for (const char* shown : {"Host", "Zhuang", "ZhiNan"})
        EXPECT_TRUE(reading->control("MainForm", shown)["visible"].toBool()) << shown;
    for (const char* hidden : {"Sai_Image(0)", "Sai_Image(1)"})
        EXPECT_FALSE(reading->control("MainForm", hidden)["visible"].toBool()) << hidden;
    keepPicture("demo-login-hand-start.png");
    // The badges explain their multipliers when the pointer rests on them: the dice
    // doubling of the hand start (7) and the room's wealth multiple (10000).
    if (clicks) {
        const struct {
            const char* badge;
            const char* tip;
        } badges[] = {{"imgBeishu", "骰子加倍 ×7"}, {"Imgwealth", "财富加倍 ×10000"}};
        // Since the match, the match and ranking buttons stand over the left edge where the
        // dice badge lies (the solid ranking button takes the pointer); the pointer goes to
        // the first spot of each badge that no shown button covers.
        auto rectOf = [](const QJsonObject& c) {
            return QRectF(c["left"].toDouble(), c["top"].toDouble(), c["width"].toDouble(), c["height"].toDouble());
        };
        auto uncovered = [&](const char* badge) {
            const QRectF area = rectOf(reading->control("MainForm", badge));
            std::vector<QRectF> covers;
            for (const char* button : {"ImgShowMatch", "ImgShowSort"}) {
                const auto c = reading->control("MainForm", button);
                if (c["visible"].toBool()) covers.push_back(rectOf(c).adjusted(-1, -1, 1, 1));
            }
            for (double y = area.top() + 1; y < area.bottom() - 1; ++y)
                for (double x = area.left() + 1; x < area.right() - 1; ++x)
                    if (std::none_of(covers.begin(), covers.end(), [&](const QRectF& r) { return r.contains(x, y); }))
                        return QJsonObject{{"left", x}, {"top", y}, {"width", 0}, {"height", 0}};
            return QJsonObject{};
        };
        for (const auto& b : badges) {
            const QJsonObject spot = uncovered(b.badge);
            if (spot.isEmpty()) continue;  // wholly under the buttons: nothing to hover
            ASSERT_TRUE(pointer.moveTo(*reading, spot)) << b.badge;
            EXPECT_TRUE(readUntil([&](const auto& r) {
                return r.control("MainForm", b.badge)["tooltip"].toString() == QString::fromUtf8(b.tip);
            })) << b.badge << " " << log.toStdString();
        }
    }
    server.release("opened");
    EXPECT_TRUE(server.waitFor("ok   line 109: expect-silence")) << report();

    // The deal. The QX tile 白 (0x17) stands in the own set: face 150, picture 351. The own
    // frame comes first: a 中 (sprite 96) and a peng (97 to 99) before its ten concealed
    // tiles, sprites 100 to 109 in slots 7 to 16, each standing back (face 7) in one row.
    ASSERT_TRUE(held("dealt")) << report();
    auto dealt = [&](const testsupport::ScreenReading& r) {
        const auto qx = r.control("MainForm", "QX_Image");
        return qx["visible"].toBool() && qx["picture"].toString() == "res:351";
    };
    ASSERT_TRUE(readUntil(dealt)) << log.toStdString();
    for (int s = 7; s <= 16; ++s) {
        SCOPED_TRACE(s);
        const auto sprite = reading->control("MainForm", QStringLiteral("MJ_Image(%1)").arg(93 + s));
        EXPECT_TRUE(sprite["visible"].toBool());
        EXPECT_EQ(sprite["picture"].toString(), "res:208");
        EXPECT_DOUBLE_EQ(sprite["top"].toDouble(), 564);
        EXPECT_DOUBLE_EQ(sprite["left"].toDouble(), 19 + 48 * s);
    }
    keepPicture("deal.png");
    server.release("dealt");
    EXPECT_TRUE(server.waitFor("ok   line 125: expect-silence")) << report();

    // The hand plays on. lan (opposite) discards 5 筒 from within the hand: one of lan's
    // pictures lies face up at the table's centre, face 103 of the top view (picture 304),
    // 30 x 36, placed by its standing size 36 x 50: (1024 - 36) / 2, (768 - 50) / 2.
    ASSERT_TRUE(held("discard")) << report();
    auto lyingAt = [](const testsupport::ScreenReading& r, double left, double top) {
        std::vector<int> found;
        for (const auto& t : shownTiles(r))
            if (t.picture == 304 && t.rect == QRectF(left, top, 30, 36)) found.push_back(t.index);
        return found;
    };
    ASSERT_TRUE(readUntil([&](const auto& r) { return lyingAt(r, 494, 359).size() == 1; })) << log.toStdString();
    const int discarded = lyingAt(*reading, 494, 359).front();
    keepPicture("demo-discard.png");
    server.release("discard");
    EXPECT_TRUE(server.waitFor("ok   line 146: expect-silence")) << report();

    // mei's draw moves it into lan's river, after the two face-down tiles of the deal.
    ASSERT_TRUE(held("river")) << report();
    ASSERT_TRUE(readUntil([&](const auto& r) { return lyingAt(r, 635 - 2 * 30, 238) == std::vector<int>{discarded}; }))
        << log.toStdString();
    keepPicture("demo-river.png");
    server.release("river");
    EXPECT_TRUE(server.waitFor("ok   line 150: expect-silence")) << report();

    // The other seats talk: zhu's quick phrase in its bubble beside his seat, the right
    // one, with the client's own phrase 2 of chat.ini; mei's typed line and zhu's phrase
    // in the history, which is loaded but not shown.
    ASSERT_TRUE(held("chat")) << report();
    auto history = [](const testsupport::ScreenReading& r) {
        return QString::fromUtf8(QJsonDocument(r.control("Talk", "Text1")["items"].toArray()).toJson());
    };
    auto chatted = [&](const testsupport::ScreenReading& r) {
        return r.window("frmSpeakBox")["visible"].toBool() &&
               history(r).contains(QStringLiteral("老朱说道: 快一点嘛，等得花都谢了。"));
    };
    ASSERT_TRUE(readUntil(chatted, testsupport::Pace::Close)) << log.toStdString();
    EXPECT_EQ(reading->control("frmSpeakBox", "labPhrase")["text"].toString(),
              QStringLiteral("快一点嘛，等得花都谢了。"));
    const QJsonObject box = reading->window("frmSpeakBox"), table = reading->window("MainForm");
    EXPECT_GT(box["left"].toDouble(), table["left"].toDouble() + table["width"].toDouble() / 2);
    EXPECT_TRUE(history(*reading).contains(QStringLiteral("小梅说道: 大家好，这局我要赢！"))) << history(*reading).toStdString();
    EXPECT_FALSE(reading->window("Talk")["visible"].toBool());
    keepPicture("demo-chat.png");
    keepPicture("demo-chat-bubble.png", "frmSpeakBox");
    server.release("chat");
    EXPECT_TRUE(server.waitFor("ok   line 163: expect-silence")) << report();

    // The hand ends: every hand lies open. The own ten concealed tiles lie face up (the
    // lying faces of the own view, pictures 201 to 236) in their row at Top 564, keeping
    // their standing width beside the narrower meld; lan's ten revealed tiles lie at the
    // reveal size 36 x 39 with the top view's faces (273 to 308).
    ASSERT_TRUE(held("laidopen")) << report();
    auto laidOpen = [](const testsupport::ScreenReading& r) {
        int own = 0, top = 0;
        for (const auto& t : shownTiles(r)) {
            own += t.rect.top() == 564 && t.rect.width() == 48 && t.picture >= 201 && t.picture <= 236;
            top += t.rect.size() == QSizeF(36, 39) && t.picture >= 273 && t.picture <= 308;
        }
        return own == 10 && top == 10;
    };
    ASSERT_TRUE(readUntil(laidOpen)) << log.toStdString();
    // mei's ready hand is still marked 上听.
    const auto ting = reading->control("MainForm", "imgTing(1)");
    EXPECT_TRUE(ting["visible"].toBool());
    EXPECT_EQ(ting["picture"].toString(), "design:MainForm/imgTing");
    keepPicture("demo-laid-open.png");
    server.release("laidopen");
    EXPECT_TRUE(server.waitFor("ok   line 187: expect-silence")) << report();

    // A second hand, dealt four tiles at a time: after the own thirteenth tile and its
    // second face down, the own hand stands sorted in one row at Top 564 from slot 4.
    ASSERT_TRUE(held("sorted")) << report();
    const std::vector<int> sorted = {372, 373, 379, 380, 365, 366, 367, 354, 360, 362, 345, 347, 349};
    auto ownRow = [](const testsupport::ScreenReading& r) {
        std::map<double, int> row;  // left -> picture
        for (const auto& t : shownTiles(r))
            if (t.rect.top() == 564 && t.rect.width() == 48) row[t.rect.left()] = t.picture;
        return row;
    };
    std::map<double, int> expectedRow;
    for (int k = 0; k < 13; ++k) expectedRow[19 + 48 * (4 + k)] = sorted[static_cast<size_t>(k)];
    ASSERT_TRUE(readUntil([&](const auto& r) { return ownRow(r) == expectedRow; })) << log.toStdString();
    keepPicture("demo-second-deal.png");
    server.release("sorted");

    // The second hand's turns pass with nothing sent back.
    EXPECT_TRUE(server.waitFor("ok   line 240: expect-silence")) << report();

    // The third hand is the player's: after lan's discard the own prompt offers 过 (lit,
    // picture 157) beside the five grey buttons, and the own clock shows its 30 s under the
    // wealth badge. Nothing clicks here, so the test ends while the scenario waits for the
    // answer.
    ASSERT_TRUE(server.waitFor("ok   line 276: send cmd=6 seat=4 seq=31")) << report();
    QElapsedTimer sincePrompt;
    sincePrompt.start();
    auto offered = [](const testsupport::ScreenReading& r) {
        return r.control("MainForm", "Operation(5)")["enabled"].toBool();
    };
    ASSERT_TRUE(readUntil(offered)) << log.toStdString();
    EXPECT_EQ(reading->control("MainForm", "Operation(5)")["picture"].toString(), "res:157");
    for (int k = 1; k <= 4; ++k) {
        const auto button = reading->control("MainForm", QStringLiteral("Operation(%1)").arg(k));
        EXPECT_TRUE(button["visible"].toBool()) << k;
        EXPECT_FALSE(button["enabled"].toBool()) << k;
        EXPECT_EQ(button["picture"].toString(), QStringLiteral("res:%1").arg(141 + 3 * k)) << k;
    }
    // The clock starts at 30 and counts a second at a time: by this reading it has run for
    // no longer than the test has waited since the prompt was sent.
    const int promptSeconds = reading->control("MainForm", "Number")["text"].toString().toInt();
    EXPECT_LE(promptSeconds, 30);
    EXPECT_GE(promptSeconds, 30 - 1 - static_cast<int>(sincePrompt.elapsed() / 1000));
    const auto clock = reading->control("MainForm", "Time_Img");
    EXPECT_TRUE(clock["visible"].toBool());
    EXPECT_EQ(QPointF(clock["left"].toDouble(), clock["top"].toDouble()), QPointF(2, 510));
    keepPicture("demo-own-prompt.png");

    if (clicks) {
        // 过 to the own prompt of sequence `seq`.
        auto pass = [&](int seq) {
            ASSERT_TRUE(passed(QStringLiteral("send cmd=6 seat=4 seq=%1 ").arg(seq))) << report();
            ASSERT_TRUE(readUntil(offered)) << log.toStdString();
            ASSERT_TRUE(pointer.clickAt(*reading, reading->control("MainForm", "Operation(5)")));
            ASSERT_TRUE(passed(QStringLiteral("expect cmd=7 seat=4 seq=%1 ").arg(seq))) << report();
        };
        // The leftmost standing tile discarded when the prompt of sequence `seq` asks.
        auto discard = [&](int seq) {
            ASSERT_TRUE(passed(QStringLiteral("send cmd=6 seat=4 seq=%1 ").arg(seq))) << report();
            ASSERT_TRUE(readUntil([](const auto& r) { return r.control("MainForm", "Time_Img")["visible"].toBool(); }))
                << log.toStdString();
            QJsonObject leftmost;
            for (int i = 0; i <= 135; ++i) {
                const auto c = reading->control("MainForm", QStringLiteral("MJ_Image(%1)").arg(i));
                if (!c["visible"].toBool() || c["top"].toDouble() != 564 || c["height"].toDouble() != 78) continue;
                if (leftmost.isEmpty() || c["left"].toDouble() < leftmost["left"].toDouble()) leftmost = c;
            }
            ASSERT_FALSE(leftmost.isEmpty());
            ASSERT_TRUE(pointer.clickAt(*reading, leftmost));
            ASSERT_TRUE(passed(QStringLiteral("expect cmd=2 seat=4 seq=%1 ").arg(seq))) << report();
        };
        for (int seq : {31, 33}) pass(seq);
        discard(34);
        for (int seq : {36, 38, 40}) pass(seq);
        discard(41);

        // The fourth hand: lan's peng at the top, mei's chi at the left, zhu's chi at the
        // right, each in its seat's first meld slots, with the last claim's word (吃 of
        // the right seat) beside zhu.
        pass(53);
        ASSERT_TRUE(held("melds")) << report();
        const std::map<std::pair<double, double>, int> melds = {
            {{740, 122}, 305}, {{706, 122}, 305}, {{672, 122}, 305},  // 6筒 lying at the top
            {{148, 246}, 256}, {{143, 264}, 257}, {{138, 282}, 258},  // 2 3 4万 at the left
            {{917, 506}, 333}, {{912, 488}, 334}, {{907, 470}, 335},  // 7 8 9万 at the right
        };
        auto meldsShown = [&](const testsupport::ScreenReading& r) {
            std::map<std::pair<double, double>, int> shown;
            for (const auto& t : shownTiles(r))
                if (melds.count({t.rect.left(), t.rect.top()})) shown[{t.rect.left(), t.rect.top()}] = t.picture;
            return shown == melds;
        };
        ASSERT_TRUE(readUntil(meldsShown, testsupport::Pace::Close)) << log.toStdString();
        // The claim's word is the chi's. It shows for two seconds of the client's own clock,
        // which a slow machine may spend before the reading: the picture stays after it.
        const auto words = reading->control("MainForm", "Words");
        EXPECT_EQ(words["picture"].toString(), "res:1841");
        keepPicture("demo-claims.png");
        server.release("melds");
        // The end of the fourth hand: nothing answers the broadcasts and the reveals.
        EXPECT_TRUE(server.waitFor("ok   line 425: expect-silence")) << report();

        // The fifth hand's kongs once zhu has won: zhu's gang of 5万 at the right with the
        // discard on its middle tile, mei's concealed kong of 南 as three backs at the left
        // with its fourth tile face up, lan's kai gang of 8条 lying on his peng at the top.
        ASSERT_TRUE(held("kongs")) << report();
        const std::map<std::pair<double, double>, int> kongs = {
            {{917, 506}, 331}, {{912, 488}, 331}, {{907, 470}, 331}, {{912, 470}, 331},
            {{148, 246}, 245}, {{143, 264}, 245}, {{138, 282}, 245}, {{143, 246}, 238},
            {{740, 122}, 289}, {{706, 122}, 289}, {{672, 122}, 289}, {{706, 104}, 289},
        };
        auto kongsShown = [&](const testsupport::ScreenReading& r) {
            std::map<std::pair<double, double>, int> shown;
            for (const auto& t : shownTiles(r))
                if (kongs.count({t.rect.left(), t.rect.top()})) shown[{t.rect.left(), t.rect.top()}] = t.picture;
            // The win handled as well (the client may be a few frames behind the server).
            return shown == kongs && r.control("Score", "ID(3)")["foreColor"].toDouble() == 0xFF0000;
        };
        ASSERT_TRUE(readUntil(kongsShown, testsupport::Pace::Close)) << log.toStdString();
        // zhu's 胡 beside him; his column of the hidden score window marked blue.
        EXPECT_EQ(reading->control("MainForm", "Words")["picture"].toString(), "res:1846");
        EXPECT_FALSE(reading->window("Score")["visible"].toBool());
        EXPECT_EQ(reading->control("Score", "ID(0)")["foreColor"].toDouble(), 0xFF);
        keepPicture("demo-kongs.png");
        server.release("kongs");
        EXPECT_TRUE(server.waitFor("ok   line 533: expect-silence")) << report();

        // The sixth hand plays without input: its prompts answered when their clocks run
        // out, the jing panel filled by the reveal, and the own jing score's row of 3万
        // 3万 东 with the 霸王 mark.
        ASSERT_TRUE(passed(QStringLiteral("send cmd=8 seat=4 "))) << report();
        ASSERT_TRUE(readUntil([](const auto& r) { return r.control("MainForm", "img_bawang(0)")["visible"].toBool(); },
                              testsupport::Pace::Close))
            << log.toStdString();
        EXPECT_EQ(reading->control("MainForm", "ZJ_image")["picture"].toString(), "res:365");
        const char* const row[3] = {"res:221", "res:221", "res:201"};
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(reading->control("MainForm", QStringLiteral("img0_jing(%1)").arg(k))["picture"].toString(),
                      row[k - 1])
                << k;
        keepPicture("demo-jing.png");
        EXPECT_TRUE(server.waitFor("ok   line 617: expect-silence")) << report();

        // The hand's result: the score window shows with lan's total under his column once
        // the jade reward (five seconds) and the own prize's roll that the prize broadcast
        // started are over, and the countdown's automatic continue.
        ASSERT_TRUE(passed(QStringLiteral("send cmd=17 seat=8 "))) << report();
        ASSERT_TRUE(readUntil([](const auto& r) { return r.window("Score")["visible"].toBool(); })) << log.toStdString();
        const auto totals = reading->control("Score", "State(6)")["items"].toArray();
        ASSERT_EQ(totals.size(), 1);
        EXPECT_EQ(totals[0].toString(), "最终分：300金币");
        EXPECT_EQ(reading->control("MainForm", "Level(2)")["text"].toString(), "高手");
        keepPicture("demo-result.png", "Score");
        ASSERT_TRUE(held("shuffle")) << report();

        // Between hands. After the automatic continue the seat-change plate shows with its
        // first caption; its advertisement panel waits below it, hidden, as the entry named
        // no advertisement address.
        const auto shown = [](const QJsonObject& c) { return c["visible"].toBool(); };
        ASSERT_TRUE(readUntil([&](const auto& r) { return shown(r.control("MainForm", "ImgShuffle")); }))
            << log.toStdString();
        const auto label = reading->control("MainForm", "LblShuffle"),
                   plate = reading->control("MainForm", "ImgShuffle"),
                   panel = reading->control("MainForm", "WebBrowser2");
        EXPECT_TRUE(shown(label));
        // Its caption cycles from two to five dots every 300 ms.
        const QStringList captions = {QStringLiteral("正在随机换座中.."), QStringLiteral("正在随机换座中..."),
                                      QStringLiteral("正在随机换座中...."), QStringLiteral("正在随机换座中.....")};
        const QString first = label["text"].toString();
        EXPECT_TRUE(captions.contains(first)) << first.toStdString();
        EXPECT_TRUE(readUntil([&](const auto& r) {
            const QString now = r.control("MainForm", "LblShuffle")["text"].toString();
            return captions.contains(now) && now != first;
        })) << log.toStdString();
        EXPECT_FALSE(shown(panel));
        EXPECT_GT(panel["top"].toDouble(), plate["top"].toDouble());
        for (const char* v : {"OK(1)", "OK(2)", "OK(3)"}) EXPECT_TRUE(shown(reading->control("MainForm", v))) << v;
        keepPicture("demo-seat-change.png");
        server.release("shuffle");

        // The server drops the connection after the seat change; the client comes back with
        // the reconnect frame carrying the seat change's id, and the server takes it back.
        ASSERT_TRUE(passed(QStringLiteral("expect cmd=28 seat=0 seq=0 v=0,0,0,256 b268=78563412 ")))
            << report();
        ASSERT_TRUE(held("reconnected")) << report();
        auto lines = [](const testsupport::ScreenReading& r, int k) {
            return r.control("MainForm", QStringLiteral("Sysmsg(%1)").arg(k))["items"].toArray();
        };
        ASSERT_TRUE(readUntil([&](const auto& r) {
            return lines(r, 0) == QJsonArray{QStringLiteral("正在重连服务器，请等待...！")};
        })) << log.toStdString();
        EXPECT_TRUE(lines(*reading, 1).isEmpty());
        keepPicture("demo-reconnected.png");
        server.release("reconnected");

        // zhu leaves: his seat empties with its line, and the countdown between hands starts
        // again at 10 s. No hold keeps this: the countdown runs on the client's own clock and
        // its end would send the continue that the notice is to forestall, so the screen is
        // read within the scenario's 8 s before the notice.
        ASSERT_TRUE(passed(QStringLiteral("send cmd=21 "))) << report();
        QElapsedTimer sinceDeparture;
        sinceDeparture.start();
        const QRegularExpression left(QStringLiteral("^老朱退出了游戏 \\d{1,2}:\\d{1,2}:\\d{1,2}$"));
        ASSERT_TRUE(readUntil(
            [&](const auto& r) { return lines(r, 0).size() == 1 && left.match(lines(r, 0)[0].toString()).hasMatch(); },
            testsupport::Pace::Close))
            << log.toStdString();
        EXPECT_TRUE(reading->control("MainForm", "Nid(3)")["text"].toString().isEmpty());
        EXPECT_TRUE(shown(reading->control("MainForm", "Time_Img")));
        // By this reading it has run for no longer than the test has waited since the
        // departure was sent.
        const int seconds = reading->control("MainForm", "Number")["text"].toString().toInt();
        EXPECT_LE(seconds, 10);
        EXPECT_GE(seconds, 10 - 1 - static_cast<int>(sinceDeparture.elapsed() / 1000));
        keepPicture("demo-departure.png");

        // The closing notice: the client leaves the table with the leave frame and shows the
        // notice in front of everything.
        ASSERT_TRUE(held("notice")) << report();
        ASSERT_TRUE(readUntil([](const auto& r) { return r.window("frmOtherExit")["visible"].toBool(); }))
            << log.toStdString();
        EXPECT_TRUE(reading->window("frmOtherExit")["topmost"].toBool());
        EXPECT_EQ(reading->control("frmOtherExit", "Label1")["text"].toString(),
                  QStringLiteral("本桌即将关闭，感谢各位光临！"));
        keepPicture("demo-notice.png", "frmOtherExit");
        server.release("notice");
        EXPECT_TRUE(server.waitFor("ok   line 687: expect-silence")) << report();
    }

    // Two minimise requests: the start-up's and the third player's; a hand start for every
    // hand played.
    readLog();
    EXPECT_EQ(log.count("<- WM_SYSCOMMAND minimise"), 2) << log.toStdString();
    EXPECT_EQ(log.count("&H467 hand start"), clicks ? 6 : 3) << log.toStdString();
    EXPECT_FALSE(server.report().contains("FAIL")) << report();
    EXPECT_FALSE(log.contains("client ended")) << log.toStdString();
    e2e::stopProcess(lobby);
    server.stop();
}
