// Our MD5 against OpenSSL's (through EVP) at 4 KiB and 1 MiB. The "ratio" counter of the
// Ours runs is our throughput divided by the reference's, measured here side by side;
// the goal is at least 0.8 at both sizes.

#include "common/md5.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <vector>

namespace {

std::vector<uint8_t> input(size_t n) {
    std::vector<uint8_t> b(n);
    std::mt19937 rng(1);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
}

void ours(const std::vector<uint8_t>& b) {
    common::Md5 m;
    m.update(b);
    auto d = m.finish();
    benchmark::DoNotOptimize(d);
}

void reference(const std::vector<uint8_t>& b, EVP_MD_CTX* ctx) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    EVP_DigestUpdate(ctx, b.data(), b.size());
    EVP_DigestFinal_ex(ctx, d, &len);
    benchmark::DoNotOptimize(d);
}

// Seconds per digest of each, timed alternately over the same number of rounds.
double secondsPer(const std::function<void()>& f, int rounds) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / rounds;
}

void BM_Md5Ours(benchmark::State& state) {
    const auto b = input(static_cast<size_t>(state.range(0)));
    for (auto _ : state) ours(b);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(b.size()));

    // The ratio against the reference, from interleaved timings after the run.
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const int rounds = std::max(1, static_cast<int>((64 << 20) / b.size()));
    double oursBest = 1e9, refBest = 1e9;
    for (int rep = 0; rep < 5; ++rep) {
        oursBest = std::min(oursBest, secondsPer([&] { ours(b); }, rounds));
        refBest = std::min(refBest, secondsPer([&] { reference(b, ctx); }, rounds));
    }
    EVP_MD_CTX_free(ctx);
    state.counters["ratio"] = refBest / oursBest;
}

void BM_Md5OpenSsl(benchmark::State& state) {
    const auto b = input(static_cast<size_t>(state.range(0)));
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    for (auto _ : state) reference(b, ctx);
    EVP_MD_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(b.size()));
}

BENCHMARK(BM_Md5Ours)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK(BM_Md5OpenSsl)->Arg(4 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
