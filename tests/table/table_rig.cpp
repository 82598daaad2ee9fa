#include "table_rig.h"

#include "platform/window_bus.h"

namespace tabletest {

void TableTest::layOut(QSize screen) {
    // Each layout runs once per client: a second one takes a fresh client.
    if (client->imageIds().initialised()) {
        TearDown();
        SetUp();
    }
    client->screenOverride = screen;
    client->start();
    client->tableSetup().LayoutDeskControls();
    form().show();
}

QStringList TableTest::frontToBack() {
    QStringList names;
    const auto& elements = form().Pic1.elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) names << (*it)->name();
    return names;
}

void RunningTableTest::TearDown() {
    fakes.clock->eventHook = nullptr;
    fakes.clock->onSleep = nullptr;
    TableTest::TearDown();
    lobby.reset();
}

void RunningTableTest::openTable(QSize screen, const QString& window, const QString& lobbyCaption) {
    layOut(screen);
    fakes.process->restart();
    // A fresh client's set-up may have made a lobby already: it leaves the bus before the
    // new one registers under the same caption.
    lobby.reset();
    lobby = std::make_unique<testsupport::FakeLobby>(testsupport::runtimeFolder(appDir.path()) + "/window-bus",
                                                     window);
    client->shared().launch.LobbyCaption = lobbyCaption;
    client->tableState().SoundOn = true;
    client->sound().InitSoundPaths();
    fakes.sound->clearCalls();
}

int RunningTableTest::plays(const QString& name) const {
    int n = 0;
    for (const auto& c : fakes.sound->callsOf("create")) n += c.path.endsWith("/" + name);
    return n;
}

size_t RunningTableTest::restoreRequests() const {
    size_t n = 0;
    for (const auto& m : lobby->messages())
        n += m.msg == platform::WM_SYSCOMMAND && m.wParam == platform::SC_RESTORE;
    return n;
}

}  // namespace tabletest
