/*
 * Resolves a unit's attacks and its end. A melee hit or projectile launch first checks that the
 * chosen target is still live, then hands the damage to the target or the shot to the level.
 * Incoming damage is rolled for criticals and blocks, taken from health, and either shown on the
 * bar or turned into a death. Death happens in two steps: UnitDie marks the unit and schedules
 * DieNow, which removes the unit and hands out the rewards.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Unit/UnitCombat.h"

#include "Engine/Random.h"
#include "Engine/Tween/Tween.h"
#include "Framework/Components/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Data/Unit/UnitData.h"
#include "GameMain/Scripts/Entity/BattleContext.h"
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"

namespace Quillo {
using Engine::Vector2;
using Engine::Vector3;

// The caller gives up the event argument either way: the event component takes it, or it returns
// to the reference pool here so that it isn't lost.
void UnitCombat::Fire(void* sender, GameFramework::GameEventArgs* e) {
    if (auto* events = GameEntry::Event())
        events->Fire(sender, e);
    else
        GameFramework::ReferencePool::Release(e);
}

void UnitCombat::StrikeTargetEntity() {
    EntityLogicEx* target = unit_.movement_.LiveTarget();
    BattleContext* level = unit_.Level();
    const Quillo::EntityDataUnit* data = unit_.EntityDataUnit();
    if (!target || !level || !data) return;
    const Quillo::UnitData* unitData = unit_.UnitData();
    if (auto* unit = target->AsUnit()) {
        BIorF hit = unit_.damage;
        const auto& init = level->levelInitData;
        // The very first level is made a little easier on the player's first unit type.
        if (init.currentTimeline == 1 && init.currentLevel == 1 && unitData->Type() == 1 && unit->UnitData() &&
            unit->UnitData()->Type() == 1 && unit_.IsEnemy())
            hit = hit - BIorF(0.2f);
        // Passing true lets the hit roll for a critical; damage to a base goes through no such
        // flag.
        unit->ReceiveDamage(hit, true);
    } else if (auto* base = target->AsBase()) {
        base->ReceiveDamage(unit_.damage);
    }
    // The target is looked up again because the hit just dealt may have removed it. A unit killed
    // by that hit still counts, as its removal waits for the delayed DieNow. The blast scales the
    // data's Damage(), not unit_.damage: 100 with a multiplier of 0.5 gives 50.
    if (unitData->ExplodeOnHit() == 1 && unit_.movement_.LiveTarget())
        level->ExplodeOnHit(target, unitData->ImpactExplosionRadius(),
                            data->Damage() * BIorF(unitData->ImpactExplosionDamageMulti()));
}

// Aims below the "front" child, or below the base's own position when there is no such child. With
// that point at y 2.0, HitPosition 1 aims at 1.7 and other values at 1.25.
Vector2 UnitCombat::GetEntityBaseBeHitPoint(EntityBase* entityBase) const {
    Engine::Transform* front = entityBase->transform()->Find("front");
    Vector3 p = front ? front->position() : entityBase->transform()->position();
    return {p.x, p.y - (unit_.UnitData()->HitPosition() == 1 ? 0.3f : 0.75f)};
}

void UnitCombat::CreateBallisticEntity(int atkCountNum) {
    EntityLogicEx* target = unit_.movement_.LiveTarget();
    BattleContext* level = unit_.Level();
    Quillo::EntityDataUnit* data = unit_.EntityDataUnit();
    if (!target || !level || !data) return;
    // The unit's own position is the fallback start. LaunchPoint overwrites it only when it finds
    // a slot, which is why its result can be ignored.
    Vector2 start = unit_.movement_.Position2();
    unit_.presentation_.LaunchPoint(atkCountNum, start);
    Vector2 aim;
    if (auto* unit = target->AsUnit()) {
        Engine::Transform* point = unit_.UnitData()->HitPosition() == 1 ? unit->BeHitPoint() : unit->BeHitPointBottom();
        Vector3 p = point ? point->position() : unit->transform()->position();
        aim = {p.x, p.y};
    } else if (auto* base = target->AsBase()) {
        aim = GetEntityBaseBeHitPoint(base);
    } else {
        return;
    }
    // The last argument is the signed horizontal distance: from x 2 to x 8 it is 6, and it turns
    // negative for a shot to the left.
    level->CreateBallisticEntity(target, data, unit_.IsInBuff(), start, aim, aim.x - start.x);
}

void UnitCombat::ReceiveDamage(const BIorF& damageValue, bool canCritical) {
    // A unit at zero health stays on the level until DieNow runs; this check keeps further hits in
    // that gap from rolling, showing text or killing again.
    if (!unit_.EntityDataUnit() || unit_.health.f <= 0) return;
    BattleContext* level = unit_.Level();
    // Without a level these defaults pass zero chances and a critical factor of 1 to the roll.
    float critChance = 0, critDamage = 1, blockChance = 0;
    if (level) {
        critChance = level->levelConstData.criticalChance;
        critDamage = level->levelConstData.criticalDamage;
        blockChance = level->levelConstData.blockChance;
    }
    auto roll = BattleMath::RollUnitDamage(damageValue, canCritical, unit_.IsEnemy(), critChance, critDamage,
                                           blockChance, [] { return Engine::Random::Value(); });
    Vector2 p = unit_.movement_.Position2();
    if (roll.critical) Fire(&unit_, TextAppearEventArgs::Create(EffectType::CriticalChance, p));
    if (roll.blocked) Fire(&unit_, TextAppearEventArgs::Create(EffectType::BlockChance, p));
    unit_.health = unit_.health - roll.damage;
    // A fatal hit returns before the flash and the bar update, so those are only for survivors.
    if (unit_.health.f <= 0) {
        unit_.UnitDie();
        return;
    }
    unit_.presentation_.Flash(unit_.IsInMorale());
    unit_.presentation_.SetHealthTextShort(unit_.health);
    unit_.presentation_.ShowHealthBar(BattleMath::HealthFraction(unit_.health.f, unit_.maxHealth.f));
}

void UnitCombat::UnitDie() {
    // Once only: a second call (a push that kills, then the recover skill) leaves no second corpse.
    if (!unit_.EntityDataUnit() || isDying_) return;
    isDying_ = true;
    BattleContext* level = unit_.Level();
    if (!level) return;
    // The delay lets the code that dealt the blow finish with this unit before it is removed. The
    // sequence is owned by the unit because the callback captures this.
    level->sequences.Sequence()->SetOwner(&unit_)->AppendInterval(0.02f)->AppendCallback([this] { DieNow(); });
}

void UnitCombat::DieNow() {
    BattleContext* level = unit_.Level();
    Quillo::EntityDataUnit* data = unit_.EntityDataUnit();
    if (!data || !level) return;
    // Position, side and cost are read before RemoveUnit, after which the unit can no longer be
    // relied on to hold them.
    const Vector2 deathPos = unit_.movement_.Position2();
    const Vector3 deathPos3 = unit_.transform()->position();
    unit_.gameObject()->SetActive(false);
    unit_.Pause();
    const bool enemy = unit_.IsEnemy();
    const int32_t cost = data->Cost();
    const Quillo::UnitData* unitData = unit_.UnitData();
    level->RemoveUnit(unit_.Id(), enemy);
    level->CreateDeathUnitEntity(deathPos);
    // The side is tested first, so a death on the player's side draws no random number for food.
    if (enemy && Engine::Random::Value() < level->levelConstData.extraFoodChance)
        Fire(&unit_, FoodDropEventArgs::Create(cost, deathPos));
    // Everything below is for enemies on the main line only: coins, the kill event and the coin
    // sound. Other level types still get the corpse and the food chance above.
    if (!enemy || level->levelInitData.currentLevelType != LevelType::MainLine) return;

    // A base drop of 10 with a gain factor of 1.5 gives 15 coins.
    BIorF coin = BIorF(NumericalValueUtility::EnemyUnitDropCoin(unitData->Type(), level->levelInitData.currentLevel)) *
                 level->levelConstData.coinGainedIncrease;
    const int32_t coinNum = coin.ToInt32();
    // The arrival happens after this unit is hidden: it carries what it needs by value.
    auto arrival = [level, coinNum, deathPos] {
        Fire(nullptr, CoinDropEventArgs::Create(coinNum, deathPos));
        level->AddBattleCoin(coinNum);
    };
    level->CreateFlyCoin(deathPos3, arrival);
    // The bonus sends a second coin with the same arrival, so the whole amount is credited again:
    // 15 becomes 30.
    if (Engine::Random::Value() < level->levelConstData.extraCoinChance) {
        Fire(&unit_, TextAppearEventArgs::Create(EffectType::ExtraCoins, deathPos));
        level->CreateFlyCoin(deathPos3, arrival);
    }
    Fire(&unit_, KillEnemyUnitEventArgs::Create());
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(sound, EnumSound::coindrop);
}

}  // namespace Quillo
