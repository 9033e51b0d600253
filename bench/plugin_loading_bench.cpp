#include "VornInterface/PluginLibraries.h"
#include "tests/support/TestPaths.h"

#include <benchmark/benchmark.h>

#include <string>

// Finding, loading and binding the plugin libraries of the run folder. Libraries are never
// unloaded, so after the first round this measures the folder scan and the symbol binding.
static void BM_LoadPluginLibraries(benchmark::State& state)
{
    const std::string folder = (vorn_test::runFolder() / "_W2K_system").string();
    for (auto _ : state)
    {
        PluginLibraryLoadResult result = loadPluginLibraries(folder);
        benchmark::DoNotOptimize(result.libraries.data());
    }
}
BENCHMARK(BM_LoadPluginLibraries);
