// The VIP window: the badges' clicks, the signed recharge link (its signature, encoding and
// joining), missing settings, and that the ticket, the key and the link never leave the
// client but through the opener.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

#include "items/recharge_link.h"
#include "support/client_fixture.h"
#include "support/grab.h"
#include "support/operator_settings.h"

using testsupport::ClientFixture;
using testsupport::writeOperatorSettings;

namespace {

// Operator settings lines: the web base of the recharge link and the key its signature is made
// with.
const QStringList kSettings{QStringLiteral("web=https://op.test"), QStringLiteral("sign_key=Kx7pQ2zR")};
// The exact link expected for user bob and ticket tk under kSettings. Two tests compare against
// it.
const QString kBobLink =
    QStringLiteral("https://op.test/chongzhi/member.php?l=bob&z=tk&m=6de03bcfe88434cace51771825b5ab9e");

// Collects the rows of both system-message lists, 0 and 1, so a test can check that nothing new
// was written to either.
QStringList sysmsgLines(app::Client& c) {
    QStringList lines;
    for (int i = 0; i <= 1; ++i)
        for (int r = 0; r < c.mainForm().Sysmsg(i).ListCount(); ++r) lines << c.mainForm().Sysmsg(i).List(r);
    return lines;
}

}  // namespace

// VIP levels 0 and 7 have no card, so clicking their badges never loads the window.
TEST_F(ClientFixture, VipBadgeShowsTheCardOfItsLevelOnly) {
    startLaidOut();
    auto& f = client->mainForm();
    f.show();
    auto& detail = client->shared().Detail;
    detail[2].vip = 0;
    detail[3].vip = 7;
    f.img_vip[2].onClick();
    f.img_vip[3].onClick();
    EXPECT_EQ(client->frmVip(), nullptr) << "no level card: the window is not even loaded";

    // Level 3 loads the window, owned by the main form and out of the taskbar. It shows card 427
    // at 313 × 293, centred on the form within 2 pixels of Manhattan distance. The test also saves
    // an image of it for inspection.
    detail[1].vip = 3;
    f.img_vip[1].onClick();
    auto* w = client->frmVip();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->owner(), &f);
    EXPECT_EQ(w->pictureSource(), platform::ui::resourceSource(427));
    EXPECT_EQ(w->size(), QSize(313, 293));
    EXPECT_FALSE(w->showInTaskbar());
    EXPECT_LE((w->frameGeometry().center() - f.frameGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(w->ImgOpenvip.pictureSource(), platform::ui::resourceSource(423));
    EXPECT_EQ(w->ImgClose.pictureSource(), platform::ui::resourceSource(1551));
    EXPECT_EQ(QPointF(w->ImgOpenvip.left(), w->ImgOpenvip.top()), QPointF(45, 250));
    EXPECT_EQ(QPointF(w->ImgClose.left(), w->ImgClose.top()), QPointF(280, 12));
    testsupport::grabToPng(*w, QStringLiteral("vip-card"));

    // Called directly, initFrm shows card 424 for levels 0, 7 and −1 and card 430 for level 6. The
    // window is only repainted here, not reopened.
    for (auto [level, card] : {std::pair{0, 424}, {7, 424}, {-1, 424}, {6, 430}}) {
        int16_t v = int16_t(level);
        client->vipWindow().initFrm(v);
        EXPECT_EQ(w->pictureSource(), platform::ui::resourceSource(card)) << level;
    }

    // A later showing keeps the place the player left it at.
    w->ImgClose.onClick();
    EXPECT_FALSE(w->isVisible());
    w->move(12, 34);
    f.img_vip[1].onClick();
    EXPECT_EQ(w->pos(), QPoint(12, 34));
    EXPECT_EQ(w->pictureSource(), platform::ui::resourceSource(427));
}

// The first click builds and keeps RechargeLink. A later change of the ticket does not change it,
// so both clicks open the same link.
TEST_F(ClientFixture, OpenVipOpensTheSignedLinkBuiltOncePerRun) {
    writeOperatorSettings(appDir.path(), kSettings);
    auto& launch = client->shared().launch;
    launch.UserName = QStringLiteral("bob");
    launch.Ticket = QStringLiteral("tk");
    auto& w = client->loadFrmVip();
    w.ImgOpenvip.onClick();
    launch.Ticket = QStringLiteral("changed");
    w.ImgOpenvip.onClick();
    EXPECT_EQ(fakes.urlOpener->opened, QStringList({kBobLink, kBobLink}));
    EXPECT_EQ(client->vipWindow().RechargeLink, kBobLink);
}

// Reserved characters in the name and ticket are percent-encoded. An empty name gives an empty l.
// A Chinese name is sent as percent-encoded GBK bytes. A base with a path or a port is kept, and
// only the prefix is checked for those cases.
TEST_F(ClientFixture, RechargeLinkEncodesTheValuesAndSignsTheRawTexts) {
    const struct {
        QStringList settings;
        QString name, ticket;
        QString link;  // whole, or its start when `prefixOnly`
        bool prefixOnly = false;
    } cases[] = {
        {kSettings, "a&b", "t+1/=",
         "https://op.test/chongzhi/member.php?l=a%26b&z=t%2B1%2F%3D&m=8f6c4750b292e6a41aa0d512bc2f8973"},
        {kSettings, "", "tk", "https://op.test/chongzhi/member.php?l=&z=tk&m=25456ddfae5d9a34fbc9af67d93f008d"},
        // GBK bytes, the bytes the signature covers.
        {kSettings, "张三", "tk",
         "https://op.test/chongzhi/member.php?l=%D5%C5%C8%FD&z=tk&m=2bce6a886e51ec81f78c0975fda513de"},
        {{"web=https://op.test/base/", "sign_key=Kx7pQ2zR"}, "bob", "tk",
         "https://op.test/base/chongzhi/member.php?", true},
        {{"web=http://op.test:8080", "sign_key=Kx7pQ2zR"}, "bob", "tk", "http://op.test:8080/chongzhi/member.php?",
         true},
    };
    // Each case rewrites the settings file before building, so every link is built from its own
    // settings.
    for (const auto& c : cases) {
        writeOperatorSettings(appDir.path(), c.settings);
        const QString link = items::BuildRechargeLink(appDir.path(), c.name, c.ticket);
        if (c.prefixOnly) {
            EXPECT_TRUE(link.startsWith(c.link)) << link.toStdString();
        } else {
            EXPECT_EQ(link, c.link) << c.name.toStdString();
        }
    }
}

// Each set lacks a usable key or web base: the key is missing, empty, not ASCII or contains a
// space, the web base is missing, or its scheme is ftp. None of them opens a link, caches one or
// writes a system message.
TEST_F(ClientFixture, OpenVipWithoutUsableSettingsOpensNothingUntilTheyAreThere) {
    startLaidOut();
    auto& launch = client->shared().launch;
    launch.UserName = QStringLiteral("bob");
    launch.Ticket = QStringLiteral("tk");
    auto& w = client->loadFrmVip();
    const QStringList before = sysmsgLines(*client);
    const QStringList cases[] = {
        {"web=https://op.test"},
        {"web=https://op.test", "sign_key="},
        {"web=https://op.test", "sign_key=Kx7p密钥"},
        {"web=https://op.test", "sign_key=Kx7p Q2zR"},
        {"sign_key=Kx7pQ2zR"},
        {"web=ftp://op.test", "sign_key=Kx7pQ2zR"},
    };
    for (const auto& settings : cases) {
        writeOperatorSettings(appDir.path(), settings);
        w.ImgOpenvip.onClick();
        EXPECT_TRUE(fakes.urlOpener->opened.isEmpty()) << settings.join(' ').toStdString();
        EXPECT_TRUE(client->vipWindow().RechargeLink.isEmpty()) << settings.join(' ').toStdString();
        EXPECT_EQ(sysmsgLines(*client), before) << settings.join(' ').toStdString();
    }
    // The settings are read again on each click, and a failed click caches nothing, so once valid
    // settings appear the next click opens the link.
    writeOperatorSettings(appDir.path(), kSettings);
    w.ImgOpenvip.onClick();
    EXPECT_EQ(fakes.urlOpener->opened, QStringList{kBobLink});
}

namespace {

// A QtMessageHandler is a plain function pointer and cannot capture, so the record and the handler
// it replaces live in these globals.
QtMessageHandler previousHandler = nullptr;
QStringList* loggedMessages = nullptr;

// Each message is recorded and then passed on to the previous handler, so normal output continues
// while the test records it.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (loggedMessages) *loggedMessages << text;
    if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

// The ticket, the key and the signature expected in the link must not appear in any log message,
// in stderr, in the system lines or in any file the client writes under its directory.
TEST_F(ClientFixture, TicketKeyAndSignatureStayOutOfLogsAndFiles) {
    const QString ticket = QStringLiteral("T1ck3tXyZ"), key = QStringLiteral("Kx7pQ2zR");
    const QString signature = QStringLiteral("b9d84a72726397d3253974389fa7d9e8");
    writeOperatorSettings(appDir.path(), {"web=https://op.test", "sign_key=" + key});
    startLaidOut();
    auto& shared = client->shared();
    shared.launch.UserName = QStringLiteral("bob");
    shared.launch.Ticket = ticket;
    shared.custom[0].name = QStringLiteral("bob");

    QStringList messages;
    loggedMessages = &messages;
    previousHandler = qInstallMessageHandler(recordMessage);
    QTemporaryFile errFile;
    ASSERT_TRUE(errFile.open());
    // Flushing before each switch of stderr keeps buffered output on the right side of the
    // redirection.
    std::fflush(stderr);
    const int savedErr = dup(STDERR_FILENO);
    dup2(errFile.handle(), STDERR_FILENO);

    client->loadFrmVip().ImgOpenvip.onClick();
    auto& w = client->loadExchangeFrm();
    // The VIP button and both buttons of the exchange window each open a link, three in all.
    // Form_Unload then lets the client write whatever it writes when it closes.
    w.img_buyvip.onMouseDown({});
    w.exchange.onMouseDown({});
    client->windowState().Form_Unload();

    std::fflush(stderr);
    dup2(savedErr, STDERR_FILENO);
    close(savedErr);
    qInstallMessageHandler(previousHandler);
    loggedMessages = nullptr;
    ASSERT_EQ(fakes.urlOpener->opened.size(), 3) << "both buttons used";

    QStringList texts = messages;
    texts << QString::fromUtf8(errFile.readAll()) << sysmsgLines(*client);
    QDirIterator it(appDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // dunmarra.ini holds the key on purpose, because the test writes it.
        if (path == appDir.path() + "/dunmarra.ini") continue;  // written by the test
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        // Reading as Latin-1 turns any byte into a character, so binary files are searched as well
        // and the ASCII secrets still match.
        texts << QString::fromLatin1(f.readAll());
    }
    for (const QString& text : texts)
        for (const QString& secret : {ticket, key, signature})
            EXPECT_FALSE(text.contains(secret)) << secret.toStdString() << " in " << text.left(200).toStdString();
}
