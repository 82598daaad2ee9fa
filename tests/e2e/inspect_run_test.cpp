// The real client read back through DUNMARRA_INSPECT: after an accepted login on a
// 1280 x 1024 screen, SIGUSR1 gives numbered readings of its windows, controls and timers
// and a picture of the table window; without the switch the signal ends the process.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QRectF>

#include "connection/lobby_link.h"
#include "e2e/installed_client.h"
#include "support/frames.h"
#include "support/inspect.h"
#include "support/screen_config.h"

using testsupport::FakeLobby;
using testsupport::waitUntil;

namespace {

class InspectRun : public e2e::InstalledClient {
  protected:
    QString line() const {
        return join({"alice", "T1ck3t", "127.0.0.1", QString::number(server->port()), "Room", "0",
                     "10.9.9.9", "1080", "pu", "pw", "0", "", "", "0", "0", "1", base});
    }

    // Starts the client and has the server accept its login; true once the lobby heard
    // that the player is seated.
    bool startAndLogIn() {
        start(line());
        if (!waitUntil([&] { return server->frames().size() >= 1; })) return false;
        server->send(testsupport::loginVerdictText(1, 15, 3, {}, 0x1234));
        return waitUntil([&] { return lobby->count(connection::LmSeated, FakeLobby::kPost) == 1; });
    }

    std::optional<testsupport::ScreenReading> inspect(int n) {
        return testsupport::inspectProcess(proc.processId(), folder, n, [&] { return output(); });
    }

    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Below a folder that does not exist yet: the client makes both.
    QString folder = root.path() + "/readings/now";
};

}  // namespace

TEST_F(InspectRun, AnAcceptedLoginReadsBackFromTheRealBinary) {
    QFile ini(install + "/dunmarra.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[operator]\nweb=http://www.dunmarra.test\n");
    ini.close();
    env.insert("DUNMARRA_INSPECT", folder);
    env.insert("QT_QPA_PLATFORM", testsupport::offscreenWithScreen({1280, 1024}));
    ASSERT_TRUE(startAndLogIn()) << output().toStdString();

    const auto first = inspect(1);
    ASSERT_TRUE(first) << output().toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const QJsonObject form = first->window("MainForm");
    EXPECT_EQ(form["caption"].toString(), "Dunmarra");
    EXPECT_TRUE(form["visible"].toBool());
    EXPECT_EQ(form["state"].toString(), "normal");
    EXPECT_EQ(form["width"].toInt(), 1040);
    EXPECT_EQ(form["height"].toInt(), 796);

    // The table picture sits on the window, so in twips: (8, 20) and 1024 x 768 pixels.
    const QJsonObject pic1 = first->control("MainForm", "Pic1");
    EXPECT_EQ(pic1["kind"].toString(), "PictureBox");
    EXPECT_EQ(pic1["container"].toString(), "MainForm");
    EXPECT_EQ(pic1["left"].toDouble(), 120);
    EXPECT_EQ(pic1["top"].toDouble(), 300);
    EXPECT_EQ(pic1["width"].toDouble(), 15360);
    EXPECT_EQ(pic1["height"].toDouble(), 11520);

    // The login verdict's two system message lines, in the table's pixels.
    const QJsonObject sys0 = first->control("MainForm", "Sysmsg(0)");
    EXPECT_EQ(sys0["kind"].toString(), "ListBox");
    EXPECT_EQ(sys0["container"].toString(), "Pic1");
    EXPECT_EQ(sys0["left"].toDouble(), 312);
    EXPECT_EQ(sys0["top"].toDouble(), 696);
    EXPECT_EQ(sys0["items"].toArray(), QJsonArray{"连接服务器成功！"});
    EXPECT_EQ(sys0["font"].toObject()["name"].toString(), "宋体");
    EXPECT_EQ(sys0["font"].toObject()["size"].toDouble(), 9);
    EXPECT_EQ(first->control("MainForm", "Sysmsg(1)")["items"].toArray(),
              QJsonArray{"欢迎进入Dunmarra http://www.dunmarra.test"});

    // The match panels and their buttons stay hidden after the verdict.
    for (const char* panel : {"Pic_buy", "Pic_chipinfo", "Pic_prizesort", "Pic_matchDetail", "Pic_sortDetail",
                              "ImgShowMatch", "ImgShowSort"}) {
        const QJsonObject p = first->control("MainForm", panel);
        ASSERT_FALSE(p.isEmpty()) << panel;
        EXPECT_FALSE(p["visible"].toBool()) << panel;
    }

    // The prize strip at the table's bottom and the prize-list button are shown.
    const QJsonObject strip = first->control("MainForm", "Pic_prize");
    EXPECT_TRUE(strip["visible"].toBool());
    EXPECT_EQ(QRectF(strip["left"].toDouble(), strip["top"].toDouble(), strip["width"].toDouble(),
                     strip["height"].toDouble()),
              QRectF(104, 654, 526, 33));
    const QJsonObject prizeList = first->control("MainForm", "bt_prizesort");
    EXPECT_TRUE(prizeList["visible"].toBool());
    EXPECT_EQ(prizeList["picture"].toString(), "res:587");

    // Control arrays: each loaded member by its index, none beyond.
    for (const char* loaded : {"ImgClose(3)", "AnNiu(0)", "AnNiu(8)", "Tou(3)"})
        EXPECT_FALSE(first->control("MainForm", loaded).isEmpty()) << loaded;
    for (const char* absent : {"ImgClose(4)", "AnNiu(9)", "Tou(4)"})
        EXPECT_TRUE(first->control("MainForm", absent).isEmpty()) << absent;
    EXPECT_EQ(first->control("MainForm", "ImgClose(1)")["picture"].toString(),
              "design:MainForm/ImgClose1");
    EXPECT_TRUE(first->control("MainForm", "AnNiu(0)")["picture"].toString().startsWith("res:"));

    const QJsonObject bong = first->timer("MainForm", "TimerBong");
    EXPECT_EQ(bong["interval"].toInt(), 50);
    EXPECT_TRUE(bong["enabled"].toBool());
    EXPECT_GT(first->json["tick"].toDouble(), 0);

    ASSERT_EQ(first->pictures.count("MainForm"), 1u);
    EXPECT_EQ(QImage(first->pictures.at("MainForm")).size(), QSize(1040, 796));

    // A second request writes new files and leaves those of the first as they were.
    const QByteArray json1 = contents(first->jsonPath);
    const QByteArray png1 = contents(first->pictures.at("MainForm"));
    const auto second = inspect(2);
    ASSERT_TRUE(second) << output().toStdString();
    EXPECT_NE(second->jsonPath, first->jsonPath);
    ASSERT_EQ(second->pictures.count("MainForm"), 1u);
    EXPECT_EQ(contents(first->jsonPath), json1);
    EXPECT_EQ(contents(first->pictures.at("MainForm")), png1);
    EXPECT_EQ(proc.state(), QProcess::Running);
}

TEST_F(InspectRun, WithoutTheSwitchTheSignalEndsTheClientAndNothingIsWritten) {
    env.remove("DUNMARRA_INSPECT");
    start(line());
    ASSERT_TRUE(waitUntil([&] { return server->frames().size() >= 1; }));
    ASSERT_EQ(::kill(static_cast<pid_t>(proc.processId()), SIGUSR1), 0);
    ASSERT_TRUE(finished());
    EXPECT_EQ(proc.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(output().contains("inspect"));
    QDirIterator it(root.path(), {"inspect-*"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
}
