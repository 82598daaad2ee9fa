#include "dispatch_rig.h"

#include <QFile>
#include <algorithm>

#include "platform/runtime_error.h"
#include "support/wait.h"

namespace dispatch_rig {

void RecordingNeighbours::Navigate(const QString& url) {
    calls.push_back("Navigate");
    if (navigationFails) throw platform::RuntimeError(-2147467259, "navigation failed");
    navigations.push_back(url);
}

size_t RecordingNeighbours::count(const std::string& name) const {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
}

void DispatchTest::SetUp() {
    ASSERT_TRUE(appDir.isValid());
    auto services = testsupport::makeFakeServices(appDir.path(), &fakes);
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
    clientHood = client->dispatcher().wiring().hood;
    client->dispatcher().wiring().hood = doubles();
}

void DispatchTest::TearDown() {
    ClientFixture::TearDown();
    lobby.reset();
}

void DispatchTest::pluginRunning(bool on) {
    auto& prop = client->prop();
    if (on) {
        auto p = std::make_unique<testsupport::RecordingPropPlugin>();
        plugin = p.get();
        prop.PropObj = std::move(p);
        prop.Prop_GameDllState = 2;
    } else {
        prop.Prop_GameDllState = -1;
    }
}

void DispatchTest::feed(const scenario::Frame& f, dispatch::Dispatcher& d) {
    client->connection().Winsock1_DataArrival(f);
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
    return lobby->waitForMessages(n, 3000);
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
    f.write("[operator]\r\nweb=" + address.toUtf8() + "\r\n");
}

}  // namespace dispatch_rig
