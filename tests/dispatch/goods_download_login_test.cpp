// The goods picture download across leaving the table and the next accepted login.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "dispatch_rig.h"
#include "support/http_server.h"

using dispatch_rig::DispatchTest;
using testsupport::HttpServer;
using testsupport::loginVerdict;
using testsupport::waitUntil;

TEST_F(DispatchTest, PicturesPendingWhenLeavingAreFetchedAfterTheNextLogin) {
    QTemporaryDir lobbyBase;
    HttpServer server;
    auto& goods = client->goods();
    // Goods pictures are kept under the temporary lobby base; the pictures' address points at the
    // local HTTP server.
    ASSERT_TRUE(goods.InitGoodsPath(lobbyBase.path(), 1));
    goods.ResUrl = server.url("/pics/");
    // A picture the qgif reader takes: 1 x 1, one colour.
    const QByteArray gif = QByteArray::fromHex(
        "47494638396101000100800000000000ffffff2c00000000010001000002024401003b");
    for (const char* name : {"a", "b"}) {
        server.serve(QStringLiteral("/pics/%1.gif").arg(name), {200, "image/gif", gif});
        goods.DownQueue.push_back({0, {}, QString::fromLatin1(name), QStringLiteral(".gif"), false});
        // DownCount is raised with each queued picture.
        ++goods.DownCount;
    }
    auto& w = client->loadFrmGoods();
    ASSERT_TRUE(w.Timer1.enabled());
    const auto tick = [&] {
        if (w.Timer1.enabled()) w.Timer1.onTick();
    };

    client->tableState().ExitFlag = true;
    // One tick while leaving the table stops the timer before any request is made.
    tick();
    EXPECT_FALSE(w.Timer1.enabled());
    EXPECT_FALSE(w.Inetdownpic.StillExecuting());
    EXPECT_TRUE(server.requests().isEmpty());

    // An accepted login clears the exit flag and starts the timer again.
    feed(loginVerdict(1, 0x3F, 9));
    ASSERT_FALSE(client->tableState().ExitFlag);
    EXPECT_TRUE(w.Timer1.enabled());
    // At most 20 ticks; each waits for its download to finish before the next.
    for (int n = 0; n < 20 && w.Timer1.enabled(); ++n) {
        tick();
        ASSERT_TRUE(waitUntil([&] { return !w.Inetdownpic.StillExecuting(); }));
    }
    EXPECT_EQ(server.requests(), (QStringList{"/pics/a.gif", "/pics/b.gif"}));
    EXPECT_EQ(QDir(goods.ResDir).entryList(QDir::Files, QDir::Name), (QStringList{"a.gif", "b.gif"}));

    // A refused login does not start it again.
    goods.DownQueue.push_back({0, {}, QStringLiteral("c"), QStringLiteral(".gif"), false});
    ++goods.DownCount;
    // After the refused login the timer stays off, with picture c still queued.
    feed(loginVerdict(2));
    EXPECT_FALSE(w.Timer1.enabled());
}
