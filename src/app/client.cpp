/*
 * Builds the application object and tears it down. The constructor's initializer list makes the
 * services, the port, the shared state, the main form, the byte core and the goods catalogue, in
 * the order the members are declared in client.h. Its body then builds every other subsystem after
 * the objects it is handed a reference to, ending with the dispatcher, which holds nearly all of
 * them. It also binds the form, timer and socket events to those subsystems. The goods, VIP,
 * exchange, rules and sound-settings windows are made on their first request and are bound only
 * once. The destructor removes every event handler before any member is destroyed.
 */
#include "app/client.h"

#include <QThreadPool>
#include <algorithm>
#include <cstdint>
#include <span>

#include "app/client_port.h"
#include "platform/control_tree.h"
#include "platform/sys_command.h"
#include "common/picture_loaders.h"

namespace app {

// Members are initialized in their declaration order in client.h, not in the order written here.
// The lambdas below that capture *port_ or mainForm_->Winsock1() are valid only because port_ and
// mainForm_ are declared before connection_ and goods_; reordering the members would dereference a
// null pointer. An empty makePort falls back to a plain Port.
Client::Client(std::unique_ptr<platform::Services> services, PortMaker makePort)
    : services_(std::move(services)),
      port_(makePort ? makePort(*this) : std::make_unique<Port>(*this)),
      shared_(std::make_unique<state::Shared>()),
      mainForm_(std::make_unique<table_window::MainForm>(
          &services_->forms, *services_->clock,
          services_->makeTcpSocket ? services_->makeTcpSocket()
                                   : std::make_unique<platform::QtTcpSocket>(),
          services_->makeWebPanel)),
      // The lobby link and the tunnel hold the byte core, and chat is above it: it reaches
      // them through the port.
      connection_(std::make_unique<connection::Connection>(connection::ByteCoreLinks{
          .shared = *shared_,
          // A receive ring that would overflow ends the client after restoring the lobby.
          .onRecvOverflow =
              [&port = *port_] {
                  // The overflow ending goes through the port rather than the lobby link, because
                  // the lobby link does not exist yet when the byte core is built.
                  port.RestoreLobbyAndEnd(
                      platform::ExitFailure,
                      QStringLiteral("the receive ring is full: the server sent more than it holds"));
              },
          .proxyReplySink = [&port = *port_](std::span<const uint8_t> bytes) { port.ProxyOnData(bytes); },
          .onChatFrame = [&port = *port_] { port.OnChatFrame(); },
          .closeSocket = [&socket = mainForm_->Winsock1()] { socket.close(); },
      })),
      goods_(std::make_unique<items::GoodsCatalogue>(items::GoodsCatalogueLinks{
          .appPath = services_->appPath,
          .emptyMatchList = [&port = *port_] { port.emptyMatchList(); },
      })),
      prop_([&port = *port_] { port.propFault(); }) {
    // Qt spreads large blits and picture conversions over one helper thread per core; at the
    // table's picture sizes the hand-off costs more processor time than it saves, and every
    // idle helper keeps its stack and allocator arena for half a minute. Two are enough.
    QThreadPool& helpers = *QThreadPool::globalInstance();
    // The thread count is only ever lowered. With a default of 8 it becomes 2; with a default of 1
    // it stays 1.
    helpers.setMaxThreadCount(std::min(2, helpers.maxThreadCount()));
    // These defaults must be filled in before sound_ is built on the next lines, which
    // dereferences services_->sound. A test that supplies its own devices keeps them.
    if (!services_->sound) services_->sound = std::make_unique<platform::QtSoundDevice>();
    if (!services_->urlOpener) services_->urlOpener = std::make_unique<platform::QtUrlOpener>();
    // The three switches are passed as pointers into table_, which is a plain member, so they stay
    // valid for as long as the Client lives.
    sound_ = std::make_unique<common::Sound>(common::SoundLinks{
        .device = *services_->sound,
        .appPath = services_->appPath,
        .Detail = shared_->Detail,
        .musicOn = &table_.MusicOn,
        .voiceOn = &table_.VoiceOn,
        .soundOn = &table_.SoundOn,
    });
    auto& form = *mainForm_;

    // Every subsystem is built after those it holds, so none is built with, or patched to, a
    // link to an object that does not exist yet. A call above a subsystem in the layering
    // goes through the port, which forwards only once the Client is built.
    links_ = std::make_unique<connection::ConnectionLinks>(connection::ConnectionLinks{
        .shared = *shared_,
        .pump = pumpState_,
        .table = table_,
        .connection = *connection_,
        .Winsock1 = form.Winsock1(),
        .TimerBong = form.TimerBong,
        .TimerKeepAlive = form.TimerKeepAlive,
        .clock = *services_->clock,
        .process = *services_->process,
        .bus = *services_->bus,
        .port = *port_,
        .appPath = services_->appPath,
    });
    // release_ needs only the links. lobby_ needs release_, and pump_ needs both, which fixes the
    // order of these three builds.
    release_ = std::make_unique<connection::TableRelease>(*links_);
    // The table window's own handling of what the lobby link does not take: restore and
    // minimise requests.
    lobby_ = std::make_unique<connection::LobbyLink>(
        *links_, *release_, [&form](uint32_t msg, uint32_t wParam, uint32_t) -> uint32_t {
            // Every message that reaches this fallback is answered with 0, whether or not
            // applySysCommand acted on it.
            platform::applySysCommand(form, msg, wParam);
            return 0;
        });
    // A failure that a handler lets out of an event ends the client as the error paths do.
    eventEnding_ = std::make_unique<platform::EventEndingScope>(
        [this](const QString& cause) { lobby_->RestoreLobbyAndEnd(platform::ExitFailure, cause); });
    // The pump comes last of the connection objects because its handlers call into lobby_ and
    // release_.
    pump_ = std::make_unique<connection::Pump>(*links_, *lobby_, *release_);

    // Both timers and the socket's arrivals drive the pump. The byte count the socket reports is
    // ignored here, so the pump has to find out for itself what arrived.
    form.TimerBong.onTick = [this] { pump_->TimerBong_Timer(); };
    form.TimerKeepAlive.onTick = [this] { pump_->TimerKeepAlive_Timer(); };
    form.Winsock1().onDataArrival = [this](qint64) { pump_->Winsock1_DataArrival(); };
    // The real process end closes the socket, which writes out what was queued.
    services_->process->onEnd([this] { mainForm_->Winsock1().close(); });
    // This must come before tableWindow_ is built, which dereferences reconnectWindow_.
    buildReconnect();

    tableWindow_ = std::make_unique<table_window::TableWindow>(table_window::TableWindowLinks{
        .form = form,
        .conn = *links_,
        .release = *release_,
        .lobby = *lobby_,
        .prop = prop_,
        .forms = &services_->forms,
        .ids = imageIds_,
        .reconnectWindow = *reconnectWindow_,
        .port = *port_,
    });
    // windowState_ holds tableWindow_ and sound_, so it is built after both.
    windowState_ = std::make_unique<table_window::WindowState>(table_window::WindowStateLinks{
        .form = form,
        .table = table_,
        .lobby = *lobby_,
        .bus = *services_->bus,
        .sound = *sound_,
        .process = *services_->process,
        .window = *tableWindow_,
        .port = *port_,
        .prop = prop_,
    });
    // The form's state changes and its close request both go to windowState_, so a close runs the
    // same Form_Unload that the dispatcher reaches through its link.
    form.onStateChange = [this](platform::ui::Form::State now) { windowState_->stateChanged(now); };
    form.onCloseRequest = [this] { windowState_->Form_Unload(); };

    goodsWindow_ = std::make_unique<items::GoodsWindow>(items::GoodsWindowLinks{
        .goods = *goods_,
        .window = [&port = *port_]() -> table_window::FrmGoods& { return port.loadFrmGoods(); },
        .opener = *services_->urlOpener,
        .appPath = services_->appPath,
    });
    // goodsDownload_ holds goodsWindow_ as its view, so it is built after it.
    goodsDownload_ = std::make_unique<items::GoodsDownload>(items::GoodsDownloadLinks{
        .goods = *goods_,
        .window = [this]() -> table_window::FrmGoods& { return loadFrmGoods(); },
        .view = *goodsWindow_,
        .exitFlag = table_.ExitFlag,
    });
    // The VIP and exchange objects need only the shared state, the form and the opener, so they
    // can be built at this point.
    buildVipAndExchange();

    items_ = std::make_unique<items::Items>(items::ItemsLinks{
        .form = form,
        .window = *tableWindow_,
        .shared = *shared_,
        .table = table_,
        .connection = *connection_,
        .goods = *goods_,
        .clock = *services_->clock,
        .random = *services_->random,
        .sysMsg = *port_,
        .urlOpener = *services_->urlOpener,
        .appPath = services_->appPath,
    });
    settlement_ = std::make_unique<settlement::Settlement>(settlement::SettlementLinks{
        .form = form,
        .window = *tableWindow_,
        .shared = *shared_,
        .table = table_,
        .ids = imageIds_,
        .clock = *services_->clock,
        .appPath = services_->appPath,
        .sysMsg = *port_,
        .port = *port_,
    });
    // The tournament holds items_ and goodsWindow_, so it follows both.
    tournament_ = std::make_unique<tournament::Tournament>(tournament::TournamentLinks{
        .form = form,
        .table = table_,
        .clock = *services_->clock,
        .window = *tableWindow_,
        .shared = *shared_,
        .connection = *connection_,
        .goods = *goods_,
        .goodsWindow = *goodsWindow_,
        .frmGoods = [this]() -> table_window::FrmGoods& { return loadFrmGoods(); },
        .items = *items_,
        .pump = pumpState_,
        .appPath = services_->appPath,
        .makeHttpGet =
            [this] {
                // A test may supply its own transfer factory; otherwise a real HttpGet is made.
                auto transfer = services_->makeHttpGet ? services_->makeHttpGet()
                                                       : std::make_unique<platform::HttpGet>();
                // Only a QPointer is kept, while ownership goes back to the caller. When the owner
                // destroys the transfer, the QPointer becomes null, and unbindEvents skips it.
                transfers_.emplace_back(transfer.get());
                return transfer;
            },
    });
    chat_ = std::make_unique<chat::Chat>(chat::ChatLinks{
        .form = form,
        .window = *tableWindow_,
        .shared = *shared_,
        .pump = pumpState_,
        .table = table_,
        .connection = *connection_,
        .clock = *services_->clock,
        .random = *services_->random,
        .prop = prop_,
        .sound = *sound_,
        .sys = *port_,
        .appPath = services_->appPath,
    });
    // Key, change and tick events of the chat box are bound only after chat_ exists, so no event
    // can reach a null chat_.
    form.Chat.onKeyDown = [this](int k, int s) { chat_->Chat_KeyDown(k, s); };
    form.Chat.onKeyPress = [this](int c) { chat_->Chat_KeyPress(c); };
    form.Chat.onChange = [this] { chat_->Chat_Change(); };
    form.TimerChat.onTick = [this] { chat_->TimerChat_Timer(); };

    // play_ is built before tableSetup_ and pumpSteps_, which both hold it.
    play_ = std::make_unique<table::Play>(table::PlayLinks{
        .form = form,
        .shared = *shared_,
        .table = table_,
        .ids = imageIds_,
        .sound = *sound_,
        .clock = *services_->clock,
        .random = *services_->random,
        .connection = *connection_,
        .pump = pumpState_,
        .window = *tableWindow_,
        .lobby = *lobby_,
    });
    tableSetup_ = std::make_unique<table::TableSetup>(table::TableSetupLinks{
        .form = form,
        .window = *tableWindow_,
        .shared = *shared_,
        .table = table_,
        .ids = imageIds_,
        .sound = *sound_,
        .HideJadeTask = [&port = *port_] { port.HideJadeTask(); },
        .clock = *services_->clock,
        .random = *services_->random,
        .lobby = *lobby_,
        .play = *play_,
    });
    propControl_ = std::make_unique<items::PropControl>(items::PropControlLinks{
        .form = form,
        .shared = *shared_,
        .pump = pumpState_,
        .table = table_,
        .prop = prop_,
        .random = *services_->random,
        .connection = *connection_,
        .window = *tableWindow_,
        .clock = *services_->clock,
        .seedNow =
            [this] {
                // The seed is the whole seconds since midnight. For example, 13:45:30.250 is
                // 49,530,250 ms, which divided by 1000 gives 49,530.
                return static_cast<uint32_t>(services_->clock->timeOfDay().msecsSinceStartOfDay() / 1000);
            },
        .create =
            [this] {
                // The test factory replaces the loader of the library in the program folder when
                // it is set.
                return createPropPluginForTest ? createPropPluginForTest()
                                               : platform::loadPropPlugin(services_->appPath);
            },
        .settlement = *settlement_,
    });
    pumpSteps_ = std::make_unique<table::PumpSteps>(table::PumpStepsLinks{
        .form = form,
        .window = *tableWindow_,
        .shared = *shared_,
        .table = table_,
        .pump = pumpState_,
        .ids = imageIds_,
        .sound = *sound_,
        .clock = *services_->clock,
        .prop = prop_,
        .lobby = *lobby_,
        .process = *services_->process,
        .play = *play_,
        .port = *port_,
    });
    // The dispatcher is built last because it holds nearly every other subsystem, including the
    // settlement and the prop control.
    dispatcher_ = std::make_unique<dispatch::Dispatcher>(dispatch::DispatchLinks{
        .shared = *shared_,
        .pump = pumpState_,
        .table = table_,
        .connection = *connection_,
        .lobby = *lobby_,
        .release = *release_,
        .form = form,
        .process = *services_->process,
        .prop = prop_,
        .tournament = *tournament_,
        .appPath = services_->appPath,
        .setup = *tableSetup_,
        .play = *play_,
        .window = *tableWindow_,
        .ids = imageIds_,
        .sound = *sound_,
        .random = *services_->random,
        .propControl = *propControl_,
        .settlement = *settlement_,
        .clock = *services_->clock,
        .items = *items_,
        .goodsDownload = *goodsDownload_,
        .prompter = *services_->prompter,
        .Form_Unload = [this] { windowState_->Form_Unload(); },
    });
}

table_window::FrmGoods& Client::loadFrmGoods() {
    // The early return means the window is made and its clicks are bound at most once, however
    // many callers ask for it.
    if (frmGoods_) return *frmGoods_;
    frmGoods_ = std::make_unique<table_window::FrmGoods>(&services_->forms, *services_->clock);
    auto& w = *frmGoods_;
    w.iPic1_Click = [this](int index) { goodsWindow_->iPic1_Click(index); };
    w.ImgPage_Click = [this](int index) { goodsWindow_->ImgPage_Click(index); };
    w.imgExchange_Click = [this] { goodsWindow_->imgExchange_Click(); };
    // The download object binds its own handlers on the same window, after the clicks above.
    goodsDownload_->bind(w);
    return w;
}

void Client::buildVipAndExchange() {
    auto& form = *mainForm_;
    // The VIP window is loaded only when vipWindow_ calls its window link.
    vipWindow_ = std::make_unique<items::VipWindow>(items::VipWindowLinks{
        .shared = *shared_,
        .window = [this]() -> table_window::FrmVip& { return loadFrmVip(); },
        .table = form,
        .opener = *services_->urlOpener,
        .appPath = services_->appPath,
    });
    exchangeWindow_ = std::make_unique<items::ExchangeWindow>(items::ExchangeWindowLinks{
        .shared = *shared_,
        .window = [this]() -> table_window::ExchangeFrm& { return loadExchangeFrm(); },
        .windowIfLoaded = [this] { return exchangeFrm_.get(); },
        .form = form,
        .opener = *services_->urlOpener,
        .appPath = services_->appPath,
    });
    // The table window cannot reach the items module: the client binds its controls.
    form.img_vip.bindMembers(
        [this](platform::ui::Image& badge, int i) { badge.onClick = [this, i] { vipWindow_->img_vip_Click(i); }; });
    // Both mouse handlers forward to exchangeWindow_, which is built just above, so this binding
    // must follow it.
    form.ImgJadeExch.onMouseUp = [this](const platform::ui::MouseArgs&) { exchangeWindow_->ImgJadeExch_MouseUp(); };
    form.ImgJadeExch.onMouseMove = [this](const platform::ui::MouseArgs&) {
        exchangeWindow_->ImgJadeExch_MouseMove();
    };
}

table_window::FrmVip& Client::loadFrmVip() {
    // The window is made once; later calls return the same instance.
    if (frmVip_) return *frmVip_;
    frmVip_ = std::make_unique<table_window::FrmVip>(&services_->forms);
    frmVip_->ImgOpenvip_Click = [this] { vipWindow_->ImgOpenvip_Click(); };
    return *frmVip_;
}

table_window::ExchangeFrm& Client::loadExchangeFrm() {
    if (exchangeFrm_) return *exchangeFrm_;
    exchangeFrm_ = std::make_unique<table_window::ExchangeFrm>(&services_->forms);
    auto& w = *exchangeFrm_;
    auto& items = *exchangeWindow_;
    // These lambdas capture exchangeWindow_'s object by reference. The object is never replaced
    // after buildVipAndExchange, so the reference stays valid for the window's life.
    w.pageUp_Click = [&items] { items.pageUp_Click(); };
    w.pageDown_Click = [&items] { items.pageDown_Click(); };
    w.exchange_MouseDown = [&items] { items.exchange_MouseDown(); };
    w.img_buyvip_MouseDown = [&items] { items.img_buyvip_MouseDown(); };
    // The end of the window's load: the catalogue and its first page.
    items.LoadExchangeList();
    // The catalogue has to be loaded before its first page can be shown.
    items.ShowExchangePage(1);
    return w;
}

table_window::FrmRule& Client::frmRule() {
    // The window is made on first use and is handed the app path and the main form.
    if (!frmRule_)
        frmRule_ = std::make_unique<table_window::FrmRule>(&services_->forms, services_->appPath,
                                                           mainForm_.get());
    return *frmRule_;
}

table_window::VosSet& Client::vosSet() {
    if (!vosSet_) {
        std::array<int, 12> ids{};
        // The twelve image ids are read from imageIds_ when the dialog is first made, so later
        // changes to imageIds_ are not seen by it.
        for (int i = 0; i < 12; ++i) ids[static_cast<size_t>(i)] = imageIds_.VosPicIds(i);
        vosSet_ = std::make_unique<table_window::VosSet>(
            &services_->forms, *sound_, shared_->Detail, prop_, ids,
            [](int id, platform::ui::Image& ctl) {
                // The loader's result is converted to int before it is returned to the dialog.
                return int(common::LoadResToControl(id, QStringLiteral("GIF"), ctl));
            },
            table_window::VosSet::LoadDesign());
    }
    return *vosSet_;
}

void Client::unbindEvents() {
    // The registry holds this Client's windows only (the services are its own).
    for (platform::ui::Form* window : services_->forms.all()) platform::ui::unbindAllEvents(*window);
    // The clock is the Client's own too: every timer on it belongs to this run.
    for (platform::Timer* timer : services_->clock->timers()) timer->onTick = nullptr;
    // The socket's handlers are dropped separately from those of the form registry.
    mainForm_->Winsock1().unbindEvents();
    // Transfers already destroyed have null QPointers and are skipped.
    for (const QPointer<platform::HttpGet>& transfer : transfers_) {
        if (transfer) transfer->unbindEvents();
    }
}

// The order of the steps matters. The ending scope is dropped first, so that a failure raised
// during teardown does not call into lobby_.
Client::~Client() {
    // A failure an event lets out from here on no longer goes through the lobby link.
    eventEnding_.reset();
    // The windows and their timers outlive the subsystems their handlers reach (members go
    // in reverse order, the windows after the subsystems): every handler goes first, so
    // that no event raised while the subsystems are torn down reaches one.
    unbindEvents();
    // The window is unregistered from the bus by its caption, and only if a bus was supplied.
    if (services_->bus) services_->bus->unregisterWindow(mainForm_->caption());
}

// start only runs Form_Load; callers that need the launch line set must do so before this call.
void Client::start() { Form_Load(); }

// The port serves as the system message line for the subsystems that are handed sysMsg.
state::SysMsgPort& Client::sysMsg() { return *port_; }

}  // namespace app
