#pragma once
// The application object: owns the platform services, the shared state, the windows and
// one object per subsystem; builds each subsystem after those it holds, and forwards the
// subsystems' calls above themselves through its port.

#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chat/chat.h"
#include "common/image_ids.h"
#include "common/sound.h"
#include "connection/connection.h"
#include "connection/launch_line.h"
#include "connection/lobby_link.h"
#include "connection/pump.h"
#include "connection/reconnect.h"
#include "connection/socks5.h"
#include "connection/table_release.h"
#include "dispatch/dispatcher.h"
#include "items/goods_catalogue.h"
#include "items/exchange_window.h"
#include "items/goods_download.h"
#include "items/goods_window.h"
#include "items/items.h"
#include "items/prop_dll.h"
#include "items/vip_window.h"
#include "platform/event_guard.h"
#include "platform/prop_plugin.h"
#include "platform/services.h"
#include "settlement/settlement.h"
#include "state/shared.h"
#include "state/table_state.h"
#include "table/play.h"
#include "table/pump_steps.h"
#include "table/table_setup.h"
#include "table_window/exchange_frm.h"
#include "table_window/frm_goods.h"
#include "table_window/frm_reconnect.h"
#include "table_window/frm_rule.h"
#include "table_window/frm_vip.h"
#include "table_window/main_form.h"
#include "table_window/table_window.h"
#include "table_window/vos_set.h"
#include "table_window/window_state.h"
#include "tournament/tournament.h"

namespace app {

class Client {
  public:
    // The subsystems' calls above themselves in the layering, forwarded (client_port.h).
    class Port;
    // Makes the port the subsystems are built with; a test hands in its own (usually a
    // Port that watches some of the calls) to see what a subsystem asks of its neighbours.
    using PortMaker = std::function<std::unique_ptr<Port>(Client&)>;

    explicit Client(std::unique_ptr<platform::Services> services, PortMaker makePort = {});
    ~Client();

    platform::Services& services() { return *services_; }
    table_window::MainForm& mainForm() { return *mainForm_; }
    common::ImageIds& imageIds() { return imageIds_; }
    items::GoodsCatalogue& goods() { return *goods_; }
    // Loaded by start-up (hidden); null before.
    table_window::FrmGoods* frmGoods() { return frmGoods_.get(); }
    // Loads the goods window (hidden) with its clicks bound, unless it is loaded.
    table_window::FrmGoods& loadFrmGoods();
    // What the goods window shows.
    items::GoodsWindow& goodsWindow() { return *goodsWindow_; }

    state::Shared& shared() { return *shared_; }
    state::PumpState& pumpState() { return pumpState_; }
    state::TableState& tableState() { return table_; }
    connection::Connection& connection() { return *connection_; }
    connection::Pump& pump() { return *pump_; }
    connection::LobbyLink& lobby() { return *lobby_; }
    connection::TableRelease& release() { return *release_; }
    dispatch::Dispatcher& dispatcher() { return *dispatcher_; }
    tournament::Tournament& tournament() { return *tournament_; }
    settlement::Settlement& settlement() { return *settlement_; }
    items::Items& items() { return *items_; }
    chat::Chat& chat() { return *chat_; }
    // The system message line as the subsystems below the tournament reach it.
    state::SysMsgPort& sysMsg();
    connection::Socks5& socks() { return *socks_; }
    connection::Reconnector& reconnector() { return *reconnector_; }
    table_window::ReconnectWindow& reconnectWindow() { return *reconnectWindow_; }
    table_window::WindowState& windowState() { return *windowState_; }

    // The screen the layout is sized for: the primary screen unless a test sets it.
    std::optional<QSize> screenOverride;

    // The launch line as main() read it from the process arguments; start-up applies it.
    void setLaunch(connection::LaunchResult launch) { launch_ = std::move(launch); }
    const connection::LaunchResult& launch() const { return launch_; }
    // Reads the line and keeps it for start-up (tests).
    void setLaunchLine(const QString& line) { setLaunch(connection::ReadLaunchLine(line)); }
    // Music, effects and voices; its three switches are those of the table state.
    common::Sound& sound() { return *sound_; }
    // The prop plug-in and its state, and its start and shut-down.
    platform::PropHost& prop() { return prop_; }
    items::PropDll& propDll() { return *propControl_; }
    items::PropControl& propControl() { return *propControl_; }
    // Test seam: creates the plug-in instance in place of the loader of the program
    // folder's library (platform::loadPropPlugin), which runs while it is empty.
    std::function<platform::PropLoad()> createPropPluginForTest;
    // The rules window, loaded on first use.
    table_window::FrmRule& frmRule();
    bool frmRuleLoaded() const { return frmRule_ != nullptr; }
    // The VIP window, loaded (hidden, its clicks bound) on first use; null before.
    table_window::FrmVip& loadFrmVip();
    table_window::FrmVip* frmVip() { return frmVip_.get(); }
    // The jade exchange window, loaded on first use (hidden, its clicks bound, the
    // catalogue's first page shown); null before.
    table_window::ExchangeFrm& loadExchangeFrm();
    table_window::ExchangeFrm* exchangeFrm() { return exchangeFrm_.get(); }
    // What the VIP and exchange windows show and open.
    items::VipWindow& vipWindow() { return *vipWindow_; }
    items::ExchangeWindow& exchangeWindow() { return *exchangeWindow_; }
    // The sound settings dialog, loaded on first use.
    table_window::VosSet& vosSet();
    bool vosSetLoaded() const { return vosSet_ != nullptr; }

