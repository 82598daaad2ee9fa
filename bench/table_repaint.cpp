// One full repaint of the table picture Pic1 as a hand starts: the table laid out by the
// start-up, the 136 tile sprites standing as four walls with their lying backs shown, the
// windowed controls (message lines, chat line) in place. At 1024 x 768 and at 800 x 600.
// The figure is reported, not checked.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "app/client.h"
#include "table/tile_pictures.h"

namespace {

// A web panel that never loads anything: the repaint measures the table, not a browser.
class QuietPanel : public platform::WebPanel {
  public:
    using WebPanel::WebPanel;

  protected:
    void startNavigation(const QUrl&) override {}
};

std::unique_ptr<platform::Services> quietServices(const QString& dir) {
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

void BM_TableRepaintWithWalls(benchmark::State& st) {
    const QSize screen = st.range(0) == 1024 ? QSize(1280, 1024) : QSize(800, 600);
    QTemporaryDir dir;
    app::Client client(quietServices(dir.path()));
    client.screenOverride = screen;
    // Start-up stops at the missing launch line, after the first half of the layout.
    client.start();
    auto& form = client.mainForm();
    client.tableSetup().LayoutDeskControls();
    client.tableSetup().ResetWall();
    for (int p = 0; p <= 135; ++p)
        table::SetMJImage(form, client.imageIds(), static_cast<int16_t>(p), static_cast<int16_t>(36 * (p / 34) + 8));
    form.show();
    QImage target(form.Pic1.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        form.Pic1.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
    st.SetLabel(QStringLiteral("%1x%2").arg(form.Pic1.width()).arg(form.Pic1.height()).toStdString());
}
BENCHMARK(BM_TableRepaintWithWalls)->Arg(1024)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
