/*
 * Turns the controller's init data into a playable battlefield and keeps the lists of its units. A
 * set-up builds the constant record (rows of both sides, wave rule, effects, bases) in one piece
 * and replaces the battling record; bases and units are then requested from the entity loader with
 * values from these records. Entities arrive through callbacks, which compare an id or the battle
 * generation with the controller's current one before recording anything. The records live in
 * LevelControl, and a base pointer in them can outlast its entity, so it goes through IsSet before
 * use.
 */
#include "GameMain/Scripts/Level/LevelBattlefield.h"

#include <algorithm>
#include <limits>
#include <map>

#include "Framework/Components/EntityComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataBase.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Entity/EnumEntity.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/Level/LevelHelpers.h"
#include "GameMain/Scripts/Level/LevelManager.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "GameMain/Scripts/Utility/RandomUtility.h"

namespace Quillo {
using namespace GameFramework;
using LevelHelpers::AgePower;
using LevelHelpers::ElementOr;
using LevelHelpers::WorldPos;

namespace {

// An effect missing from the map counts as 1, which changes nothing where the value is used as a
// factor.
BIorF EffectOf(const std::map<EffectType, BIorF>& effects, EffectType type) {
    auto it = effects.find(type);
    return it != effects.end() ? it->second : BIorF(1);
}

}  // namespace

// ---------------------------------------------------------------- set-up

bool LevelBattlefield::BuildConstData(bool keepBases) {
    // Everything is collected in a local record and moved into the controller as the last step, so
    // each failed lookup returns with the old record untouched. With keepBases the base pointers
    // and ids are carried over, since that final move would otherwise lose bases that are still on
    // the field.
    LevelControl& c = control_;
    if (!c.dataLevel || !c.dataPlayer) return false;
    const int L = c.levelInitData.currentLevel;
    const int T = c.levelInitData.currentTimeline;
    const UserData& u = c.dataPlayer->userData;
    LevelConstData d;
    if (keepBases) {
        d.ourBase = c.levelConstData.ourBase;
        d.enemyBase = c.levelConstData.enemyBase;
        d.ourBaseId = c.levelConstData.ourBaseId;
        d.enemyBaseId = c.levelConstData.enemyBaseId;
    }
    const LevelData* enemyRow = nullptr;
    const LevelData* ourRow = nullptr;
    switch (c.levelInitData.currentLevelType) {
        case LevelType::MainLine: {
            // In the main line the level number is the enemy's age. The sides are looked up
            // separately: the enemy by the timeline and age of the init data, our side by the
            // player's own timeline and age.
            enemyRow = c.dataLevel->GetLevelData(T, L);
            ourRow = c.dataLevel->GetLevelData(u.CurrentTimeline, u.CurrentAge);
            if (!enemyRow || !ourRow) {
                Log::Error("No main-line level row for timeline {0}, age {1} (player age {2}).", T, L, u.CurrentAge);
                return false;
            }
            d.currentLevelData = LevelMustData{enemyRow->Map(), enemyRow->Units(), enemyRow->WaveConfig(), enemyRow};
            break;
        }
        case LevelType::ZombieRush: {
            const DungeonIData* D = c.dataLevel->GetDungeonIData(DataLevel::DungeonRowId(L));
            // The enemy side has no level row here: its units come from the dungeon row and its
            // SourceLevelData stays null. Only our side needs one, taken at the dungeon's
            // PlayerAge.
            ourRow = D ? c.dataLevel->GetLevelData(D->PlayerAge()) : nullptr;
            if (!D || !ourRow || L < 1) {
                Log::Error("No zombie-rush row for level {0}.", L);
                return false;
            }
            d.sourceDungeonIData = D;
            d.currentLevelData =
                LevelMustData{"BattleBg/bg_zombie_rush", D->EnemyUnits(),
                              ElementOr(D->WaveConfig(), DataLevel::DungeonWaveIndex(L), 0, "WaveConfig"), nullptr};
            break;
        }
        case LevelType::Legends: {
            const DungeonIIData* D = c.dataLevel->GetDungeonIIData(DataLevel::DungeonRowId(L));
            // Both sides use level rows named by the dungeon row, so the player's own age does not
            // decide which units either side fields.
            enemyRow = D ? c.dataLevel->GetLevelData(D->EnermyAge()) : nullptr;
            ourRow = D ? c.dataLevel->GetLevelData(D->PlayerAge()) : nullptr;
            if (!D || !enemyRow || !ourRow || L < 1) {
                Log::Error("No legends row for level {0}.", L);
                return false;
            }
            d.sourceDungeonIIData = D;
            d.currentLevelData =
                LevelMustData{"BattleBg/bg_legends", enemyRow->Units(),
                              ElementOr(D->WaveConfig(), DataLevel::DungeonWaveIndex(L), 0, "WaveConfig"), enemyRow};
            break;
        }
        default:
            Log::Error("Unknown level type {0}.", static_cast<int>(c.levelInitData.currentLevelType));
            return false;
    }
    d.currentOurLevelData = LevelMustData{"", ourRow->Units(), 0, ourRow};
    // The wave number was chosen in the switch above. Without its row there is no troop schedule,
    // so the set-up is refused before anything is stored.
    const WaveData* wave = c.dataLevel->GetWaveData(d.currentLevelData.WaveConfig);
    if (!wave) {
        Log::Error("No wave row {0} for level type {1}, level {2}.", d.currentLevelData.WaveConfig,
                   LevelHelpers::LevelTypeName(c.levelInitData.currentLevelType), L);
        return false;
    }
    d.currentLevelSendTroopsRule = wave->SpawnConfig();
    auto effects = c.dataPlayer->GetAllEffect();
    d.ourUnitDamageIncrease = EffectOf(effects, EffectType::UnitDamage);
    d.ourUnitHealthIncrease = EffectOf(effects, EffectType::UnitHealth);
    d.ourBaseHealthIncrease = EffectOf(effects, EffectType::BaseHealth);
    d.coinGainedIncrease = EffectOf(effects, EffectType::CoinsGained);
    d.criticalChance = EffectOf(effects, EffectType::CriticalChance).f;
    d.criticalDamage = EffectOf(effects, EffectType::CriticalDamage).f;
    d.blockChance = EffectOf(effects, EffectType::BlockChance).f;
    d.extraCoinChance = EffectOf(effects, EffectType::ExtraCoins).f;
    d.extraFoodChance = EffectOf(effects, EffectType::ExtraFood).f;
    // Depends on the timeline of the init data alone; StrengthMultipliers applies it to main-line
    // enemies only.
    d.enemyDifficulty = NumericalValueUtility::EnemyDifficulty(T);
    c.levelConstData = std::move(d);
    return true;
}

void LevelBattlefield::FreshBattlingData(bool countTargets) {
    // Starting from a new record also empties both unit lists. The target is summed in 64 bits and
    // capped at the int32 maximum, so two troops of 2,000,000,000 give 2147483647 instead of
    // wrapping round.
    LevelBattlingData b;
    if (countTargets) {
        int64_t total = 0;
        for (const TimeTroop& wave : control_.levelConstData.currentLevelSendTroopsRule)
            for (const auto& [index, count] : wave.troops) total += count;
        b.targetDefeatEnemyCount = static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
    }
    control_.levelBattlingData = std::move(b);
}

bool LevelBattlefield::ReloadLevelByInitData() {
    LevelControl& c = control_;
    // A refused set-up leaves the battlefield as it was (the records are only replaced whole).
    if (!BuildConstData(true)) return false;
    // Coins still in flight are credited while the old battling record is in place, because
    // FreshBattlingData replaces it further down.
    c.CreditCoinsInFlight();
    // With a new generation, the callbacks in ShowUnit drop units that were requested before this
    // set-up but arrive after it.
    ++c.battleGeneration;
    c.sequences.KillAll();
    LevelConstData& d = c.levelConstData;
    // A base already on the field is reused rather than shown again. IsSet guards the call, as the
    // carried-over pointer may belong to an entity that has gone.
    if (c.IsSet(d.ourBase, d.ourBaseId)) d.ourBase->UpdateLevelResources();
    if (c.levelInitData.currentLevelType == LevelType::MainLine) {
        if (c.IsSet(d.enemyBase, d.enemyBaseId)) {
            d.enemyBase->UpdateLevelResources();
        } else {
            // After a dungeon battle the enemy base is hidden: bring it back.
            d.enemyBase = nullptr;
            CreateEnemyBaseEntity();
        }
    } else if (c.IsSet(d.enemyBase, d.enemyBaseId)) {
        // The other level types are played without an enemy base. Its pointer and id stay in the
        // record, and the next main-line set-up finds through IsSet that it has to be created
        // again.
        c.entityLoader->HideEntity(d.enemyBaseId);
    }
    FreshBattlingData(true);
    if (c.levelManager) {
        c.levelManager->UseLevelEdge(c.levelInitData.currentLevelType);
        c.levelManager->ChangeLevelBg(d.currentLevelData.Map);
    }
    // A set-up over a settled (paused) battle must not leave the new one paused.
    c.Resume();
    return true;
}

void LevelBattlefield::ResetLevel() {
    LevelControl& c = control_;
    // The order matters: coins are credited before the battling record is replaced, and Resume
    // runs while the loader still holds the entities it has to reach.
    c.CreditCoinsInFlight();
    c.Resume();
    c.sequences.KillAll();
    ++c.battleGeneration;
    if (c.entityLoader) c.entityLoader->HideAllEntity();
    if (auto* entities = GameEntry::Entity()) entities->HideAllLoadedEntities();
    // Cleared one by one because a refused BuildConstData below keeps the old record, which would
    // otherwise go on naming the hidden bases.
    c.levelConstData.ourBase = nullptr;
    c.levelConstData.enemyBase = nullptr;
    c.levelConstData.ourBaseId = 0;
    c.levelConstData.enemyBaseId = 0;
    if (!c.dataPlayer) return;
    // Whichever level type was played, the field goes back to the main line at the player's
    // timeline and current enemy age.
    c.levelInitData =
        LevelInitData{LevelType::MainLine, c.dataPlayer->userData.CurrentTimeline, c.dataPlayer->CurrentEnemyAge};
    if (!BuildConstData(false)) {
        // Without the level rows the battling record is still emptied, but no background is
        // changed and no base is requested.
        FreshBattlingData(false);
        return;
    }
    FreshBattlingData(false);
    if (c.levelManager) c.levelManager->ChangeLevelBg(c.levelConstData.currentLevelData.Map);
    UpdateLevelEntities();
}

void LevelBattlefield::UpdateLevelEntities() {
    CreateOurBaseEntity();
    if (control_.levelInitData.currentLevelType == LevelType::MainLine) CreateEnemyBaseEntity();
}

void LevelBattlefield::CreateOurBaseEntity() {
    ShowBase(false);
}

void LevelBattlefield::CreateEnemyBaseEntity() {
    ShowBase(true);
}

void LevelBattlefield::ShowBase(bool isEnemy) {
    LevelControl& c = control_;
    if (!c.entityLoader) return;
    Engine::Transform* anchor =
        c.levelManager ? (isEnemy ? c.levelManager->enemyBase : c.levelManager->ourBase) : nullptr;
    // The row belongs to the side shown: the enemy's from the level being played, ours from the
    // record of our own side.
    const auto& source = isEnemy ? c.levelConstData.currentLevelData.SourceLevelData
                                 : c.levelConstData.currentOurLevelData.SourceLevelData;
    auto* data = EntityDataBase::Create(isEnemy, WorldPos(anchor), &c, source);
    int& id = isEnemy ? c.levelConstData.enemyBaseId : c.levelConstData.ourBaseId;
    // The returned id identifies the latest request for this side; the callback below checks its
    // entity against it.
    id = c.entityLoader->ShowEntity<EntityBase>(
        static_cast<int>(EnumEntity::Base),
        [this, isEnemy](Entity* e) {
            LevelConstData& d = control_.levelConstData;
            int& shownId = isEnemy ? d.enemyBaseId : d.ourBaseId;
            // A base whose request was replaced or reset in the meantime no longer matches and is
            // not recorded. If entity 12 was requested and then 15, only 15 gets into the record.
            if (!e || e->Id() != shownId) return;
            (isEnemy ? d.enemyBase : d.ourBase) = dynamic_cast<EntityBase*>(e->Logic());
            // A base that arrives after the battle started still gets its health.
            if (control_.battleState == BattleState::Battling) GiveBaseHealth(isEnemy);
        },
        data);
}

void LevelBattlefield::GiveBaseHealth(bool isEnemy) {
    LevelControl& c = control_;
    // Does nothing for a base that is not on the field yet; ShowBase calls this again when the
    // base arrives during a battle. The battle may therefore start before its bases have loaded.
    if (!c.dataPlayer) return;
    LevelConstData& d = c.levelConstData;
    if (isEnemy) {
        if (c.IsSet(d.enemyBase, d.enemyBaseId))
            d.enemyBase->SetBaseHealth(BIorF(
                NumericalValueUtility::EnemyBaseHealth(c.levelInitData.currentLevel, c.levelInitData.currentTimeline)));
        return;
    }
    if (!c.IsSet(d.ourBase, d.ourBaseId)) return;
    const UserData& u = c.dataPlayer->userData;
    BIorF h;
    // In a dungeon our health comes from the dungeon row, in the main line from the player's age
    // and base health level. The health effect multiplies either one: a BaseHp of 200 with an
    // effect of 1.5 gives 300.
    if (c.levelInitData.currentLevelType == LevelType::ZombieRush && d.sourceDungeonIData)
        h = BIorF(static_cast<float>(d.sourceDungeonIData->BaseHp()));
    else if (c.levelInitData.currentLevelType == LevelType::Legends && d.sourceDungeonIIData)
        h = BIorF(static_cast<float>(d.sourceDungeonIIData->BaseHp()));
    else
        h = BIorF(NumericalValueUtility::OurBaseBaseHealth(u.CurrentAge, u.AgeBaseHealthLevel));
    d.ourBase->SetBaseHealth(h * d.ourBaseHealthIncrease);
}

// ---------------------------------------------------------------- troops

std::pair<BIorF, BIorF> LevelBattlefield::StrengthMultipliers(int type, bool isEnemy) const {
    // Main-line units get one factor for both damage and health: AgePower of their side's age, or
    // of age 1 if the row is absent. For enemies the difficulty multiplies it.
    const LevelConstData& d = control_.levelConstData;
    const LevelType t = control_.levelInitData.currentLevelType;
    if (t == LevelType::MainLine) {
        if (!isEnemy) {
            const LevelData* row = d.currentOurLevelData.SourceLevelData;
            BIorF p = AgePower(row ? row->Age() : 1);
            return {p, p};
        }
        const LevelData* row = d.currentLevelData.SourceLevelData;
        BIorF p = d.enemyDifficulty * AgePower(row ? row->Age() : 1);
        return {p, p};
    }
    const std::vector<int>* atk = nullptr;
    const std::vector<int>* hp = nullptr;
    if (t == LevelType::ZombieRush && d.sourceDungeonIData) {
        const DungeonIData* D = d.sourceDungeonIData;
        atk = isEnemy ? &D->EnermyAtkMultiple() : &D->SelfAtkMultiple();
        hp = isEnemy ? &D->EnermyHpMultiple() : &D->SelfHpMultiple();
    } else if (t == LevelType::Legends && d.sourceDungeonIIData) {
        const DungeonIIData* D = d.sourceDungeonIIData;
        atk = isEnemy ? &D->EnermyAtkMultiple() : &D->SelfAtkMultiple();
        hp = isEnemy ? &D->EnermyHpMultiple() : &D->SelfHpMultiple();
    }
    // A dungeon type without its source row leaves units at their table strength.
    if (!atk || !hp) return {BIorF(1), BIorF(1)};
    const BIorF hundred(100);
    // Dungeon multiples are percentages listed by unit type, counted from 1: type 2 with the list
    // 100, 150 reads 150 and gives 1.5. The fallback of 100 stands for a factor of 1.
    return {BIorF(static_cast<float>(ElementOr(*atk, type - 1, 100, "Attack multiple"))) / hundred,
            BIorF(static_cast<float>(ElementOr(*hp, type - 1, 100, "Health multiple"))) / hundred};
}

int LevelBattlefield::UnitCost(int type) const {
    // Reads the cost at the player's current timeline and age whatever level is being played, for
    // enemy units too. The data pointers are used unchecked here, so callers must test them first,
    // as both creating methods do. Type 1 takes the first UnitFood entry, and a missing row costs
    // 0.
    const UserData& u = control_.dataPlayer->userData;
    const LevelData* own = control_.dataLevel->GetLevelData(u.CurrentTimeline, u.CurrentAge);
    return own ? ElementOr(own->UnitFood(), type - 1, 0, "UnitFood") : 0;
}

void LevelBattlefield::CreateOurUnit(int unitId) {
    LevelControl& c = control_;
    if (!c.dataUnit || !c.dataLevel || !c.dataPlayer || !c.entityLoader) return;
    const UnitData* u = c.dataUnit->GetUnitData(unitId);
    if (!u) {
        Log::Error("Can not send unit {0}: the Unit table has no such row.", unitId);
        return;
    }
    auto [md, mh] = StrengthMultipliers(u->Type(), false);
    // Strength is the table value times the player's effect times the type multiplier: 100 health
    // with an effect of 1.2 and a multiplier of 1.5 becomes 180.
    BIorF damage = BIorF(u->Damage()) * c.levelConstData.ourUnitDamageIncrease * md;
    BIorF health = BIorF(static_cast<float>(u->Hp())) * c.levelConstData.ourUnitHealthIncrease * mh;
    LevelBattlingData& b = c.levelBattlingData;
    bool buffed = false;
    if (b.buffNextUnit) {
        // The buff serves a single unit and is used up here, after the row check, so a send that
        // fails there does not waste it. It multiplies on top of the rest: the 180 health above
        // becomes 360 with a buffValue of 2.
        b.buffNextUnit = false;
        damage = damage * BIorF(b.buffValue);
        health = health * BIorF(b.buffValue);
        buffed = true;
    }
    Engine::Vector3 anchor = WorldPos(c.levelManager ? c.levelManager->ourBase : nullptr);
    // The small random height keeps units sent from the same point from all starting on one spot.
    Engine::Vector3 position(anchor.x, anchor.y + RandomUtility::RandomFloat(-0.05f, 0.05f), 0);
    auto* data = EntityDataUnit::Create(u, damage, health, false, position, &c);
    data->SetCost(UnitCost(u->Type()));
    ShowUnit(static_cast<int>(EnumEntity::BaseUnit), data, false, buffed);
}

void LevelBattlefield::CreateEnemyUnit(int unitId, int numIndex) {
    (void)numIndex;
    LevelControl& c = control_;
    if (!c.dataUnit || !c.dataLevel || !c.dataPlayer || !c.entityLoader) return;
    const UnitData* u = c.dataUnit->GetUnitData(unitId);
    if (!u) {
        Log::Error("Can not spawn wave unit {0}: the Unit table has no such row.", unitId);
        return;
    }
    auto [md, mh] = StrengthMultipliers(u->Type(), true);
    // Enemies get neither the player's effects nor the buff. The multiplier alone scales their
    // table values and already contains the difficulty in the main line.
    BIorF damage = BIorF(u->Damage()) * md;
    BIorF health = BIorF(static_cast<float>(u->Hp())) * mh;
    Engine::Vector3 anchor = WorldPos(c.levelManager ? c.levelManager->enemyBase : nullptr);
    // Zombie-rush enemies are spread over a height of 5, those of other levels over 0.1. Only x is
    // taken from the base point.
    float y = c.levelInitData.currentLevelType == LevelType::ZombieRush ? RandomUtility::RandomFloat(-2.5f, 2.5f)
                                                                        : RandomUtility::RandomFloat(-0.05f, 0.05f);
    auto* data = EntityDataUnit::Create(u, damage, health, true, Engine::Vector3(anchor.x, y, 0), &c);
    data->SetCost(UnitCost(u->Type()));
    ShowUnit(static_cast<int>(EnumEntity::BaseUnit), data, true, false);
}

void LevelBattlefield::ShowUnit(int entityTypeId, EntityDataUnit* data, bool isEnemy, bool buffed) {
    // Taken when the unit is requested. If a reset or a new set-up raises the generation before
    // the entity arrives, the callback ignores it, because the lists by then belong to another
    // battle.
    uint32_t generation = control_.battleGeneration;
    control_.entityLoader->ShowEntity<EntityUnitLogicBase>(
        entityTypeId,
        [this, isEnemy, buffed, generation](Entity* e) {
            auto* logic = e ? dynamic_cast<EntityUnitLogicBase*>(e->Logic()) : nullptr;
            if (!logic || generation != control_.battleGeneration) return;
            LevelBattlingData& b = control_.levelBattlingData;
            (isEnemy ? b.dicEnemyUnits : b.dicOurUnits)[e->Id()] = logic;
            // Pause reaches only entities that exist when it is called, so a unit arriving during
            // a pause has to be paused here.
            if (control_.pause) logic->Pause();
            if (buffed) logic->BeBuffed();
        },
        data);
}

void LevelBattlefield::RemoveUnit(int entityGId, bool isEnemy) {
    LevelControl* c = &control_;
    auto hideLater = [c, entityGId] {
        c->sequences.Sequence()->AppendInterval(2.0f)->AppendCallback([c, entityGId] { c->HideEntity(entityGId); });
    };
    LevelBattlingData& b = c->levelBattlingData;
    if (isEnemy) {
        // The result of the erase tells whether the unit was still listed, so a second call for
        // the same id schedules no second hide.
        if (b.dicEnemyUnits.erase(entityGId) > 0) hideLater();
        if (c->levelInitData.currentLevelType != LevelType::MainLine) {
            // The count stops at the int32 maximum, since one more step would overflow a signed
            // number.
            if (b.currentDefeatEnemyCount < std::numeric_limits<int32_t>::max()) b.currentDefeatEnemyCount += 1;
            LevelHelpers::Fire(RefreshBattleInfoEventArgs::Create(b.currentDefeatEnemyCount));
        }
    } else if (b.dicOurUnits.erase(entityGId) > 0) {
        hideLater();
    }
}

}  // namespace Quillo
