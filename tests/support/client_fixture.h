#pragma once
// Builds a Client on fake platform services: a manual clock, a recording prompter, a
// process that records its end, a seeded random source and a temporary program folder.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/client.h"
#include "support/fake_sound.h"
#include "support/fake_url_opener.h"
#include "support/watched_port.h"

namespace testsupport {

struct FakeServices {
    platform::ManualClock* clock;
    platform::RecordingPrompter* prompter;
    platform::FakeProcess* process;
    platform::WindowBus* bus;  // on <appPath>/run/window-bus
    FakeSoundDevice* sound;
    RecordingUrlOpener* urlOpener = nullptr;
};

// A program folder one level down in a temporary folder of its own, so that the folders
// the client finds beside it (<program folder>/../common/ for the sounds) lie inside the
// temporary folder too and go with it.
class ProgramFolder {
  public:
    ProgramFolder();
    bool isValid() const { return valid_; }
    QString path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + '/' + name; }

  private:
    QTemporaryDir root_;
    QString path_;
    bool valid_ = false;
};

// The private runtime folder of fake services: <appPath>/run, mode 0700, created here.
QString runtimeFolder(const QString& appPath);

// Fake services in a program folder; the raw pointers stay valid while the services live.
std::unique_ptr<platform::Services> makeFakeServices(const QString& appPath, FakeServices* out);

class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Start-up on a screen of this size, which stops at the (missing) launch line after
    // the window is sized and the first half of the table laid out, then the second half
    // that start-up runs once the window is shown: the table complete.
    void startLaidOut(QSize screen = {1280, 1024});

    ProgramFolder appDir;
    FakeServices fakes{};
    std::unique_ptr<app::Client> client;
    // The port the client's subsystems call above themselves through; a test replaces some
    // of its calls to watch them. Each new client comes with a new one.
    WatchedPort* port = nullptr;
};

}  // namespace testsupport
