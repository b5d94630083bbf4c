// The battle headless on the shipped tables: one frame with 100 fighting units (controller,
// behaviour machines, skeletons, physics and projectiles), and a whole battle at the fixed 1/60 s
// step as a multiple of real time.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>

#include "AllocationCounter.h"
#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/Entity/Entity.h"
#include "Framework/Layout/Layout.h"
#include "support/HundredUnitBattle.h"

using namespace Quillo;

namespace {

// This thread's CPU seconds: on a loaded machine the wall clock measures the neighbours too.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

using TestSupport::StartBattle;

void BM_BattleFrame100Units(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    auto d = StartBattle("quillo-bench-frame-");
    if (!d) {
        state.SkipWithError("the battle did not start");
        return;
    }
    LevelControl* level = d->Level();
    TestSupport::FillWithHundredUnits(*d);  // shown, walking and fighting
    long before = BenchSupport::Allocations();
    BenchSupport::TraceBegin();
    for (auto _ : state) d->Frame();
    BenchSupport::TraceEnd();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["units"] = static_cast<double>(level->levelBattlingData.dicOurUnits.size() +
                                                  level->levelBattlingData.dicEnemyUnits.size());
    state.counters["entities"] = static_cast<double>(level->entityLoader->GetAllEntities().size());
    Engine::Debug::SetEcho(true);
}
BENCHMARK(BM_BattleFrame100Units)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WholeBattleSpeed(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    double simulated = 0, wall = 0, cpu = 0;
    int battles = 0;
    long allocs = 0, totalFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto d = StartBattle("quillo-bench-battle-");
        if (!d) {
            state.SkipWithError("the battle did not start");
            break;
        }
        LevelControl* level = d->Level();
        const int troops[] = {10101, 10102, 10103, 10101};
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        double cpu0 = ThreadCpuSeconds();
        long before = BenchSupport::Allocations();
        BenchSupport::TraceBegin();
        int frames = 0;
        // Troops every 1.5 s until a base falls (at most 10 minutes of battle).
        for (; frames < 36000 && level->battleState == BattleState::Battling; ++frames) {
            if (frames % 90 == 0) d->Fire(SendTroopEventArgs::Create(troops[(frames / 90) % 4]));
            d->Frame();
        }
        BenchSupport::TraceEnd();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += ThreadCpuSeconds() - cpu0;
        allocs += BenchSupport::Allocations() - before;
        totalFrames += frames;
        simulated += frames / 60.0;
        ++battles;
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
    }
    state.counters["battle_s"] = battles ? simulated / battles : 0;
    state.counters["x_realtime"] = wall > 0 ? simulated / wall : 0;
    state.counters["x_realtime_cpu"] = cpu > 0 ? simulated / cpu : 0;
    state.counters["allocs_per_frame"] = totalFrames ? static_cast<double>(allocs) / totalFrames : 0;
    Engine::Debug::SetEcho(true);
}
BENCHMARK(BM_WholeBattleSpeed)->Unit(benchmark::kMillisecond)->Iterations(3);

// A new unit instance built from its loaded template (the parsed tree kept, as in a battle once the
// crowd grows) and destroyed again, in the running battle scene.
void BM_NewUnitInstance(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    auto d = StartBattle("quillo-bench-instance-");
    const std::string name = "Assets/GameMain/Entities/BaseUnit.json";
    auto bytes = GameFramework::AtomicFile::ReadAll(Engine::Device::ContentRoot() + "/" + name);
    if (!d || !bytes) {
        state.SkipWithError("the battle did not start");
        return;
    }
    auto asset = std::make_shared<GameFramework::Asset>(GameFramework::Asset{name, *bytes, ""});
    Engine::GameObject* holder = Engine::GameObject::Create("Bench Instances", nullptr);
    for (int i = 0; i < 2; ++i)
        Engine::GameObject::DestroyImmediate(GameFramework::Layout::Instantiate(asset, nullptr));
    for (auto _ : state)
        Engine::GameObject::DestroyImmediate(GameFramework::Layout::Instantiate(asset, holder->transform()));
    Engine::GameObject::DestroyImmediate(holder);
    Engine::Debug::SetEcho(true);
}
BENCHMARK(BM_NewUnitInstance)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
