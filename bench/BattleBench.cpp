// The battle headless on the shipped tables: one frame with 100 fighting units (controller,
// behaviour machines, skeletons, physics and projectiles), and a whole battle at the fixed 1/60 s
// step as a multiple of real time.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "AllocationCounter.h"
#include "Engine/Debug.h"
#include "Framework/Entity/Entity.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Entity/EnumEntity.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "support/BattleDriver.h"

using namespace Quillo;
namespace fs = std::filesystem;

namespace {

// This thread's CPU seconds: on a loaded machine the wall clock measures the neighbours too.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

fs::path Scratch(const char* name) {
    return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
}

// A main-line battle of the first timeline and age, started and running.
std::unique_ptr<TestSupport::BattleDriver> StartBattle(const char* name) {
    auto d = std::make_unique<TestSupport::BattleDriver>(Scratch(name), true, 5);
    if (!d->RunIntoLevel()) return nullptr;
    d->Fire(ReloadLevelEventArgs::Create(LevelType::MainLine, 1, 1));
    d->Frames(20);
    // The new level's bases arrive after the battle has started; entering Battling again gives
    // them their health.
    d->Fire(ChangeBattleStateEventArgs::Create(BattleState::Battling));
    d->Frames(2);
    return d->Level() && d->Level()->battleState == BattleState::Battling ? std::move(d) : nullptr;
}

// Shows a unit as the controller does, strong enough to stay on the field.
void AddUnit(LevelControl* level, int unitId, bool enemy, Engine::Vector3 pos) {
    const UnitData* u = level->dataUnit->GetUnitData(unitId);
    if (!u) return;
    auto* data = EntityDataUnit::Create(u, BIorF(u->Damage()), BIorF(1e9f), enemy, pos, level);
    level->entityLoader->ShowEntity<EntityUnitLogicBase>(
        static_cast<int>(EnumEntity::BaseUnit),
        [level, enemy](GameFramework::Entity* e) {
            auto* logic = e ? dynamic_cast<EntityUnitLogicBase*>(e->Logic()) : nullptr;
            if (logic)
                (enemy ? level->levelBattlingData.dicEnemyUnits : level->levelBattlingData.dicOurUnits)[e->Id()] =
                    logic;
        },
        data);
}

void BM_BattleFrame100Units(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    auto d = StartBattle("quillo-bench-frame-");
    if (!d) {
        state.SkipWithError("the battle did not start");
        return;
    }
    LevelControl* level = d->Level();
    for (EntityBase* b : {level->levelConstData.ourBase, level->levelConstData.enemyBase})
        if (b) b->SetBaseHealth(BIorF(1e12f));
    const int ours[] = {10101, 10102, 10103};
    for (int i = 0; i < 50; ++i) {
        float y = -0.8f + 1.4f * static_cast<float>(i % 10) / 9.0f;
        AddUnit(level, ours[i % 3], false, {-1.5f - 0.15f * static_cast<float>(i / 10), y, 0});
        AddUnit(level, ours[(i + 1) % 3], true, {1.5f + 0.15f * static_cast<float>(i / 10), y, 0});
    }
    d->Frames(120);  // shown, walking and fighting
    long before = BenchSupport::Allocations();
    for (auto _ : state) d->Frame();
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
        int frames = 0;
        // Troops every 1.5 s until a base falls (at most 10 minutes of battle).
        for (; frames < 36000 && level->battleState == BattleState::Battling; ++frames) {
            if (frames % 90 == 0) d->Fire(SendTroopEventArgs::Create(troops[(frames / 90) % 4]));
            d->Frame();
        }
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

}  // namespace
