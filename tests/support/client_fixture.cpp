/*
 * Builds the fake platform services and the program folder a test client runs in. makeFakeServices
 * creates each fake, copies its raw pointer into FakeServices for the test, then moves ownership
 * into Services. ClientFixture::SetUp hands those services and a port factory to a new
 * app::Client, and TearDown destroys it. The fakes pointers and port point into objects the client
 * owns, so they are good only while that client lives.
 */
#include "support/client_fixture.h"

#include <QDir>
#include <QFile>

#include "support/code_folders.h"
#include "support/fake_web_panel.h"

namespace testsupport {

ProgramFolder::ProgramFolder() : path_(root_.path() + QStringLiteral("/prog")) {
    // The && stops at an invalid temporary folder, so valid_ is true only when the prog folder was
    // made with its code mode.
    valid_ = root_.isValid() && makeCodeFolders(root_.path(), QStringLiteral("prog"));
}

QString runtimeFolder(const QString& appPath) {
    const QString dir = appPath + "/run";
    QDir().mkpath(dir);
    // The mode is owner read, write and execute only, set even when the folder already exists. The
    // folder is asked for twice in makeFakeServices, and the second call changes nothing.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}

std::unique_ptr<platform::Services> makeFakeServices(const QString& appPath, FakeServices* out) {
    auto s = std::make_unique<platform::Services>();
    auto clock = std::make_unique<platform::ManualClock>();
    auto prompter = std::make_unique<platform::RecordingPrompter>();
    auto process = std::make_unique<platform::FakeProcess>();
    auto bus = std::make_unique<platform::WindowBus>(runtimeFolder(appPath) + "/window-bus");
    auto sound = std::make_unique<FakeSoundDevice>();
    // out may be null. The pointers are taken before the unique_ptrs are moved into s, where they
    // would no longer be reachable by name.
    if (out)
        *out = FakeServices{.clock = clock.get(),
                            .prompter = prompter.get(),
                            .process = process.get(),
                            .bus = bus.get(),
                            .sound = sound.get()};
    s->bus = std::move(bus);
    s->makeTcpSocket = [] { return std::make_unique<platform::QtTcpSocket>(); };
    s->makeWebPanel = fakeWebPanelFactory();
    s->makeHttpGet = [] { return std::make_unique<platform::HttpGet>(); };
    s->singleInstance =
        std::make_unique<platform::SingleInstance>(runtimeFolder(appPath) + "/dunmarra.lock");
    s->clock = std::move(clock);
    s->prompter = std::move(prompter);
    s->process = std::move(process);
    s->sound = std::move(sound);
    // The fixed seed makes every test's random draws repeat from run to run.
    s->random = std::make_unique<platform::Random>(12345);
    auto opener = std::make_unique<RecordingUrlOpener>();
    if (out) out->urlOpener = opener.get();
    s->urlOpener = std::move(opener);
    s->appPath = appPath;
    return s;
}

void ClientFixture::SetUp() {
    // ASSERT_TRUE ends SetUp here, so no client is built in a folder that failed.
    ASSERT_TRUE(appDir.isValid());
    // The factory records the port each client creates, so port follows the newest client.
    auto watched = [this](app::Client& c) {
        auto made = std::make_unique<WatchedPort>(c);
        port = made.get();
        return made;
    };
    client = std::make_unique<app::Client>(makeFakeServices(appDir.path(), &fakes), watched);
}

void ClientFixture::TearDown() {
    // The client owns the port, so the pointer is cleared once the client is gone.
    client.reset();
    port = nullptr;
}

void ClientFixture::startLaidOut(QSize screen) {
    // The override has to be set before start() sizes the window.
    client->screenOverride = screen;
    client->start();
    client->tableSetup().LayoutDeskControls();
}

}  // namespace testsupport
