// The one main of glubbara_bench; every bench/*.cpp file adds its benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
