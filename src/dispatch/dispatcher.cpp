#include "dispatch/dispatcher.h"

#include <QUrl>
#include <exception>

#include "common/ini_file.h"
#include "platform/web_panel.h"
#include "state/checked.h"

namespace dispatch {

namespace {

// Commands whose echo bytes are not kept: the reconnect verdict and 71 to 99.
bool keepsEcho(uint8_t cmd) {
    return cmd != state::CmdReconnectResult && !(cmd > 70 && cmd < 100);
}

// Login frame positions.
constexpr int kTimeoutLimitByte = 9;
constexpr int kTurnTimeByte = 11;
constexpr int kVerdictByte = 15;
constexpr int kAdFirst = 16;
constexpr int kAdLast = 115;

}  // namespace

Dispatcher::Dispatcher(DispatchWiring w) : w_(std::move(w)) {}

void Dispatcher::DispatchMsg(state::MsgRecord& rinfo) {
    auto& msg = w_.shared.proto.Msg;
    // The echo step comes first and cannot fail: two fixed positions of the frame.
    if (keepsEcho(msg[3])) {
        w_.shared.proto.EchoBytes[0] = msg[state::kFrameEcho];
        w_.shared.proto.EchoBytes[1] = msg[state::kFrameEcho + 1];
    }
    try {
        select(rinfo);
    } catch (...) {
        // Every failure a handler does not deal with itself, typed or not, ends here.
        failurePath();
    }
}

void Dispatcher::failurePath() {
    // RestoreLobby ends the process itself when the lobby window is gone.
    try {
        if (!w_.process.ended()) w_.lobby.RestoreLobby();
    } catch (...) {
    }
    if (!w_.process.ended()) w_.process.end(1);
}

void Dispatcher::select(state::MsgRecord& info) {
    switch (info.cmd) {
        case 1:
            OnDraw(info);
            break;
        case 2:
            OnDiscard(info);
            break;
        case 3:
            OnSeatDraw(info);
            break;
        case 4:
            OnHandStart(info);
            break;
        case 5:
            OnDrawExtra(info);
            break;
        case 6:
            OnPrompt(info);
            break;
        case 7:
            OnAction(info);
            break;
        case 8:
            OnJingScore(info);
            break;
        case 9:
            OnSettleRow(info);
            break;
        case 10:
            OnHandRefresh(info);
            break;
        case 13:
            OnCountdownStart(info);
            break;
        case 14:
            OnJingReveal(info);
            break;
        case 15:
            OnMeldLayout(info);
            break;
        case 16:
            OnContinue(info);
            break;
        case 17:
            OnHandResult(info);
            break;
        case 18:
            OnLogin(info);
            break;
        case 19:
            OnChat(info);
            break;
        case 20:
            OnPlayerInfo(info);
            break;
        case 21:
            OnPlayerLeft(info);
            break;
        case 22:
            OnNotice(info);
            break;
        case 23:
            OnReady(info);
            break;
        case 29:
            OnReconnectResult(info);
            break;
        case 40:
            OnDeal(info);
            break;
        case 41:
            OnDealerWinds(info);
            break;
        case 46:
            if (w_.prop.running()) {
                w_.table.PropScoreCmd = true;
                toPlugin();
            }
            break;
        case 47:
            w_.hood.tournament->MsgDecode_47(w_.shared.proto.Msg);
            break;
        default:
            if (info.cmd >= 72 && info.cmd <= 99) {
                w_.hood.tournament->MsgDecode_Match(w_.shared.proto.Msg);
            } else {
                // 44, 45 and every command without a handler.
                toPlugin();
            }
            break;
    }
}

void Dispatcher::toPlugin() {
    if (w_.prop.running()) w_.prop.PropObj->Rec_MSG(w_.shared.proto.Msg);
}

// ---- Handlers of later steps: empty until they land. ----
void Dispatcher::OnDraw(state::MsgRecord&) {}
void Dispatcher::OnDiscard(state::MsgRecord&) {}
void Dispatcher::OnSeatDraw(state::MsgRecord&) {}
void Dispatcher::OnHandStart(state::MsgRecord&) {}
void Dispatcher::OnDrawExtra(state::MsgRecord&) {}
void Dispatcher::OnPrompt(state::MsgRecord&) {}
void Dispatcher::OnAction(state::MsgRecord&) {}
void Dispatcher::OnJingScore(state::MsgRecord&) {}
void Dispatcher::OnSettleRow(state::MsgRecord&) {}
void Dispatcher::OnHandRefresh(state::MsgRecord&) {}
void Dispatcher::OnCountdownStart(state::MsgRecord&) {}
void Dispatcher::OnJingReveal(state::MsgRecord&) {}
void Dispatcher::OnMeldLayout(state::MsgRecord&) {}
void Dispatcher::OnContinue(state::MsgRecord&) {}
void Dispatcher::OnHandResult(state::MsgRecord&) {}
void Dispatcher::OnPlayerInfo(state::MsgRecord&) {}
void Dispatcher::OnPlayerLeft(state::MsgRecord&) {}
void Dispatcher::OnNotice(state::MsgRecord&) {}
void Dispatcher::OnReady(state::MsgRecord&) {}
void Dispatcher::OnReconnectResult(state::MsgRecord&) {}
void Dispatcher::OnDeal(state::MsgRecord&) {}
void Dispatcher::OnDealerWinds(state::MsgRecord&) {}

// The decoder has already replaced the seat mask of a chat frame by the speaker's view;
// converting it again would give a wrong view, so the seat stays as it is.
void Dispatcher::OnChat(state::MsgRecord&) {}

template <class F>
void Dispatcher::ignoringFailure(F&& statement) {
    try {
        statement();
    } catch (...) {
    }
}

QString Dispatcher::operatorWeb() const {
    common::classIniFile ini;
    ini.setINIFileName(w_.appPath + QLatin1Char('/') + kSettingsFile);
    return ini.GetIniKey(kOperatorSection, kOperatorWebKey);
}

void Dispatcher::OnLogin(state::MsgRecord&) {
    auto& p = w_.pump;
    auto& t = w_.table;
    const auto& msg = w_.shared.proto.Msg;

    // What a new entry must not inherit, whatever the verdict.
    p.HoldFlag1 = false;
    p.HoldFlag2 = false;
    t.PropSeatResetDue = false;
    t.ExitFlag = false;
    p.HeldFrame1.fill(0);
    p.HeldFrame2.fill(0);
    t.HandStarted = 0;
    t.HandMoney.fill(0);
    w_.form.TimerKeepAlive.setEnabled(true);
    t.juNum = 0;
    t.FirstHand = true;
    p.LoginInFlight = false;

    const uint8_t verdict = state::frameByte(msg, kVerdictByte);
    if (verdict != 1) {
        w_.lobby.PostToLobby(connection::LmReconnect);
        w_.form.Sysmsg(0).Clear();
        w_.form.Sysmsg(1).Clear();
        w_.form.Sysmsg(0).AddItem(verdict == 2 ? kStartFailed : kVerifyFailed);
        w_.lobby.RestoreLobby();
        if (!w_.process.ended()) w_.process.end(0);
        return;
    }

    p.LoggedIn = true;
    w_.form.Sysmsg(0).Clear();
    w_.form.Sysmsg(1).Clear();
    w_.form.Sysmsg(0).AddItem(kLoginAccepted);
    const QString web = operatorWeb();
    w_.form.Sysmsg(1).AddItem(web.isEmpty() ? kWelcome : kWelcome + QLatin1Char(' ') + web);
    w_.hood.tournament->initMatchData();
    w_.hood.panels->hideMatchPanels();
    w_.lobby.PostToLobby(connection::LmSeated);
    t.CountdownDefault = state::frameByte(msg, kTurnTimeByte) & 0xF;
    if (t.NoTurnLimit) t.CountdownDefault = 0;
    t.TimeoutLimit = state::frameByte(msg, kTimeoutLimitByte);
    p.g_bCanRecon = true;
    QString ad;
    for (int i = kAdFirst; i <= kAdLast; ++i) {
        const uint8_t b = state::frameByte(msg, i);
        if (b == 0) break;
        ad += QChar::fromLatin1(static_cast<char>(b));
    }
    t.AdName = ad;

    // From here a failure is ignored, statement by statement: the entry stays accepted.
    if (t.AdName.isEmpty()) return;
    ignoringFailure([&] { t.GameAdUrl = t.AdName + QStringLiteral(".gamead"); });
    // The server chooses the address: an address the panel would not load (a local file,
    // a script, a bare path) leaves the panel as it was, neither shown nor raised.
    if (!platform::isNavigableAddress(QUrl(t.AdName.trimmed(), QUrl::StrictMode))) return;
    AdPanel& panel = *w_.hood.adPanel;
    ignoringFailure([&] { panel.Navigate(t.AdName); });
    ignoringFailure([&] { panel.ZOrderFront(); });
    ignoringFailure([&] { panel.Show(); });
}

}  // namespace dispatch
