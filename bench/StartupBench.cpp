// Start-up: the real game in a fresh process (bench/probe/StartupProbe.cpp), from main to the game
// procedure with the main line set up, content verification and skeleton parsing included and
// preload's 2.5 s wait left out. The reported time is the child's CPU time; wall_ms is its wall
// time. The data directory is kept between starts, as a player's is; first_cpu_ms is the first
// start of a fresh install (the full content check).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Framework/AtomicFile.h"

namespace {

// One start of the probe; false when it did not reach the game procedure.
bool StartOnce(const std::string& dataDir, double& wallMs, double& cpuMs) {
    std::string cmd = std::string("'") + QUILLO_STARTUP_PROBE + "' '" + dataDir + "' 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return false;
    int n = std::fscanf(p, "%lf %lf", &wallMs, &cpuMs);
    int status = ::pclose(p);
    return n == 2 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartupToGameProcedure(benchmark::State& state) {
    namespace fs = std::filesystem;
    auto dir = fs::temp_directory_path() / ("quillo-bench-start-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    GameFramework::AtomicFile::Write((dir / "settings.json").string(), R"({"Agreement": true})");
    double wall = 0, cpu = 0, firstCpu = 0, wallSum = 0;
    if (!StartOnce(dir.string(), wall, firstCpu)) {
        state.SkipWithError("the game procedure was not reached");
        return;
    }
    int runs = 0;
    for (auto _ : state) {
        if (!StartOnce(dir.string(), wall, cpu)) {
            state.SkipWithError("the game procedure was not reached");
            break;
        }
        state.SetIterationTime(cpu / 1000.0);
        wallSum += wall;
        ++runs;
    }
    state.counters["wall_ms"] = runs ? wallSum / runs : 0;
    state.counters["first_cpu_ms"] = firstCpu;
    fs::remove_all(dir);
}
BENCHMARK(BM_StartupToGameProcedure)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
