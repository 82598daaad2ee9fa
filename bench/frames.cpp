// Frames per second through the byte core: SendMsg -> append -> take, and
// arrival -> DecodeFrame. Reported figures; no goal is set.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "connection/connection.h"

namespace {

// Each iteration queues one action record and takes one frame back into the same out buffer. So
// the measured cost is one send plus one take.
void BM_SendMsgAndTake(benchmark::State& state) {
    auto s = std::make_unique<state::Shared>();
    // The Shared is declared before conn, so it is destroyed after the connection built from it.
    connection::Connection conn({.shared = *s});
    state::MsgRecord rec;
    rec.cmd = state::CmdAction;
    rec.seat = 2;
    rec.Value = {1, 2, -3, 4};
    state::WireFrame out;
    for (auto _ : state) {
        conn.SendMsg(rec);
        conn.TakeSendFrame(out);
        benchmark::DoNotOptimize(out);
    }
    // kIsRate divides the iteration count by elapsed time, which gives frames per second.
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ChatSendAndTake(benchmark::State& state) {
    auto s = std::make_unique<state::Shared>();
    connection::Connection conn({.shared = *s});
    s->custom[0].name = "player";
    state::MsgRecord rec;
    rec.cmd = state::CmdChat;
    rec.Value = {1, 0, 0, 3};
    // Mixes non-ASCII and ASCII characters, so the chat path handles multi-byte text.
    const QString text = QString::fromUtf8("玩家说道: 你好, good game!");
    state::WireFrame out;
    for (auto _ : state) {
        // Reassigned inside the loop, so every iteration sends the same text whatever SendMsg does
        // to ChatText.
        s->proto.ChatText = text;
        conn.SendMsg(rec);
        conn.TakeSendFrame(out);
        benchmark::DoNotOptimize(out);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ArriveAndDecode(benchmark::State& state) {
    auto s = std::make_unique<state::Shared>();
    s->rings.TunnelUp = true;
    connection::Connection conn({.shared = *s});
    // A kFrameSize frame filled with 0x21. Only byte 3 differs, holding the CmdHandResult value.
    std::vector<uint8_t> frame(state::kFrameSize, 0x21);
    frame[3] = state::CmdHandResult;
    for (auto _ : state) {
        // One arrival is followed by one decode per iteration.
        conn.Winsock1_DataArrival(frame);
        conn.DecodeFrame();
        benchmark::DoNotOptimize(s->proto.Rinfo);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SendMsgAndTake);
BENCHMARK(BM_ChatSendAndTake);
BENCHMARK(BM_ArriveAndDecode);

}  // namespace

BENCHMARK_MAIN();
