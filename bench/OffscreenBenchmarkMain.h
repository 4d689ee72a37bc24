#pragma once

// main() for benchmarks of windows: widgets need an application object, and
// the offscreen platform lets them run on a machine without a display.

#include <QApplication>
#include <benchmark/benchmark.h>

#define ZENTALO_OFFSCREEN_BENCHMARK_MAIN()                                                         \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        QApplication app(argc, argv);                                                              \
        ::benchmark::Initialize(&argc, argv);                                                      \
        ::benchmark::RunSpecifiedBenchmarks();                                                     \
        ::benchmark::Shutdown();                                                                   \
        return 0;                                                                                  \
    }
