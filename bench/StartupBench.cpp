// Start-up: from the first frame of the start-up scene to the game procedure with the main line
// set up, on the build's content. The 2.5 s wait of preload is not work: its frames are skipped
// from the timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "GameMain/Scripts/Procedure/Procedures.h"
#include "support/BattleDriver.h"

namespace {

void BM_StartupToGameProcedure(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("quillo-bench-start-" + std::to_string(::getpid()));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        TestSupport::BattleDriver d(dir);
        double waited = 0;
        bool entered = false;
        for (int i = 0; i < 2000 && !entered; ++i) {
            auto* preload = dynamic_cast<Quillo::ProcedurePreload*>(d.Current());
            bool waiting =
                preload && preload->Duration() > 0 && preload->Duration() < Quillo::ProcedurePreload::kWaitSeconds;
            auto before = std::chrono::steady_clock::now();
            d.Frame();
            if (waiting) waited += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
            entered = d.Level() != nullptr;
        }
        double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!entered) state.SkipWithError("the game procedure was not reached");
        // Manual time: the driver's teardown at the end of the body is not counted.
        state.SetIterationTime(total - waited);
    }
}
BENCHMARK(BM_StartupToGameProcedure)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
