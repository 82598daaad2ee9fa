#pragma once
// Platform services for a Client that runs with nothing outside it, for the fuzzing
// harnesses and the benchmarks: a socket that never connects, web panels that load
// nothing, an HTTP transfer that only records, and a sound device that plays silently, and the table laid out as a started
// client has it. Header-only: the harnesses and benchmarks do not link the test support.

#include <memory>

#include "app/client.h"
#include "platform/window_bus.h"
#include "support/recording_http_get.h"

namespace testsupport {

// A socket that never connects: the pump runs its steps without traffic.
class IdleSocket : public platform::TcpSocket {
  public:
    void connect() override {}
    void close() override {}
    int state() const override { return StateClosed; }
    void sendData(std::span<const uint8_t>) override {}
    using platform::TcpSocket::sendData;
    qint64 bytesReceived() const override { return 0; }
    QByteArray getData() override { return {}; }
};

class IdleWebPanel : public platform::WebPanel {
  public:
    using WebPanel::WebPanel;

  protected:
    void startNavigation(const QUrl&) override {}
};

// A sound device whose every buffer plays, silently, and which keeps no record.
class SilentSound : public platform::SoundDevice {
    class Buffer : public platform::SoundBuffer {
      public:
        bool play(bool) override { return true; }
        bool stop() override { return true; }
        bool rewind() override { return true; }
        bool setVolume(int32_t) override { return true; }
    };

  public:
    bool open() override { return true; }
    std::unique_ptr<platform::SoundBuffer> createBuffer(const QString&, int) override {
        return std::make_unique<Buffer>();
    }
};

// Services on `clock` in the program folder `dir`, with the window bus in `busFolder`:
// the idle socket, panels, HTTP transfer and sound, a recording prompter, a recorded process end and a
// seeded random source.
inline std::unique_ptr<platform::Services> idleServices(const QString& dir,
                                                        const QString& busFolder,
                                                        std::unique_ptr<platform::Clock> clock) {
    auto s = std::make_unique<platform::Services>();
    s->clock = std::move(clock);
    s->prompter = std::make_unique<platform::RecordingPrompter>();
    s->process = std::make_unique<platform::FakeProcess>();
    s->random = std::make_unique<platform::Random>(1);
    s->sound = std::make_unique<SilentSound>();
    s->bus = std::make_unique<platform::WindowBus>(busFolder);
    s->makeTcpSocket = [] { return std::make_unique<IdleSocket>(); };
    s->makeWebPanel = [](QWidget* parent, const QString& name) {
        return std::make_unique<IdleWebPanel>(parent, name);
    };
    s->makeHttpGet = [] { return std::make_unique<RecordingHttpGet>(); };
    s->appPath = dir;
    return s;
}

// The table laid out at full size (or on the small layout) and shown, as a started client
// has it.
inline void layOutTable(app::Client& c, bool small = false) {
    auto& t = c.tableState();
    t.ScaleX = small ? 800.0 / 1024.0 : 1.0;
    t.ScaleY = small ? 600.0 / 768.0 : 1.0;
    c.imageIds().InitImageIds(t.ScaleX);
    c.tableSetup().LayoutDesk();
    c.mainForm().show();
    c.tableSetup().LayoutDeskControls();
}

}  // namespace testsupport
