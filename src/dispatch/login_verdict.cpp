// The login verdict (command 18): what a new entry resets, the refusal that hands the
// player back to the lobby, and the accepted entry's lines, settings and advertisement.

#include <QUrl>

#include "common/ini_file.h"
#include "dispatch/dispatcher.h"
#include "items/operator_page.h"
#include "platform/web_panel.h"
#include "state/checked.h"

namespace dispatch {

namespace {

// Login frame positions.
constexpr int kTimeoutLimitByte = 9;
constexpr int kTurnTimeByte = 11;
constexpr int kVerdictByte = 15;
constexpr int kAdFirst = 16;
constexpr int kAdLast = 115;

}  // namespace

QString Dispatcher::operatorWeb() const { return items::OperatorWeb(links_.appPath); }

void Dispatcher::OnLogin(state::MsgRecord&) {
    auto& p = links_.pump;
    auto& t = links_.table;
    const auto& msg = links_.shared.proto.Msg;

    // What a new entry must not inherit, whatever the verdict.
    p.HoldFlag1 = false;
    p.HoldFlag2 = false;
    t.PropSeatResetDue = false;
    t.ExitFlag = false;
    p.HeldFrame1.fill(0);
    p.HeldFrame2.fill(0);
    t.HandStarted = 0;
    t.HandMoney.fill(0);
    links_.form.TimerKeepAlive.setEnabled(true);
    t.juNum = 0;
    t.FirstHand = true;
    p.LoginInFlight = false;

    const uint8_t verdict = state::frameByte(msg, kVerdictByte);
    if (verdict != 1) {
        links_.lobby.PostToLobby(connection::LmReconnect);
        links_.form.Sysmsg(0).Clear();
        links_.form.Sysmsg(1).Clear();
        links_.form.Sysmsg(0).AddItem(verdict == 2 ? kStartFailed : kVerifyFailed);
        links_.lobby.RestoreLobby();
        if (!links_.process.ended()) links_.process.end(0);
        return;
    }

    p.LoggedIn = true;
    links_.goodsDownload.resume();
    links_.form.Sysmsg(0).Clear();
    links_.form.Sysmsg(1).Clear();
    links_.form.Sysmsg(0).AddItem(kLoginAccepted);
    const QString web = operatorWeb();
    links_.form.Sysmsg(1).AddItem(web.isEmpty() ? kWelcome : kWelcome + QLatin1Char(' ') + web);
    links_.tournament.initMatchData();
    links_.tournament.hideMatchPanels();
    links_.lobby.PostToLobby(connection::LmSeated);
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
    platform::ignoringFailure([&] { t.GameAdUrl = t.AdName + QStringLiteral(".gamead"); });
    // The server chooses the address: an address the panel would not load (a local file,
    // a script, a bare path) leaves the panel as it was, neither shown nor raised.
    if (!platform::isNavigableAddress(QUrl(t.AdName.trimmed(), QUrl::StrictMode))) return;
    platform::WebPanel& panel = links_.form.WebBrowser1();
    platform::ignoringFailure([&] { panel.Navigate(t.AdName); });
    platform::ignoringFailure([&] { panel.ZOrder(); });
    platform::ignoringFailure([&] { panel.show(); });
}

}  // namespace dispatch
