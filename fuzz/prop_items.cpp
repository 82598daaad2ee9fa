// The prop plug-in's output driven by the input: a scripted recording plug-in started by
// the table, whose queued items, score data, box layout and failing calls come from the
// input bytes, run through pump ticks, TimerProp ticks, box clicks and the result display
// of a Client on fakes (offscreen, manual clock). Checks: no crash, no sanitizer finding,
// no exception out of the table's calls, and nothing but the plug-in's 272-byte frames
// (kind 2) in the send ring, each with its first 260 bytes unchanged.
//
// Input: two bytes each for the opening's tick length and count (signed, little-endian),
// then operations, each one byte and what it reads:
//   0 an item: kind (-2..7), text, frame, geometry and style, each of a length read first;
//   1 a pump tick of the plug-in step;  2 a TimerProp tick;  3 a box click (member 0..15);
//   4 score data with its answer: for each view a name with "|" parts, an amount (eight
//     bytes, NaN and infinities included) and two texts, and the hand's results armed;
//   5 the result display of a hand;  6 the next call of a named kind throws;  7 a table reset.
// Arming a hand's results first empties the score lists, as the hand's settlement rows do
// before every result display: the lists hold one hand, never the sum of every op 4 and 5.
//
// Each input starts from the same client: the program folder, the table, the shared
// records, the marquee and the running timers as they were at start. They are put back
// at the end of each input (and once before the first) rather than at the start of the
// next: what the reset does then depends on the input alone, and what the input made it
// frees again.

#include <QApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "app/client.h"
#include "client_reset.h"
#include "connection/table_release.h"
#include "folder_reset.h"
#include "timer_reset.h"
#include "items/prop_dll.h"
#include "platform/window_bus.h"
#include "settlement/settlement.h"
#include "support/idle_services.h"
#include "support/test_plugin.h"
#include "table/pump_steps.h"
#include "table_window/main_form.h"
#include "table_window/table_window.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

