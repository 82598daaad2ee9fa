#include "support/client_fixture.h"

namespace testsupport {

std::unique_ptr<platform::Services> makeFakeServices(const QString& appPath, FakeServices* out) {
    auto s = std::make_unique<platform::Services>();
    auto clock = std::make_unique<platform::ManualClock>();
    auto prompter = std::make_unique<platform::RecordingPrompter>();
    auto process = std::make_unique<platform::FakeProcess>();
    auto sound = std::make_unique<FakeSoundDevice>();
    if (out) *out = FakeServices{clock.get(), prompter.get(), process.get(), sound.get()};
    s->clock = std::move(clock);
    s->prompter = std::move(prompter);
    s->process = std::move(process);
    s->sound = std::move(sound);
    s->random = std::make_unique<platform::Random>(12345);
    s->appPath = appPath;
    return s;
}

void ClientFixture::SetUp() {
    ASSERT_TRUE(appDir.isValid());
    client = std::make_unique<app::Client>(makeFakeServices(appDir.path(), &fakes));
}

void ClientFixture::TearDown() { client.reset(); }

}  // namespace testsupport
