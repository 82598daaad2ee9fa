#pragma once
// A client on quiet services (manual clock, no web loading, a fake process) with the table
// laid out as start-up leaves it, for the benchmarks that measure the table.

#include <benchmark/benchmark.h>

#include <QString>
#include <memory>

#include "app/client.h"

namespace benchsupport {

// A web panel that never loads anything: the repaint measures the table, not a browser.
class QuietPanel : public platform::WebPanel {
  public:
    using WebPanel::WebPanel;

  protected:
    void startNavigation(const QUrl&) override {}
};

inline std::unique_ptr<platform::Services> quietServices(const QString& dir) {
    auto s = std::make_unique<platform::Services>();
    s->clock = std::make_unique<platform::ManualClock>();
    s->prompter = std::make_unique<platform::RecordingPrompter>();
    s->process = std::make_unique<platform::FakeProcess>();
    s->random = std::make_unique<platform::Random>(1);
    s->bus = std::make_unique<platform::WindowBus>(dir + "/window-bus");
    s->singleInstance = std::make_unique<platform::SingleInstance>(dir + "/dunmarra.lock");
    s->makeTcpSocket = [] { return std::make_unique<platform::QtTcpSocket>(); };
    s->makeWebPanel = [](QWidget* parent, const QString& name) {
        return std::make_unique<QuietPanel>(parent, name);
    };
    s->appPath = dir;
    return s;
}

// A client laid out for the screen of the benchmark's argument, as start-up leaves it.
inline std::unique_ptr<app::Client> laidOut(benchmark::State& st, const QString& dir) {
    const QSize screen = st.range(0) == 1024 ? QSize(1280, 1024) : QSize(800, 600);
    auto client = std::make_unique<app::Client>(quietServices(dir));
    client->screenOverride = screen;
    // Start-up stops at the missing launch line, after the first half of the layout.
    client->start();
    client->tableSetup().LayoutDeskControls();
    // The client runs on, as a started one does.
    static_cast<platform::FakeProcess&>(*client->services().process).restart();
    return client;
}

}  // namespace benchsupport