class Input {
  public:
    Input(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool done() const { return at_ >= n_; }
    uint8_t byte() { return at_ < n_ ? d_[at_++] : 0; }
    int16_t int16() {
        const unsigned low = byte();
        return static_cast<int16_t>(low | unsigned{byte()} << 8);
    }
    int32_t int32() {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= uint32_t{byte()} << (8 * k);
        return static_cast<int32_t>(v);
    }
    double real() {
        uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) bits |= uint64_t{byte()} << (8 * k);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::vector<uint8_t> bytes(size_t n) {
        std::vector<uint8_t> out;
        while (out.size() < n && !done()) out.push_back(byte());
        return out;
    }
    // Text of up to 63 bytes, as UTF-8 (invalid sequences become replacement characters).
    QString text() {
        const auto b = bytes(byte() % 64);
        return QString::fromUtf8(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
    }

  private:
    const uint8_t* d_;
    size_t n_;
    size_t at_ = 0;
};

struct World {
    QTemporaryDir dir{fuzzsupport::scratchTemplate()};
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<app::Client> client;
    testsupport::RecordingPropPlugin* plugin = nullptr;
    platform::PropBoxInfo box;
    std::unique_ptr<fuzzsupport::FolderSnapshot> folder;
    std::unique_ptr<fuzzsupport::TimerSnapshot> timers;
};
World* world = nullptr;

const char* const kThrowing[] = {"CheckSendBuff", "GetSendBuff", "GetScoreInfo", "ShowGif",
                                 "InitShowNext",  "InitExit",    "FixBuffPos"};

// A fresh client's table and records, no plug-in, the timers and the program folder as
// they were.
void resetClient() {
    fuzzsupport::freshTable(*world->client, 0);
    world->timers->restore();
    world->folder->restore();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the life of the process, as in the dispatch harness.
    new QApplication(*argc, *argv);
    world = new World;
    fuzzsupport::removeAtExit(world->dir.path());
    auto clock = std::make_unique<platform::ManualClock>();
    world->clock = clock.get();
    auto s = testsupport::idleServices(world->dir.path(), world->dir.path() + "/run/window-bus", std::move(clock));
    world->client = std::make_unique<app::Client>(std::move(s));
    testsupport::layOutTable(*world->client);
    world->client->createPropPluginForTest = [] {
        auto p = std::make_unique<testsupport::RecordingPropPlugin>();
        p->box = world->box;
        world->plugin = p.get();
        return platform::PropLoad{platform::PropLoad::Instance, std::move(p)};
    };
    // The box layout and pictures, the same for every input; each input sets the timing.
    world->box = testsupport::sampleBoxInfo(0, 0);
    world->folder = std::make_unique<fuzzsupport::FolderSnapshot>(world->dir.path(), QStringList{QStringLiteral("run")});
    world->timers = std::make_unique<fuzzsupport::TimerSnapshot>(*world->clock);
    resetClient();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    app::Client& client = *world->client;
    auto& form = client.mainForm();
    auto& t = client.tableState();

    // Whichever way the input ends, the client is put back for the next one.
    struct ResetAtEnd {
        ~ResetAtEnd() { resetClient(); }
    } resetAtEnd;
    // The plug-in started on a fresh client.
    t.ScaleX = t.ScaleY = 1.0;
    // Only the plug-in puts frames into the send ring here.
    form.TimerBong.setEnabled(false);
    form.TimerKeepAlive.setEnabled(false);
    auto& launch = client.shared().launch;
    launch.UserName = QStringLiteral("fuzz");
    launch.Ticket = QStringLiteral("T");
    launch.Prop_swicth = 1;
    client.pumpState().LoggedIn = true;

    const int16_t tickMs = in.int16();
    const int16_t ticks = in.int16();
    world->box.BoxTiming = {tickMs, ticks};
    world->plugin = nullptr;
    client.propControl().LoadPropDll();
    auto* plugin = world->plugin;
    if (!plugin) return 0;

    std::vector<std::vector<uint8_t>> frames;  // the 272-byte frames handed over, in order
    size_t sent = 0;
    auto checkSendRing = [&] {
        state::WireFrame f{};
        while (client.connection().TakeSendFrame(f)) {
            check(sent < frames.size());
            check(std::equal(f.begin(), f.begin() + 260, frames[sent].begin()));
            ++sent;
        }
    };

    // The results of a new hand: its settlement rows empty the score lists first.
    auto armResult = [&] {
        auto& score = client.tableWindow().score();
        for (int i = 0; i < 8; ++i) score.State(i).Clear();
        t.ResultArmed = true;
    };

    for (int ops = 0; ops < 200 && !in.done(); ++ops) {
        switch (in.byte() % 8) {
            case 0: {
                platform::PropItem item;
                item.kind = static_cast<int16_t>(in.byte() % 10 - 2);
                item.text = in.text();
                const uint8_t len = in.byte();
                item.frame = in.bytes(len >= 200 ? 272 - (len & 1) : len);
                for (int k = in.byte() % 7; k > 0; --k) item.longs.push_back(in.int32());
                for (int k = in.byte() % 7; k > 0; --k) item.style.push_back(in.int32());
                if (item.kind == 2 && item.frame.size() == 272) frames.push_back(item.frame);
                plugin->items.push_back(std::move(item));
                break;
            }
            case 1: client.pumpSteps().pumpPropStep(); break;
            case 2: form.TimerProp.onTick(); break;
            case 3: client.tableWindow().ImgProp_Click(in.byte() % 16); break;
            case 4: {
                platform::PropScoreInfo info;
                for (size_t v = 0; v < 4; ++v) {
                    const QString first = in.text();
                    info.PropNames[v] = first + QStringLiteral("|") + in.text();
                    info.PropScores[v] = in.real();
                    info.PropTexts[0][v] = in.text();
                    info.PropTexts[1][v] = in.text();
                }
                const int answer = in.byte() % 3;
                plugin->scoreAnswers.push_back({answer, info});
                t.PropScoreReady = true;
                t.PropScoreCmd = true;
                armResult();
                break;
            }
            case 5:
                armResult();
                client.settlement().ShowResult();
                break;
            case 6: plugin->throwOn = QString::fromLatin1(kThrowing[in.byte() % std::size(kThrowing)]); break;
            case 7: client.release().ResetTable(); break;
        }
        checkSendRing();
        // A plug-in marked unusable, or shut down, gets no further call.
        if (!client.prop().running()) {
            const size_t calls = plugin->calls.size();
            client.pumpSteps().pumpPropStep();
            form.TimerProp.onTick();
            check(plugin->calls.size() == calls || client.prop().running());
        }
        checkSendRing();
    }
    return 0;
}
