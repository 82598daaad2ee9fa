// The tournament clock pass that the pump runs on every tick: a call that the once-a-second
// gate turns back, and a full pass (the clock advanced, 18 listed matches counted down,
// the own match's strip and the button's captions, the match panel open on its first
// page with the detail of a running match). The figures are reported, not checked.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "laid_out_client.h"
#include "qt_main.h"
#include "tournament/time_text.h"

namespace {

constexpr int32_t kServerSecs = 1426742784;
constexpr int kMatches = 18;

// A laid-out client logged in, with 18 listed matches (the first the own running one,
// the rest waiting), the match panel open on page 1, and a server time received.
std::unique_ptr<app::Client> clockRig(benchmark::State& st, const QString& dir) {
    auto client = benchsupport::laidOut(st, dir);
    auto& t = client->tournament();
    auto& f = client->mainForm();
    f.TimerBong.setEnabled(false);
    t.initMatchDetailUI();
    t.initSortDetailUI();
    t.resetMatchDetailUI();
    t.resetSortDetailUI();

    tournament::MatchInfo info;
    info.MId = 1;
    info.MName = QStringLiteral("金币赛");
    t.AllMatch.push_back(info);
    t.AllMatchNum = 1;
    for (int i = 1; i <= kMatches; ++i) {
        tournament::MatchRecord r;
        r.CId = i;
        const bool own = i == 1;
        tournament::setStartTime(r.StratTime, r.StratSecs, own ? kServerSecs - 100 : kServerSecs + 600 * i);
        r.Duration = 1800;
        r.CPstate = own ? 1 : 0;
        r.CMstate = own ? 1 : 0;
        r.AllIndex = 1;
        r.SignNum = i;
        t.CurMatch.push_back(r);
    }
    t.CurMatchNum = kMatches;
    t.CurMatchShow = t.CurMatch;
    t.CurMatchShowNum = kMatches;
    t.MatchCfgOk = true;
    t.MatchListShown = true;
    client->pumpState().LoggedIn = true;

    f.Pic_matchDetail.show();
    f.Pic_matchDetail.tag = QStringLiteral("1");
    for (int j = 0; j < 5; ++j) f.ImgMatch[j].setVisible(true);
    f.LblShowName.setCaption(QStringLiteral("   Dunmarra") + info.MName);
    f.LblShowInfo[0].setCaption(t.CurMatch[1].StratTime);
    f.ImgShowMatch.setEnabledFlag(true);

    state::WireFrame reply{};
    reply[3] = 81;
    for (int k = 0; k < 4; ++k) reply[16 + k] = static_cast<uint8_t>(static_cast<uint32_t>(kServerSecs) >> (8 * k));
    t.CmdServerTime(reply);
    // The reply's first pass.
    t.refreshLeftTime();
    return client;
}

void BM_ClockCallTurnedBackByTheGate(benchmark::State& st) {
    QTemporaryDir dir;
    auto client = clockRig(st, dir.path());
    auto& t = client->tournament();
    for (auto _ : st) {
        t.refreshLeftTime();
        benchmark::DoNotOptimize(t.ServerTime);
    }
}
BENCHMARK(BM_ClockCallTurnedBackByTheGate)->Arg(1024)->Unit(benchmark::kNanosecond);

void BM_ClockFullPassEighteenMatchesPanelOpen(benchmark::State& st) {
    QTemporaryDir dir;
    auto client = clockRig(st, dir.path());
    auto& t = client->tournament();
    auto& clock = static_cast<platform::ManualClock&>(*client->services().clock);
    // The manual clock's step is inside the loop; BM_ManualClockStepAlone measures it.
    st.counters["armed_timers"] = static_cast<double>(clock.armedCount());
    for (auto _ : st) {
        clock.advance(1000);
        t.refreshLeftTime();
    }
    st.counters["server_secs_gained"] = static_cast<double>(t.ServerTime - kServerSecs);
}
BENCHMARK(BM_ClockFullPassEighteenMatchesPanelOpen)->Arg(1024)->Unit(benchmark::kMicrosecond);

// The manual clock's step alone (with whatever timers the laid-out table keeps armed), to
// subtract from the full pass.
void BM_ManualClockStepAlone(benchmark::State& st) {
    QTemporaryDir dir;
    auto client = clockRig(st, dir.path());
    auto& clock = static_cast<platform::ManualClock&>(*client->services().clock);
    for (auto _ : st) clock.advance(1000);
}
BENCHMARK(BM_ManualClockStepAlone)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

DUNMARRA_QT_BENCHMARK_MAIN()