    // The table window's behaviour: caption, dialogs, keys, button bar, portraits.
    table_window::TableWindow& tableWindow() { return *tableWindow_; }
    // The table's one-time layout, the wall and the desk.
    table::TableSetup& tableSetup() { return *tableSetup_; }
    // The draws, discards and hands of the play at the table.
    table::Play& play() { return *play_; }
    // The pump's steps that drive the table between the player's clicks.
    table::PumpSteps& pumpSteps() { return *pumpSteps_; }

    // Loads the table window: runs the start-up sequence.
    void start();

    // The start-up sequence. Every run-time error inside it takes the error path: the
    // lobby window is restored, then the process ends, with no message.
    void Form_Load();

  private:
    // The sequence proper; it returns early where it ends the process.
    void formLoadSteps();
    void sizeWindow(QSize screen);
    void chooseScale(QSize screen);
    void buildLoginFrame();
    void registerOnBus();
    QSize screenSize() const;
    int warn(const QString& text);

    std::unique_ptr<platform::Services> services_;
    // Holds only the Client until a call comes, so it is made first and everything may be
    // built with it.
    std::unique_ptr<Port> port_;
    std::unique_ptr<state::Shared> shared_;
    connection::LaunchResult launch_;
    state::PumpState pumpState_;
    state::TableState table_;
    std::unique_ptr<table_window::MainForm> mainForm_;
    std::unique_ptr<connection::Connection> connection_;
    common::ImageIds imageIds_;
    std::unique_ptr<items::GoodsCatalogue> goods_;
    platform::PropHost prop_;
    std::unique_ptr<common::Sound> sound_;
    // The connection code.
    std::unique_ptr<connection::ConnectionLinks> links_;
    // The HTTP transfers made for the subsystems (the match configuration's), for
    // unbindEvents; each drops out when its owner destroys it.
    std::vector<QPointer<platform::HttpGet>> transfers_;
    std::unique_ptr<connection::TableRelease> release_;
    std::unique_ptr<connection::LobbyLink> lobby_;
    // The event guard's ending while the Client lives (platform/event_guard.h).
    std::unique_ptr<platform::EventEndingScope> eventEnding_;
    std::unique_ptr<connection::Pump> pump_;
    // The windows loaded on first use; they outlive what fills them.
    std::unique_ptr<table_window::FrmGoods> frmGoods_;
    std::unique_ptr<table_window::FrmRule> frmRule_;
    std::unique_ptr<table_window::VosSet> vosSet_;
    std::unique_ptr<table_window::FrmVip> frmVip_;
    std::unique_ptr<table_window::ExchangeFrm> exchangeFrm_;
    // The subsystems in the order they are built, each after those it holds; they are
    // destroyed the other way round.
    std::unique_ptr<connection::Socks5> socks_;
    std::unique_ptr<connection::Reconnector> reconnector_;
    std::unique_ptr<table_window::ReconnectWindow> reconnectWindow_;
    std::unique_ptr<table_window::TableWindow> tableWindow_;
    std::unique_ptr<table_window::WindowState> windowState_;
    std::unique_ptr<items::GoodsWindow> goodsWindow_;
    std::unique_ptr<items::GoodsDownload> goodsDownload_;
    std::unique_ptr<items::VipWindow> vipWindow_;
    std::unique_ptr<items::ExchangeWindow> exchangeWindow_;
    std::unique_ptr<items::Items> items_;
    std::unique_ptr<settlement::Settlement> settlement_;
    std::unique_ptr<tournament::Tournament> tournament_;
    std::unique_ptr<chat::Chat> chat_;
    std::unique_ptr<table::Play> play_;
    std::unique_ptr<table::TableSetup> tableSetup_;
    std::unique_ptr<items::PropControl> propControl_;
    std::unique_ptr<table::PumpSteps> pumpSteps_;
    std::unique_ptr<dispatch::Dispatcher> dispatcher_;

    // Builds the tunnel, the reconnect attempts and the reconnect window.
    void buildReconnect();
    // Builds what the VIP and exchange windows show, and binds the VIP badges and the jade
    // button to them.
    void buildVipAndExchange();
    // Unloads the loaded windows in the close order, then hides the table window.
    void unloadWindows();
    // Drops every event handler of the run, whoever bound it: those of every window in the
    // forms registry and of each of its controls and HTTP transfers
    // (platform::ui::unbindAllEvents), of every timer on the clock, of the socket, and of
    // the HTTP transfers made for the subsystems. The destructor calls it first, so that
    // no event raised during teardown reaches an object already destroyed; a new binding
    // needs nothing here.
    void unbindEvents();
};

}  // namespace app
