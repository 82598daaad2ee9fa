// Received frames through the decoder and the dispatcher of a Client on fakes (offscreen,
// manual clock, fake lobby, silent sound device, message boxes answered at once, process
// end recorded). Checks: no crash, no sanitizer finding, no exception out of DispatchMsg,
// a run that ends does so through a restore request to the lobby (a departure's end
// excepted), and no tournament or item frame (72 to 99) ends the run.
//
// The Client is built once, with its table laid out at full size; before each input the
// table is reset as the client resets it after leaving, the shared records go back to
// those of a fresh client, the marquee is emptied and the timers run as they did at start.
//
// Input: byte 0 selects watching mode (bit 0), the plug-in (bit 1: a running plug-in at
// state 2, else state -1), the own seat mask (bits 2-4: 0, 1, 2, 4 or 8) and the pump
// (bit 5: logged in, and after each frame the clock moves on a second and the pump runs
// one tick, so that the countdowns, automatic play and the expiries run over what the
// frames left; the waits cost nothing on the manual clock). The rest is cut into 272-byte
// frames, the last padded with zeros; each is appended to the receive ring, decoded and
// dispatched as the pump does. After a recorded end the input is done.
//
// The match configuration's transfer is a recording fake: after each frame a request it
// runs is answered at once with a 200 carrying kMatchConfig, and every address it was
// given must be a web address. An 80 frame whose digest is kMatchConfig's MD5,
// e8bb63d6dbc8de54721c7d90832d7509, lets the configuration load, so that the match frames
// after it reach the rows, sign-ups, starts, places and rankings; any other digest
// exercises the rejected download. The program folder is a temporary folder of the
// harness; before each input it is put back as it was after start-up (the record file,
// the configuration and the downloads of the input before gone).

#include <QApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/client.h"
#include "client_reset.h"
#include "folder_reset.h"
#include "timer_reset.h"
#include "platform/window_bus.h"
#include "support/fake_lobby.h"
#include "support/idle_services.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

class CountingPlugin : public platform::PropPlugin {
  public:
    void rec_state(int16_t, bool&, int16_t*) override {}
    void Rec_MSG(std::array<uint8_t, 272>&) override { ++frames; }
    int frames = 0;
};

const QString kLobbyCaption = QStringLiteral("Pelko山庄");

// Two matches (ids 7 and 8) with fees, rules and prize tables, as the server's file
// server would send them.
const QByteArray kMatchConfig = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<dunmarra><room_chip n=\"1\"><roomchipnum1 id=\"1\" num=\"100\"/></room_chip>"
    "<matchinfo n=\"2\">"
    "<m1 id=\"7\" na=\"A\" rm=\"1\" mtype=\"1\" ex=\"g:500;3:2\" ut=\"64\" utl=\"4\" des=\"d\" rl=\"r\" "
    "pz=\"1;1:10;g:5000|2;1:5;g:2000|3-4;g:1000\"/>"
    "<m2 id=\"8\" na=\"B\" rm=\"1\" mtype=\"1\" ex=\"g:1000\" ut=\"128\" utl=\"8\" des=\"d\" rl=\"r\" "
    "pz=\"1;1:20;g:10000|2;1:10\"/>"
    "</matchinfo></dunmarra>\n");

struct World {
    QTemporaryDir dir{fuzzsupport::scratchTemplate()};
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<testsupport::FakeLobby> lobby;
    platform::FakeProcess* process = nullptr;
    platform::RecordingPrompter* prompter = nullptr;
    testsupport::RecordingHttpGet* http = nullptr;
    std::unique_ptr<app::Client> client;
    // The Client's dispatcher but for the table window's close, which is recorded as the
    // end it leads to: the windows stay for the next input.
    std::unique_ptr<dispatch::Dispatcher> dispatcher;
    std::unique_ptr<fuzzsupport::FolderSnapshot> folder;
    std::unique_ptr<fuzzsupport::TimerSnapshot> timers;
};
World* world = nullptr;

