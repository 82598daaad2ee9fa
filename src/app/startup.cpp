// The table window's load: the client's start-up sequence, in its order. It reaches every
// subsystem, so it lives with the Client.

#include <QGuiApplication>
#include <QScreen>

#include "app/client.h"
#include "app/client_port.h"
#include "connection/launch_line.h"
#include "connection/login_connect.h"
#include "platform/runtime_error.h"

namespace app {

namespace {

const QString kWarning = QStringLiteral("警告");
const QString kDefaultLobbyCaption = QStringLiteral("Pelko山庄");

// Limits that keep the name and the ticket inside the login frame, clear of the echo
// bytes: the name fills at most offsets 16-31, the ticket at most 32-259.
constexpr int kMaxNameBytes = 16;
constexpr int kMaxTicketBytes = 228;

// A launch line the client cannot start with: the run-time error of the error path, whose
// text says why without the text of any field.
class LaunchRefused : public platform::RuntimeError {
  public:
    explicit LaunchRefused(const QString& why) : RuntimeError(InvalidCall, why) {}
};

// Writes text one byte per character from offset `from`; anything but a 7-bit character,
// or more than `limit` of them, refuses the launch line.
void putSingleBytes(std::array<uint8_t, 272>& frame, int from, const QString& text, int limit,
                    const QString& what) {
    if (text.size() > limit)
        throw LaunchRefused(QStringLiteral("the %1 is longer than %2 characters")
                                .arg(what, QString::number(limit)));
    for (int k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (c >= 0x80)
            throw LaunchRefused(
                QStringLiteral("the %1 has a character other than 7-bit ASCII").arg(what));
        frame[static_cast<size_t>(from + k)] = static_cast<uint8_t>(c);
    }
}

}  // namespace

QSize Client::screenSize() const {
    if (screenOverride) return *screenOverride;
    if (auto* screen = QGuiApplication::primaryScreen()) return screen->size();
    return {1024, 768};
}

int Client::warn(const QString& text) {
    return platform::MessageBox(*services_->prompter).show(text, platform::MbOk, kWarning);
}

void Client::Form_Load() {
    // The error path, whatever failed (a run-time error of ours, a library's exception,
    // memory running out): back to the lobby, then end. No message; the failure record
    // says why.
    try {
        formLoadSteps();
    } catch (const LaunchRefused& refused) {
        lobby_->RestoreLobbyAndEnd(platform::ExitBadLaunchLine, refused.description());
    } catch (...) {
        lobby_->RestoreLobbyAndEnd();
    }
}

void Client::sizeWindow(QSize screen) {
    auto& form = *mainForm_;
    int winH, picTop, picH, winW, picLeft, picW;
    if (screen.height() > 768) {
        winH = 796;
        picTop = 20;
        picH = winH - 28;
        form.setGeometry(0, 0, form.width(), winH);
        tableWindow_->DrawSkin();
    } else {
        winH = screen.height();
        picTop = 0;
        picH = winH;
    }
    if (screen.width() > 1024) {
        winW = 1040;
        picLeft = 8;
        picW = winW - 16;
        form.setGeometry(0, 0, winW, winH);
        tableWindow_->DrawSkin();
    } else {
        winW = screen.width();
        picLeft = 0;
        picW = winW;
    }
    form.setGeometry(0, 0, winW, winH);
    form.Pic1.move(picLeft, picTop, picW, picH);
}

void Client::chooseScale(QSize screen) {
    auto& t = table_;
    auto& form = *mainForm_;
    if (screen.height() >= 768 && screen.width() >= 1024) {
        t.ScaleX = t.ScaleY = 1.0;
        return;
    }
    t.ScaleY = 600.0 / 768.0;
    t.ScaleX = 800.0 / 1024.0;
    form.Pic1.setPicture(platform::ui::Picture());
    form.Pic1.setPicture(form.Pic2.picture());
    form.Pic1.QWidget::lower();
    form.Host.move(5, 205 * t.ScaleY);
    form.Zhuang.move(48, 205 * t.ScaleY);
    form.setSysmsgFontSize(8);
}

void Client::buildLoginFrame() {
    auto& f = pumpState_.LoginFrame;
    f.fill(0);
    f[2] = 0;
    f[3] = static_cast<uint8_t>(state::CmdLogin);
    f[14] = 1;
    putSingleBytes(f, 16, shared_->custom[0].name, kMaxNameBytes,
                   QStringLiteral("account name (launch field 1)"));
    putSingleBytes(f, 32, shared_->launch.Ticket, kMaxTicketBytes,
                   QStringLiteral("ticket (launch field 2)"));
}

void Client::registerOnBus() {
    services_->bus->registerWindow(
        mainForm_->caption(),
        [this](uint32_t msg, uint32_t w, uint32_t l) { return lobby_->LobbyWndProc(msg, w, l); });
}

void Client::formLoadSteps() {
    auto& proc = *services_->process;
    auto& t = table_;
    auto& p = pumpState_;
    auto& form = *mainForm_;
    auto& launch = shared_->launch;

    // Nothing may arrive before the ring positions are reset.
    connection_->ResetQueues();

    if (!services_->singleInstance->tryAcquire()) {
        warn(QStringLiteral("Dunmarra游戏已经运行！"));
        lobby_->RestoreLobby();  // the lobby caption is still empty: nothing is sent
        proc.fail(platform::ExitAlreadyRunning,
                  QStringLiteral("another copy of the client is running"));
        return;
    }

    t.FirstHand = true;
    t.NoTurnLimit = false;
    t.CountdownDefault = 8;
    t.SeatChangeA = false;
    mainForm_->WebBrowser1().hide();
    mainForm_->WebBrowser2().hide();

    const QSize screen = screenSize();
    sizeWindow(screen);
    chooseScale(screen);

    t.WebNavError = false;
    release_->clearPumpFlags();
    t.ChatAllowed = true;
    p.LoginInFlight = false;

    t.MusicOn = t.VoiceOn = t.SoundOn = true;
    common::Sound& sound = *sound_;
    sound.InitSoundPaths();
    if (t.SoundOn) {
        sound.InitDirectSound();
        // These run even after a failed device start-up; with no device they play nothing.
        sound.StopWav();
        sound.PlayWav(sound.SoundFiles[1], true);
        sound.SetWavVolume(3000);
    }

    p.g_bCanRecon = false;
    t.HoldText.fill(QString());
    t.ShuffleState = 0;
    t.ShuffleIndex = 0;
    // The caption timer off, the banner hidden.
    port_->hideShuffleDisplay();
    t.ShuffleOn = false;
    t.ShufflePicClear = false;
    t.ShuffleText = {QStringLiteral("正在随机换座中.."), QStringLiteral("正在随机换座中..."),
                     QStringLiteral("正在随机换座中...."), QStringLiteral("正在随机换座中.....")};

    t.VideoEnabled = true;
    t.VideoStep.fill(false);

    t.DeskCleared = false;
    p.NoDataTicks = 0;
    t.ChatFlashCount = 0;
    t.PlayersKnown = 0;
    t.HandStarted = 0;
    t.ContinuePressed = false;

    t.LayoutBusy = true;
    imageIds_.InitImageIds(t.ScaleX);
    tableSetup_->LayoutDesk();
    t.LayoutBusy = false;

    t.juNum = 0;
    t.ViewRecordMode = false;
    t.LastDiscardImg = -1;
    t.BlinkTileIndex = -1;
    launch.UseOwnCaption = false;
    t.g_can_buy_flg = false;
    t.g_buy_smoke_num = 0;
    t.BuyDeferred = false;

    tournament_->initMatchData();
    port_->InitPrizeChipUI();
    t.G_MatchType = 0;
    tournament_->InitJadeTask();

    // The launch line. A refused line applies nothing, so its error path reaches no lobby.
    const connection::LaunchResult& line = launch_;
    if (line.kind == connection::LaunchResult::Kind::Empty) {
        warn(QStringLiteral("本游戏需从游戏大厅中启动！"));
        proc.fail(platform::ExitNoLaunchLine, line.refusal());
        return;
    }
    if (line.kind == connection::LaunchResult::Kind::Bad) throw LaunchRefused(line.refusal());
    connection::ApplyLaunch(line, *shared_);
    if (line.roomTitle) {
        form.Location.setFontSize(line.locationFontSize(t.ScaleX));
        form.Location.setCaption(*line.roomTitle);
    }
    t.G_MatchType = tournament_->GetMatchType(t.G_MatchID);
    tournament_->ShowMainFormByMatchType();
    // The lobby caption rule applies at once, so that every later failure restores the
    // lobby window the client was really started from.
    if (!launch.UseOwnCaption) launch.LobbyCaption = kDefaultLobbyCaption;

    if (!goods_->InitGoodsPath(launch.LobbyBase, launch.SiteNo))
        throw platform::RuntimeError(platform::RuntimeError::InvalidCall, goods_->faultText());
    switch (goods_->GetAllGoods()) {
        case items::GoodsLoad::Ok:
            break;
        case items::GoodsLoad::NoCatalogue:
            warn(QStringLiteral("请检查Pelko大厅配置文件！"));
            proc.fail(platform::ExitNoGoodsCatalogue,
                      QStringLiteral("no usable goods catalogue: %1 is missing, not well-formed or "
                                     "names no picture address")
                          .arg(goods_->ItemInfoPath));
            return;
        case items::GoodsLoad::Fault:
            throw platform::RuntimeError(platform::RuntimeError::InvalidCall, goods_->faultText());
    }

    frmGoods_.reset();
    loadFrmGoods();
    t.VideoSitAllowed = false;

    form.setSysmsgLine(QStringLiteral("正在连接服务器..."));

    form.TimerBong.setEnabled(false);
    shared_->rings.TunnelUp = true;

    buildLoginFrame();

    connection::ConnectForLogin(*links_);

    if (launch.UseOwnCaption) {
        form.setCaption(launch.OwnCaption);
        t.CountdownDefault = 0;
        t.NoTurnLimit = true;
    } else {
        form.setCaption(table_window::MainForm::kDesignCaption);
    }

    lobby_->RestoreLobby();
    if (proc.ended()) return;

    form.show();
    // The first showing is a change of window state like any other: the restore branch
    // runs, which minimises the lobby window.
    windowState_->Form_Resize();
    if (proc.ended()) return;
    tableSetup_->LayoutDeskControls();

    shared_->custom[0].seat = 0;
    t.LongLeaveWait = false;
    t.ExitCancelled = false;

    // From here on the lobby's messages are answered.
    registerOnBus();
}

}  // namespace app
