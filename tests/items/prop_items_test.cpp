// The plug-in's queued items as the pump fetches them: their order, notices, labels,
// portrait clicks and tips, and a shut-down in the middle of a fetch.

#include "items/prop_rig.h"
#include "table_window/chat_windows.h"
#include "table_window/side_windows.h"

namespace {

using prop_rig::PropStartTest;
using testsupport::RecordingPropPlugin;

// Pump ticks fetch the plug-in's queued items: each tick calls CheckSendBuff and then GetSendBuff
// once per queued item, and the item's kind picks its handling. Kind 0 is a notice, 1 a label, 2 a
// wire frame, 3 a portrait click, 4 a key and 5 a tip. SetUp loads the plug-in and clears the
// calls it made, so each test sees only the fetch's calls.
class PropItemsTest : public PropStartTest {
  protected:
    void SetUp() override {
        PropStartTest::SetUp();
        control().LoadPropDll();
        plugin = last;
        plugin->calls.clear();
    }
    static platform::PropItem item(int16_t kind, const QString& text) {
        platform::PropItem i;
        i.kind = kind;
        i.text = text;
        return i;
    }
    void tick() { client->pumpSteps().pumpPropStep(); }
    RecordingPropPlugin* plugin = nullptr;
};

TEST_F(PropItemsTest, EveryQueuedItemIsFetchedInOneTickInOrder) {
    for (const char* t : {"一", "二", "三"}) plugin->items.push_back(item(0, QString::fromUtf8(t)));
    tick();
    EXPECT_EQ(plugin->names(), (std::vector<QString>{"CheckSendBuff", "GetSendBuff", "GetSendBuff", "GetSendBuff"}));
    // Of three notices only the last two stay on the ticker: "二" on the upper line, "三" on the
    // lower.
    EXPECT_EQ(form().Sysmsg(0).List(0), QStringLiteral("二"));
    EXPECT_EQ(form().Sysmsg(1).List(0), QStringLiteral("三"));
}

TEST_F(PropItemsTest, AnItemThatShutsThePluginDownEndsTheFetch) {
    for (int k = 0; k < 3; ++k) plugin->items.push_back(item(0, QStringLiteral("x")));
    plugin->onCall = [this](const QString& name) {
        // The shut-down at the first GetSendBuff ends the fetch: InitExit follows, and the two
        // items left are not fetched.
        if (name == QStringLiteral("GetSendBuff")) control().ExitPropDll(0);
    };
    tick();
    EXPECT_EQ(plugin->names(), (std::vector<QString>{"CheckSendBuff", "GetSendBuff", "InitExit"}));
}

TEST_F(PropItemsTest, ANoticeGoesWholeToTheHistoryAndCutToTheTicker) {
    form().setSysmsgLine(QStringLiteral("first"));
    form().addSysmsgLine(QStringLiteral("second"));
    const QString notice = QString(50, QChar(0x5B9D));  // 宝 x 50
    plugin->items.push_back(item(0, notice));
    tick();
    EXPECT_EQ(form().Sysmsg(0).List(0), QStringLiteral("second"));
    // The ticker keeps only the notice's first 45 characters, while the history keeps all 50.
    EXPECT_EQ(form().Sysmsg(1).List(0), notice.left(45));
    auto& history = client->tableWindow().talk().Text1;
    QString joined;
    // mid(1) drops each history line's leading character, and the lines are joined because the
    // notice may span several of them.
    for (int i = 0; i < history.ListCount(); ++i) joined += history.List(i).mid(1);
    EXPECT_TRUE(joined.endsWith(notice));
}

TEST_F(PropItemsTest, ALabelShowsStyledAndHidesAfterItsTicks) {
    platform::PropItem label = item(1, QStringLiteral("道具"));
    // Width, height, left and top give the rect (300, 500, 200, 40).
    label.longs = {200, 40, 300, 500};
    // Traced against the checks below: 100 ms interval, 30 ticks shown, font size 12, colour 255,
    // alignment 2 (centre).
    label.style = {100, 30, 12, 255, 2};
    plugin->items.push_back(label);
    tick();
    auto& lb = form().LbProp;
    EXPECT_TRUE(lb.visible());
    EXPECT_EQ(lb.rect(), QRectF(300, 500, 200, 40));
    EXPECT_EQ(lb.foreColor(), 255u);
    EXPECT_EQ(lb.alignment(), platform::ui::Label::Center);
    EXPECT_EQ(lb.fontSize(), 12);
    EXPECT_EQ(lb.caption(), QStringLiteral("道具"));
    EXPECT_EQ(form().TimerProp.interval(), 100u);
    // The label stays for 29 ticks and hides on the 30th, leaving an empty caption.
    for (int k = 0; k < 29; ++k) form().TimerProp.onTick();
    EXPECT_TRUE(lb.visible());
    form().TimerProp.onTick();
    EXPECT_FALSE(lb.visible());
    EXPECT_TRUE(lb.caption().isEmpty());

    // A label without its whole geometry or style is dropped.
    for (auto [longs, style] : {std::pair<std::vector<int32_t>, std::vector<int32_t>>{{1, 2, 3}, {1, 1, 9, 0, 0}},
                                {{1, 2, 3, 4}, {1, 1, 9, 0}}}) {
        platform::PropItem bad = item(1, QStringLiteral("x"));
        bad.longs = longs;
        bad.style = style;
        plugin->items.push_back(bad);
        tick();
        EXPECT_FALSE(lb.visible());
    }
}

TEST_F(PropItemsTest, PortraitClicksAndTipsTakeOnlyTheirViews) {
    auto& s = client->shared();
    for (int v = 1; v <= 3; ++v) s.Detail[static_cast<size_t>(v)].username = QStringLiteral("p%1").arg(v);
    struct Case {
        int16_t kind;
        const char* text;
        QString chat;
    } cases[] = {
        {3, "2", QStringLiteral("你对p2说 ：")},
        {3, "2.5", QStringLiteral("你对p2说 ：")},  // halves to even
        {3, "0", QString()},
        {3, "4", QString()},
        {3, "", QString()},
    };
    // The text names a view: view 2 opens a chat to p2, while 0 (the own seat), 4 (out of range)
    // and an empty text leave the chat empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form().Chat.setText({});
        plugin->items.push_back(item(c.kind, QString::fromUtf8(c.text)));
        tick();
        EXPECT_EQ(form().Chat.text(), c.chat);
    }
}