// A fresh client's table and records (the plug-in not running), fakes and match data, so
// that an input does not depend on the ones before it.
void resetClient(World& w) {
    fuzzsupport::freshTable(*w.client, -1);
    w.process->restart();
    w.prompter->asked.clear();
    w.prompter->replies.clear();
    w.lobby->clear();
    w.client->tournament().initMatchData();
    w.timers->restore();
    w.folder->restore();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the life of the process and never destroyed: tearing the application down
    // in the exit handlers would run Qt's per-thread clean-up after its graphics state is
    // gone.
    new QApplication(*argc, *argv);
    world = new World;
    fuzzsupport::removeAtExit(world->dir.path());
    const QString bus = world->dir.path() + "/run/window-bus";
    world->lobby = std::make_unique<testsupport::FakeLobby>(bus, kLobbyCaption);

    auto clock = std::make_unique<platform::ManualClock>();
    world->clock = clock.get();
    auto s = testsupport::idleServices(world->dir.path(), bus, std::move(clock));
    world->process = static_cast<platform::FakeProcess*>(s->process.get());
    world->prompter = static_cast<platform::RecordingPrompter*>(s->prompter.get());
    s->makeHttpGet = [] {
        auto http = std::make_unique<testsupport::RecordingHttpGet>();
        world->http = http.get();
        return http;
    };
    world->client = std::make_unique<app::Client>(std::move(s));
    testsupport::layOutTable(*world->client);
    dispatch::DispatchLinks links = world->client->dispatcher().links();
    links.Form_Unload = [] { world->process->end(); };
    world->dispatcher = std::make_unique<dispatch::Dispatcher>(links);
    world->folder = std::make_unique<fuzzsupport::FolderSnapshot>(world->dir.path(), QStringList{QStringLiteral("run")});
    world->timers = std::make_unique<fuzzsupport::TimerSnapshot>(*world->clock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    resetClient(*world);
    app::Client& client = *world->client;

    auto& shared = client.shared();
    shared.launch.LobbyCaption = kLobbyCaption;
    shared.launch.WatchMode = mode & 1;
    shared.rings.TunnelUp = true;
    static constexpr uint8_t kMasks[5] = {0, 1, 2, 4, 8};
    shared.custom[0].seat = kMasks[((mode >> 2) & 7) % 5];
    if (mode & 2) {
        client.prop().PropObj = std::make_unique<CountingPlugin>();
        client.prop().Prop_GameDllState = 2;
    }
    const bool pump = mode & 0x20;
    if (pump) client.pumpState().LoggedIn = true;

    for (size_t at = 1; at < size && !world->process->ended(); at += state::kFrameSize) {
        state::WireFrame f{};
        const size_t n = std::min<size_t>(state::kFrameSize, size - at);
        std::copy_n(data + at, n, f.begin());
        client.connection().Winsock1_DataArrival(f);
        check(client.connection().DecodeFrame());
        world->dispatcher->DispatchMsg(shared.proto.Rinfo);
        const uint8_t cmd = f[3];
        if (cmd >= 72 && cmd <= 99) check(!world->process->ended());
        if (auto* http = world->http) {
            for (const QString& url : http->requests)
                check(url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                      url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive));
            http->requests.clear();
            http->complete(200, kMatchConfig);
        }
        if (pump && !world->process->ended()) {
            world->clock->sleep(1000);
            client.pump().TimerBong_Timer();
            // Frames are handled inside a tick, with the pump off.
            client.mainForm().TimerBong.setEnabled(false);
        }
        // Every end of a frame's handling restores the lobby window first, except the ends
        // of a departure (the own seat or account gone, a watched table left), which ask
        // the lobby for nothing.
        const bool departure = cmd == state::CmdContinue || cmd == state::CmdPlayerLeft;
        if (world->process->ended() && !departure) {
            check(world->lobby->count(platform::WM_SYSCOMMAND, testsupport::FakeLobby::kSend) >= 1);
        }
    }
    return 0;
}
