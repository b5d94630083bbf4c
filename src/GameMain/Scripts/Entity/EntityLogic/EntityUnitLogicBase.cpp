#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"

#include "Engine/Tween/Tween.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Data/Unit/UnitData.h"
#include "GameMain/Scripts/Entity/BattleContext.h"
#include "GameMain/Scripts/Entity/BattleTemplateComponents.h"

namespace Quillo {
using namespace GameFramework;

namespace {
// The battle's templates are read before any entity exists: their component types register with
// the program.
const bool kTemplateComponents = (BattleTemplateComponents::Register(), true);
}  // namespace

EntityUnitLogicBase::~EntityUnitLogicBase() {
    Engine::Tweens::KillAll(this);
}

void EntityUnitLogicBase::OnInit(IReference* userData) {
    EntityLogicEx::OnInit(userData);
    behaviour_.Init();
    presentation_.Init();
    skills_.Init();
    movement_.Init();
}

// The parts are shown in the order the showing has always run: the rate and the walk (with the
// lane path's one random draw) first, then the strength, the bars, the skeleton, the effects and
// the body, and the behaviour machine last.
void EntityUnitLogicBase::OnShow(IReference* userData) {
    EntityLogicEx::OnShow(userData);
    entityDataUnit = dynamic_cast<Quillo::EntityDataUnit*>(userData);
    if (!entityDataUnit || !entityDataUnit->UnitData()) {
        entityDataUnit = nullptr;
        Log::Error("Entity enemy '{0}' entity data invaild.", Id());
        return;
    }
    const Quillo::UnitData* unitData = entityDataUnit->UnitData();
    gameObject()->SetActive(true);

    const BattleContext* level = Level();
    const bool spedUp = level && level->levelBattlingData.inSpeedUp;
    skills_.ResetRate(spedUp);
    combat_.Show();
    speedUpRate = spedUp ? 1.5f : 1.0f;
    movement_.Show(speedUpRate);
    behaviour_.Show(unitData->AttackDuration());

    damage = entityDataUnit->Damage();
    maxHealth = entityDataUnit->MaxHealth();
    health = entityDataUnit->MaxHealth();

    const bool enemy = entityDataUnit->IsEnemy();
    presentation_.ShowBars(enemy);
    const bool legend = enemy && level && level->levelInitData.currentLevelType == LevelType::Legends;
    presentation_.ShowSkeleton(enemy, legend, speedUpRate);
    if (!entityDataUnit->IsDecoy()) skills_.ShowEffects();

    if (unitData->IsBallistic() == 1)
        movement_.SetPhysicsLayer(enemy ? "BattleEnemyBallisticUnit" : "BattleOurBallisticUnit");
    else
        movement_.SetPhysicsLayer(enemy ? "BattleEnemyNormalUnit" : "BattleOurNormalUnit");
    movement_.StopBody();

    CreateFsm();
}

void EntityUnitLogicBase::OnHide(bool isShutdown, IReference* userData) {
    Engine::Tweens::KillAll(this);
    presentation_.Hide();
    if (entityDataUnit && !entityDataUnit->IsDecoy()) skills_.HideEffects();
    DestroyFsm();
    if (skills_.IsInBuff()) presentation_.RestoreScale();
    entityDataUnit = nullptr;
    movement_.Hide();
    EntityLogicEx::OnHide(isShutdown, userData);
}

void EntityUnitLogicBase::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!entityDataUnit || IsPause()) return;
    presentation_.UpdateSortingOrder();
    behaviour_.TickAttackCycle(elapseSeconds, speedUpRate);
}

}  // namespace Quillo
