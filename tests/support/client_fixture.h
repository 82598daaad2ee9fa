#pragma once
// Builds a Client on fake platform services: a manual clock, a recording prompter, a
// process that records its end, a seeded random source and a temporary program folder.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "app/client.h"
#include "support/fake_sound.h"

namespace testsupport {

struct FakeServices {
    platform::ManualClock* clock;
    platform::RecordingPrompter* prompter;
    platform::FakeProcess* process;
    platform::WindowBus* bus;  // on <appPath>/run/window-bus
    FakeSoundDevice* sound;
};

// The private runtime folder of fake services: <appPath>/run, mode 0700, created here.
QString runtimeFolder(const QString& appPath);

// Fake services in a program folder; the raw pointers stay valid while the services live.
std::unique_ptr<platform::Services> makeFakeServices(const QString& appPath, FakeServices* out);

class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir appDir;
    FakeServices fakes{};
    std::unique_ptr<app::Client> client;
};

}  // namespace testsupport