TEST_F(PropItemsTest, FramesKeysAndTipsPassOnlyInTheirForm) {
    client->shared().proto.EchoBytes = {0x12, 0x34};
    platform::PropItem frame = item(2, {});
    // The 272-byte frame is sent with its first 260 bytes and bytes 260 and 261 taken from
    // EchoBytes. The 271-byte frame is dropped, so only one frame is queued.
    for (int n = 0; n < 272; ++n) frame.frame.push_back(static_cast<uint8_t>(n * 7));
    platform::PropItem shortFrame = item(2, {});
    shortFrame.frame.assign(271, 0xAB);
    plugin->items = {frame, shortFrame};
    tick();
    state::WireFrame sent{};
    ASSERT_TRUE(client->connection().TakeSendFrame(sent));
    for (size_t n = 0; n < 260; ++n) ASSERT_EQ(sent[n], frame.frame[n]) << n;
    EXPECT_EQ(sent[260], 0x12);
    EXPECT_EQ(sent[261], 0x34);
    EXPECT_FALSE(client->connection().TakeSendFrame(sent));

    // Alt, then C, opens the chat history: keys out of 1-254 in between must not count.
    auto& window = client->tableWindow();
    // 18 is Alt and 67 is C. The 300 and -1 in between are ignored, so Alt and C still pair up.
    for (const char* key : {"18", "300", "-1", "67"}) plugin->items.push_back(item(4, QString::fromUtf8(key)));
    tick();
    EXPECT_TRUE(window.talk().isVisible());

    client->shared().Detail[0].username = QStringLiteral("alice");
    // Tip "0" opens the information window for view 0 and shows its user name.
    plugin->items.push_back(item(5, QStringLiteral("0")));
    tick();
    ASSERT_NE(window.informationIfLoaded(), nullptr);
    EXPECT_TRUE(window.information().isVisible());
    EXPECT_EQ(window.information().Inf(0).caption(), QStringLiteral("alice"));
}

}  // namespace
