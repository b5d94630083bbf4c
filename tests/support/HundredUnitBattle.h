// The benchmarks' crowded battle, shared with the allocation test: a main-line battle of the first
// timeline and age with 50 strong units a side, walking and fighting, bases that do not fall.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Entity/EnumEntity.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "support/BattleDriver.h"

namespace TestSupport {

inline std::filesystem::path ScratchDir(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
}

// A main-line battle of the first timeline and age, started and running; null if it did not start.
inline std::unique_ptr<BattleDriver> StartBattle(const char* name) {
    using namespace Quillo;
    auto d = std::make_unique<BattleDriver>(ScratchDir(name), true, 5);
    d->StopRecords();  // the driver's event log is the harness's cost, not the game's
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
inline void AddUnit(Quillo::LevelControl* level, int unitId, bool enemy, Engine::Vector3 pos) {
    using namespace Quillo;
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

// Fifty units a side in ranks, shown, walking and fighting after two seconds; the bases cannot fall.
inline void FillWithHundredUnits(BattleDriver& d) {
    using namespace Quillo;
    LevelControl* level = d.Level();
    for (EntityBase* b : {level->levelConstData.ourBase, level->levelConstData.enemyBase})
        if (b) b->SetBaseHealth(BIorF(1e12f));
    const int ours[] = {10101, 10102, 10103};
    for (int i = 0; i < 50; ++i) {
        float y = -0.8f + 1.4f * static_cast<float>(i % 10) / 9.0f;
        AddUnit(level, ours[i % 3], false, {-1.5f - 0.15f * static_cast<float>(i / 10), y, 0});
        AddUnit(level, ours[(i + 1) % 3], true, {1.5f + 0.15f * static_cast<float>(i / 10), y, 0});
    }
    d.Frames(120);
}

}  // namespace TestSupport
