/*
 * Fixtures for the dispatcher tests. DispatchTest builds a Client over fake services, keeps a
 * pointer to the TCP socket the client creates, and starts a fake lobby on the runtime folder's
 * window bus. It also builds its own Dispatcher from the client's links, with the tournament
 * replaced by a recording wrapper and, optionally, the plug-in control replaced by a recording
 * DLL. feed() pushes a frame through the connection's arrival and decode steps before dispatching
 * it, so tests take the same path as received data. TableDispatchTest adds a laid-out desk and
 * helpers that build player, seat-draw, hand and deal frames. OwnHandTest opens a hand with own
 * mask 1.
 */
#include "dispatch_rig.h"

#include <QFile>
#include <algorithm>

#include "common/utils.h"
#include "platform/runtime_error.h"
#include "support/wait.h"

namespace dispatch_rig {

// On a read or parse failure the test is marked failed and an empty scenario is returned, so
// callers loop over no steps.
scenario::Scenario demoScenario(const char* file) {
    QFile f(QStringLiteral(DUNMARRA_SOURCE_DIR "/tools/table-server/scenarios/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file;
        return {};
    }
    std::string error;
    auto parsed = scenario::parseScenario(f.readAll().toStdString(), &error);
    if (!parsed) {
        ADD_FAILURE() << file << ": " << error;
        return {};
    }
    return std::move(*parsed);
}

size_t TournamentLog::count(const std::string& name) const {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
}

void DispatchTest::SetUp() {
    ASSERT_TRUE(appDir.isValid());
    auto services = testsupport::makeFakeServices(appDir.path(), &fakes);
    // The socket is handed to the client as a unique_ptr. The fixture keeps only the raw pointer,
    // which stays valid as long as the client.
    services->makeTcpSocket = [this] {
        auto s = std::make_unique<HandSocket>();
        socket = s.get();
        return s;
    };
    client = std::make_unique<app::Client>(std::move(services));
    lobby = std::make_unique<testsupport::FakeLobby>(testsupport::runtimeFolder(appDir.path()) +
                                                     "/window-bus");
    client->shared().launch.LobbyCaption = QStringLiteral("Pelko山庄");
    client->shared().rings.TunnelUp = true;  // a direct connection
    tournamentCalls = std::make_unique<RecordingTournament>(client->tournament(), tournamentLog);
    buildDispatcher();
}

// Every link is copied from the client's own dispatcher except two. The tournament becomes the
// recording wrapper. The plug-in control becomes the given DLL when one is passed. layOut() calls
// this again, replacing the dispatcher built in SetUp.
void DispatchTest::buildDispatcher(items::PropDll* propDll) {
    // The Client's links, with the tournament and the plug-in control the test watches.
    const dispatch::DispatchLinks& c = client->dispatcher().links();
    dispatcher_ = std::make_unique<dispatch::Dispatcher>(dispatch::DispatchLinks{
        .shared = c.shared,
        .pump = c.pump,
        .table = c.table,
        .connection = c.connection,
        .lobby = c.lobby,
        .release = c.release,
        .form = c.form,
        .process = c.process,
        .prop = c.prop,
        .tournament = *tournamentCalls,
        .appPath = c.appPath,
        .setup = c.setup,
        .play = c.play,
        .window = c.window,
        .ids = c.ids,
        .sound = c.sound,
        .random = c.random,
        .propControl = propDll ? *propDll : c.propControl,
        .settlement = c.settlement,
        .clock = c.clock,
        .items = c.items,
        .goodsDownload = c.goodsDownload,
        .prompter = c.prompter,
        .Form_Unload = c.Form_Unload,
    });
}

void DispatchTest::TearDown() {
    // The dispatcher is reset first because its links point into the client and into
    // tournamentCalls, which are released after it.
    dispatcher_.reset();
    ClientFixture::TearDown();
    tournamentCalls.reset();
    lobby.reset();
}

void DispatchTest::pluginRunning(bool on) {
    auto& prop = client->prop();
    if (on) {
        plugin = testsupport::runRecordingPlugin(prop);
    } else {
        // With the plug-in off, its state is set to -1 instead of starting a recording plug-in.
        prop.Prop_GameDllState = -1;
    }
}

void DispatchTest::feed(const scenario::Frame& f, dispatch::Dispatcher& d) {
    client->connection().Winsock1_DataArrival(f);
    // A decode failure stops only this helper. The calling test goes on unless it checks for fatal
    // failures.
    ASSERT_TRUE(client->connection().DecodeFrame());
    d.DispatchMsg(client->shared().proto.Rinfo);
}

std::vector<std::pair<uint32_t, uint32_t>> DispatchTest::lobbyLog() const {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const auto& m : lobby->messages())
        out.emplace_back(m.kind, m.msg == platform::WM_SYSCOMMAND ? m.wParam : m.msg);
    return out;
}

bool DispatchTest::waitForLobby(size_t n) const {
    return lobby->waitForMessages(n);
}

QStringList DispatchTest::sysmsg(int i) {
    QStringList out;
    auto& list = client->mainForm().Sysmsg(i);
    for (int k = 0; k < list.ListCount(); ++k) out << list.List(k);
    return out;
}

void DispatchTest::writeOperatorWeb(const QString& address) {
    QFile f(appDir.path() + "/dunmarra.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Writes a new file with CRLF line endings, holding only the operator web address.
    f.write("[operator]\r\nweb=" + address.toUtf8() + "\r\n");
}

void TableDispatchTest::SetUp() {
    DispatchTest::SetUp();
    layOut(false);
}

void TableDispatchTest::TearDown() {
    DispatchTest::TearDown();
    propDll.reset();
}

void TableDispatchTest::layOut(bool small) {
    // On any call after the first, the whole fixture is torn down and rebuilt, giving a new
    // client. References into the old client or form must be fetched again.
    if (client->imageIds().initialised()) {
        TearDown();
        DispatchTest::SetUp();
    }
    auto& t = client->tableState();
    // The small layout scales both axes by 0.78125 (800/1024 and 600/768).
    t.ScaleX = small ? 800.0 / 1024.0 : 1.0;
    t.ScaleY = small ? 600.0 / 768.0 : 1.0;
    client->imageIds().InitImageIds(t.ScaleX);
    client->tableSetup().LayoutDesk();
    client->mainForm().show();
    client->tableSetup().LayoutDeskControls();
    client->shared().custom[0].name = QStringLiteral("me");
    // A new recording DLL replaces any earlier one, and the dispatcher is rebuilt to use it.
    propDll = std::make_unique<RecordingPropDll>(client->prop());
    buildDispatcher(propDll.get());
}

testsupport::CmdPlayerInfo TableDispatchTest::player(int seat, const std::string& account,
                                                     const QString& tag, const QString& nickname) {
    testsupport::CmdPlayerInfo p;
    p.seat = seat;
    p.account = account;
    p.nameTag = tag;
    p.nickname = nickname;
    p.face = "m2";
    p.money = 500;
    p.levelTitle = QStringLiteral("新手");
    return p;
}

void TableDispatchTest::gather() {
    // The own player goes in with seat value 15 and the other three with 0.
    feed(player(15, "me", QStringLiteral("我"), QStringLiteral("自己")).frame());
    feed(player(0, "ann", QStringLiteral("甲"), QStringLiteral("安")).frame());
    feed(player(0, "bob", QStringLiteral("乙"), QStringLiteral("波")).frame());
    feed(player(0, "cy", QStringLiteral("丙"), QStringLiteral("茜")).frame());
}

void TableDispatchTest::seatDraw(const std::array<std::string, 4>& names) {
    // Seat draws go to masks 1, 2, 4 and 8, with names[s] for mask 1 << s.
    for (int s = 0; s < 4; ++s) feed(testsupport::CmdSeatDraw(1 << s, names[static_cast<size_t>(s)]));
}

void TableDispatchTest::seatsAround(uint8_t own) {
    for (int v = 0; v < 4; ++v)
        seat(v).seat = static_cast<uint8_t>(common::Pow2((common::BitIndex(own) + 4 - v) % 4));
}

void TableDispatchTest::openHand(int qxTile, int wallTile) {
    const int own = seat(0).seat;
    feed(testsupport::CmdDealerWinds(own, 3, 4, qxTile, wallTile));
    feed(testsupport::CmdHandStart(own, {3, 4, 2, 5}));
    // Waits for the lobby message that opening the hand produces, then clears the log so tests see
    // only later messages.
    ASSERT_TRUE(lobby->waitForMessages(1));
    lobby->clear();
}

void TableDispatchTest::deal(const std::array<scenario::Frame, 4>& frames) {
    for (const auto& f : frames) feed(f);
}

void TableDispatchTest::openOwnHand() {
    seatsAround(1);
    openHand(0x27, 0x45);
    // The socket is set to connected after the hand opens.
    socket->st = platform::TcpSocket::StateConnected;
}

std::vector<scenario::Frame> TableDispatchTest::queued() {
    std::vector<scenario::Frame> out;
    state::WireFrame f{};
    while (client->connection().TakeSendFrame(f)) out.push_back(f);
    return out;
}

void OwnHandTest::SetUp() {
    TableDispatchTest::SetUp();
    openOwnHand();
    client->pumpState().LoggedIn = true;
}

void OwnHandTest::dealTo(int m) {
    // Three draws of four tiles and one extra draw deal 13 tiles to m.
    for (const auto& four : {std::array{0x41, 0x42, 0x43, 0x44}, {0x45, 0x46, 0x47, 0x48}, {0x49, 0x21, 0x22, 0x23}})
        feed(testsupport::CmdDraw(m, four));
    feed(testsupport::CmdDrawExtra(m, 0x24));
}

int OwnHandTest::picture(const platform::ui::Image& i) {
    const QString s = i.pictureSource();
    // "res:12" gives 12; any other source, including an empty one, gives 0.
    return s.startsWith("res:") ? s.mid(4).toInt() : 0;
}

}  // namespace dispatch_rig
