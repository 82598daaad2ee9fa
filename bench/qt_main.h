/*
 * Expands to a whole main() for benchmarks that need a Qt application. QT_QPA_PLATFORM is set
 * before the QApplication is constructed, because Qt chooses the platform at that point. The
 * application then stays alive while every benchmark runs.
 */
#pragma once
// The main() of the benchmarks that need a Qt application (headless unless the caller
// chose a platform).

#include <benchmark/benchmark.h>

#include <QApplication>

// Use it once per benchmark file, at global scope. A variable that is set but empty counts as
// unset. main() returns 0 whatever the benchmarks report.
#define DUNMARRA_QT_BENCHMARK_MAIN()                                                                  \
    int main(int argc, char** argv) {                                                                 \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
        QApplication app(argc, argv);                                                                 \
        benchmark::Initialize(&argc, argv);                                                           \
        benchmark::RunSpecifiedBenchmarks();                                                          \
        benchmark::Shutdown();                                                                        \
        return 0;                                                                                     \
    }
