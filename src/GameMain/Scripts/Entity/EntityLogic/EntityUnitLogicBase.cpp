#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"

#include <cmath>

#include "Engine/Debug.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Random.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Engine/Tween/Tween.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/FsmComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Data/Unit/UnitData.h"
#include "GameMain/Scripts/Entity/BattleContext.h"
#include "GameMain/Scripts/Entity/BattleTemplateComponents.h"
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/FSM/UnitAnticipationState.h"
#include "GameMain/Scripts/FSM/UnitAttackIntervalState.h"
#include "GameMain/Scripts/FSM/UnitPrepareState.h"
#include "GameMain/Scripts/FSM/UnitRecoveryState.h"
#include "GameMain/Scripts/FSM/UnitStrikeState.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "GameMain/Scripts/Utility/LoadManage.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"

namespace Quillo {
using namespace GameFramework;
using Engine::Vector2;
using Engine::Vector3;

namespace {
const Engine::Color kMoraleFill{1.0f, 146.0f / 255.0f, 0.0f, 0.5f};  // #ff9200, half transparent

template <class T>
T* ChildComponent(Engine::Transform* root, const char* path) {
    Engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

Engine::GameObject* ChildObject(Engine::Transform* root, const char* path) {
    Engine::Transform* t = root->Find(path);
    return t ? t->gameObject() : nullptr;
}

void Fire(void* sender, GameEventArgs* e) {
    if (auto* events = GameEntry::Event())
        events->Fire(sender, e);
    else
        ReferencePool::Release(e);
}

// The battle's templates are read before any entity exists: their component types register with
// the program.
const bool kTemplateComponents = (BattleTemplateComponents::Register(), true);

void PlaySound(int soundId) {
    if (soundId == 0) return;
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(sound, soundId, nullptr, nullptr);
}
}  // namespace

EntityUnitLogicBase::~EntityUnitLogicBase() {
    Engine::Tweens::KillAll(this);
}

// ---------------------------------------------------------------- life cycle

void EntityUnitLogicBase::OnInit(IReference* userData) {
    EntityLogicEx::OnInit(userData);
    stateList.clear();
    stateToggles = {};
    Engine::Transform* root = transform();
    unitSpine = ChildComponent<Engine::SkeletonAnimation>(root, "unit");
    freezeEffect = ChildObject(root, "unit/freeze");
    moraleEffect = ChildComponent<Engine::SkeletonAnimation>(root, "unit/morale");
    shockwaveEffect = ChildComponent<Engine::SkeletonAnimation>(root, "unit/shockwave");
    beHitPoint = root->Find("be_hit_point");
    beHitPointBottom = root->Find("be_hit_point_bottom");
    healthLabel = ChildObject(root, "health");
    blood = ChildObject(root, "blood");
    bloodIcon = root->Find("blood/icon");
    rig = gameObject()->GetComponent<Engine::Rigidbody2D>();
    capsule = gameObject()->GetComponent<Engine::CapsuleCollider2D>();
    if (unitSpine) {
        templateSpineScale = unitSpine->transform()->localScale();
        templateSpineScaleKnown = true;
    }
}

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

    BattleContext* level = Level();
    isPause = false;
    pausedByLevel = false;
    isFrozen = false;
    spedUp = level && level->levelBattlingData.inSpeedUp;
    isDying = false;
    targetEntity = nullptr;
    targetEntityId = -1;
    speedUpRate = spedUp ? 1.5f : 1.0f;
    currentSpeed = unitData->MoveSpeed() * speedUpRate;
    randomPathDeltaY = entityDataUnit->Position.y;
    randomPathIndex = Engine::Random::Range(0, 4);
    atkEventCount = 0;
    inStrike = false;
    isInMorale = false;
    isInBuff = false;
    // A pooled object must not carry a clip ending or a running timer into its next life.
    stateToggles = {};
    strikeDuration = unitData->AttackDuration();

    damage = entityDataUnit->Damage();
    maxHealth = entityDataUnit->MaxHealth();
    health = entityDataUnit->MaxHealth();

    healthText = health.ToString();
    if (healthLabel) healthLabel->SetActive(false);
    if (blood) blood->SetActive(false);
    if (bloodIcon) bloodIcon->SetLocalScale({1, 1, 1});

    if (blood) blood->transform()->SetLocalPosition({0, GetBloodHeight(), 0});
    if (unitSpine) unitSpine->transform()->SetLocalScale(SpineRestScale());

    const bool enemy = entityDataUnit->IsEnemy();
    const Engine::Quaternion facing = enemy ? Engine::Quaternion::Euler(0, 180, 0) : Engine::Quaternion::identity();
    transform()->SetRotation(facing);
    if (healthLabel) healthLabel->transform()->SetLocalRotation(facing);
    if (blood) blood->transform()->SetLocalRotation(facing);

    unitSpineAtkSlots.clear();
    if (unitSpine) {
        unitSpine->ClearState();
        auto data = SpineLoadManage::Spine(unitData->SpineName());
        if (!data)
            Engine::Debug::LogError(
                Text::Format("load spine asset data failed. spine name is <<{0}>>", unitData->SpineName()));
        unitSpine->SetSkeletonData(data);
        SetFill(Engine::Color::white(), 0);
        unitSpine->Initialize(true);
        unitSpine->AddEventHandler(this,
                                   [this](Engine::TrackEntry& entry, const std::string& e) { OnUnitEvent(entry, e); });
        unitSpine->AddCompleteHandler(this, [this](Engine::TrackEntry& entry) { OnUnitAnimationComplete(entry); });
        SetAnimationTimeScale(speedUpRate);
        // The art marks the enemy side's team colours on a track of their own.
        if (enemy && unitSpine->HasAnimation("enemy")) unitSpine->SetAnimation(1, "enemy", true);
        // Legends are fought by heroes of myth: gilded, so they never pass for the main line's
        // troops of another age. Pooled units take their colour at every showing.
        const BattleContext* battle = Level();
        const bool legend = enemy && battle && battle->levelInitData.currentLevelType == LevelType::Legends;
        unitSpine->color = legend ? Engine::Color{1.0f, 0.84f, 0.42f, 1.0f} : Engine::Color::white();
        if (unitSpine->FindSlot("bullet_pos")) unitSpineAtkSlots.push_back("bullet_pos");
        for (int i = 2;; ++i) {
            std::string name = "bullet_pos" + std::to_string(i);
            if (!unitSpine->FindSlot(name)) break;
            unitSpineAtkSlots.push_back(name);
        }
    }

    if (!entityDataUnit->IsDecoy()) {
        if (freezeEffect) freezeEffect->SetActive(false);
        if (moraleEffect) {
            moraleEffect->gameObject()->SetActive(false);
            moraleEffect->AddCompleteHandler(this, [this](Engine::TrackEntry& entry) { OnMoraleComplete(entry); });
        }
        if (shockwaveEffect) {
            shockwaveEffect->gameObject()->SetActive(false);
            shockwaveEffect->AddCompleteHandler(this,
                                                [this](Engine::TrackEntry& entry) { OnShockwaveComplete(entry); });
        }
    }

    if (unitData->IsBallistic() == 1)
        SetPhysicsLayer(enemy ? "BattleEnemyBallisticUnit" : "BattleOurBallisticUnit");
    else
        SetPhysicsLayer(enemy ? "BattleEnemyNormalUnit" : "BattleOurNormalUnit");
    if (rig) rig->SetVelocity({0, 0});

    CreateFsm();
}

void EntityUnitLogicBase::OnHide(bool isShutdown, IReference* userData) {
    Engine::Tweens::KillAll(this);
    if (unitSpine) unitSpine->RemoveHandlers(this);
    if (blood) blood->SetActive(false);
    if (entityDataUnit && !entityDataUnit->IsDecoy()) {
        if (moraleEffect) moraleEffect->RemoveHandlers(this);
        if (shockwaveEffect) shockwaveEffect->RemoveHandlers(this);
    }
    DestroyFsm();
    if (unitSpine && isInBuff) unitSpine->transform()->SetLocalScale(SpineRestScale());
    entityDataUnit = nullptr;
    targetEntity = nullptr;
    targetEntityId = -1;
    EntityLogicEx::OnHide(isShutdown, userData);
}

void EntityUnitLogicBase::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!entityDataUnit || isPause) return;
    // Lower units draw in front.
    if (unitSpine) unitSpine->sortingOrder = -static_cast<int>(transform()->position().y * 1000);
    if (inStrike) {
        strikeDuration -= speedUpRate * elapseSeconds;
        if (strikeDuration <= 0) {
            inStrike = false;
            strikeDuration = UnitData()->AttackDuration();
            stateToggles.Recovery2Prepare = true;
        }
    }
}

void EntityUnitLogicBase::FixedUpdate() {
    PhysicsStep();
}

// ---------------------------------------------------------------- movement and targeting

Vector2 EntityUnitLogicBase::Position2() const {
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

float EntityUnitLogicBase::CapsuleWidth() const {
    return capsule ? capsule->size.x : 0.0f;
}

bool EntityUnitLogicBase::InPrepareState() const {
    return fsm && dynamic_cast<UnitPrepareState*>(fsm->CurrentState()) != nullptr;
}

EntityLogicEx* EntityUnitLogicBase::LiveTarget() const {
    if (!targetEntity || targetEntityId < 0) return nullptr;
    BattleContext* level = Level();
    if (!level || !level->entityLoader) return nullptr;
    GameFramework::Entity* e = level->entityLoader->GetEntity(targetEntityId);
    if (!e || e->Logic() != targetEntity) return nullptr;
    return targetEntity;
}

void EntityUnitLogicBase::PhysicsStep() {
    if (!entityDataUnit || !rig) return;
    BattleContext* level = Level();
    BattleMath::UnitMoveInput in;
    in.paused = isPause;
    EntityLogicEx* target = LiveTarget();
    in.hasTarget = target != nullptr;
    in.targetIsBase = (target ? target->AsBase() : nullptr) != nullptr;
    in.inPrepareState = InPrepareState();
    in.isDecoy = entityDataUnit->IsDecoy();
    in.isEnemy = entityDataUnit->IsEnemy();
    in.position = Position2();
    in.velocity = rig->velocity();
    if (level)
        if (Engine::Transform* p = level->GetDefaultTargetPoint())
            in.defaultTargetPoint = {p->position().x, p->position().y};
    if (target) {
        auto [v, d] = BattleContext::CalculateVector2BetweenEntities(in.position, target);
        in.toTarget = v;
        in.edgeDistance = d;
    }
    in.ownWidth = CapsuleWidth();
    in.attackRange = UnitData()->AttackRange();
    in.currentSpeed = currentSpeed;
    in.randomPathDeltaY = randomPathDeltaY;
    in.randomPathIndex = randomPathIndex;
    rig->SetVelocity(BattleMath::UnitMoveVelocity(in));
}

void EntityUnitLogicBase::UpdateTargetEntity() {
    BattleContext* level = Level();
    targetEntity = level ? level->FindNearestEntity(Position2(), IsEnemy()) : nullptr;
    targetEntityId = targetEntity ? targetEntity->Id() : -1;
}

bool EntityUnitLogicBase::TargetInRange() const {
    if (!entityDataUnit) return false;
    float d = 0;
    if (EntityLogicEx* target = LiveTarget())
        d = BattleContext::CalculateVector2BetweenEntities(Position2(), target).second;
    return BattleMath::InAttackRange(UnitData()->AttackRange(), d, CapsuleWidth());
}

// ---------------------------------------------------------------- attacks

void EntityUnitLogicBase::StrikeTargetEntity() {
    EntityLogicEx* target = LiveTarget();
    BattleContext* level = Level();
    if (!target || !level || !entityDataUnit) return;
    const Quillo::UnitData* unitData = UnitData();
    if (auto* unit = (target ? target->AsUnit() : nullptr)) {
        BIorF hit = damage;
        const auto& init = level->levelInitData;
        // The very first level is made a little easier on the player's first unit type.
        if (init.currentTimeline == 1 && init.currentLevel == 1 && unitData->Type() == 1 && unit->UnitData() &&
            unit->UnitData()->Type() == 1 && IsEnemy())
            hit = hit - BIorF(0.2f);
        unit->ReceiveDamage(hit, true);
    } else if (auto* base = (target ? target->AsBase() : nullptr)) {
        base->ReceiveDamage(damage);
    }
    if (unitData->ExplodeOnHit() == 1 && LiveTarget())
        level->ExplodeOnHit(target, unitData->ImpactExplosionRadius(),
                            entityDataUnit->Damage() * BIorF(unitData->ImpactExplosionDamageMulti()));
}

Vector2 EntityUnitLogicBase::GetEntityBaseBeHitPoint(EntityBase* entityBase) const {
    Engine::Transform* front = entityBase->transform()->Find("front");
    Vector3 p = front ? front->position() : entityBase->transform()->position();
    return {p.x, p.y - (UnitData()->HitPosition() == 1 ? 0.3f : 0.75f)};
}

void EntityUnitLogicBase::CreateBallisticEntity(int atkCountNum) {
    EntityLogicEx* target = LiveTarget();
    BattleContext* level = Level();
    if (!target || !level || !entityDataUnit) return;
    Vector2 start = Position2();
    int slot = BattleMath::LaunchSlotIndex(atkCountNum, static_cast<int>(unitSpineAtkSlots.size()));
    if (slot >= 0 && unitSpine) {
        if (const auto* s = unitSpine->FindSlot(unitSpineAtkSlots[slot])) {
            Vector3 p = unitSpine->SlotWorldPosition(s);
            start = {p.x, p.y};
        }
    }
    Vector2 aim;
    if (auto* unit = (target ? target->AsUnit() : nullptr)) {
        Engine::Transform* point = UnitData()->HitPosition() == 1 ? unit->BeHitPoint() : unit->BeHitPointBottom();
        Vector3 p = point ? point->position() : unit->transform()->position();
        aim = {p.x, p.y};
    } else if (auto* base = (target ? target->AsBase() : nullptr)) {
        aim = GetEntityBaseBeHitPoint(base);
    } else {
        return;
    }
    level->CreateBallisticEntity(target, entityDataUnit, isInBuff, start, aim, aim.x - start.x);
}

// ---------------------------------------------------------------- damage and death

void EntityUnitLogicBase::ReceiveDamage(const BIorF& damageValue, bool canCritical) {
    if (!entityDataUnit || health.f <= 0) return;
    BattleContext* level = Level();
    float critChance = 0, critDamage = 1, blockChance = 0;
    if (level) {
        critChance = level->levelConstData.criticalChance;
        critDamage = level->levelConstData.criticalDamage;
        blockChance = level->levelConstData.blockChance;
    }
    auto roll = BattleMath::RollUnitDamage(damageValue, canCritical, IsEnemy(), critChance, critDamage, blockChance,
                                           [] { return Engine::Random::Value(); });
    Vector2 p = Position2();
    if (roll.critical) Fire(this, TextAppearEventArgs::Create(EffectType::CriticalChance, p));
    if (roll.blocked) Fire(this, TextAppearEventArgs::Create(EffectType::BlockChance, p));
    health = health - roll.damage;
    if (health.f <= 0) {
        UnitDie();
        return;
    }
    Flash();
    healthText = IntStringUtility::BigIntegerToString3(health.bi());
    ShowHealthBar(BattleMath::HealthFraction(health.f, maxHealth.f));
}

void EntityUnitLogicBase::Flash() {
    if (!unitSpine) return;
    Engine::Color restoreColor = isInMorale ? kMoraleFill : Engine::Color::white();
    float restorePhase = isInMorale ? 0.7f : 0.0f;
    SetFill(Engine::Color::white(), 0.7f);
    BattleContext* level = Level();
    if (!level) return;
    level->sequences.Sequence()->SetOwner(this)->AppendInterval(0.075f)->AppendCallback(
        [this, restoreColor, restorePhase] { SetFill(restoreColor, restorePhase); });
}

void EntityUnitLogicBase::ShowHealthBar(float fraction) {
    if (blood && !blood->activeSelf()) blood->SetActive(true);
    if (bloodIcon) {
        Vector3 s = bloodIcon->localScale();
        bloodIcon->SetLocalScale({fraction, s.y, s.z});
    }
}

void EntityUnitLogicBase::UnitDie() {
    // Once only: a second call (a push that kills, then the recover skill) leaves no second corpse.
    if (!entityDataUnit || isDying) return;
    isDying = true;
    BattleContext* level = Level();
    if (!level) return;
    level->sequences.Sequence()->SetOwner(this)->AppendInterval(0.02f)->AppendCallback([this] { DieNow(); });
}

void EntityUnitLogicBase::DieNow() {
    BattleContext* level = Level();
    if (!entityDataUnit || !level) return;
    const Vector2 deathPos = Position2();
    const Vector3 deathPos3 = transform()->position();
    gameObject()->SetActive(false);
    Pause();
    const bool enemy = IsEnemy();
    const int32_t cost = entityDataUnit->Cost();
    const Quillo::UnitData* unitData = UnitData();
    level->RemoveUnit(Id(), enemy);
    level->CreateDeathUnitEntity(deathPos);
    if (enemy && Engine::Random::Value() < level->levelConstData.extraFoodChance)
        Fire(this, FoodDropEventArgs::Create(cost, deathPos));
    if (!enemy || level->levelInitData.currentLevelType != LevelType::MainLine) return;

    BIorF coin = BIorF(NumericalValueUtility::EnemyUnitDropCoin(unitData->Type(), level->levelInitData.currentLevel)) *
                 level->levelConstData.coinGainedIncrease;
    const int32_t coinNum = coin.ToInt32();
    // The arrival happens after this unit is hidden: it carries what it needs by value.
    auto arrival = [level, coinNum, deathPos] {
        Fire(nullptr, CoinDropEventArgs::Create(coinNum, deathPos));
        level->AddBattleCoin(coinNum);
    };
    level->CreateFlyCoin(deathPos3, arrival);
    if (Engine::Random::Value() < level->levelConstData.extraCoinChance) {
        Fire(this, TextAppearEventArgs::Create(EffectType::ExtraCoins, deathPos));
        level->CreateFlyCoin(deathPos3, arrival);
    }
    Fire(this, KillEnemyUnitEventArgs::Create());
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(sound, EnumSound::coindrop);
}

// ---------------------------------------------------------------- skills

void EntityUnitLogicBase::BeFrozen() {
    if (!entityDataUnit || isDying) return;
    if (freezeEffect && !IsDecoy()) freezeEffect->SetActive(true);
    isFrozen = true;
    ApplyRate();
}

void EntityUnitLogicBase::UnFreeze() {
    if (!entityDataUnit || isDying) return;
    if (freezeEffect && !IsDecoy()) freezeEffect->SetActive(false);
    isFrozen = false;
    ApplyRate();
}

void EntityUnitLogicBase::Shockwave() {
    if (!entityDataUnit || isDying || IsDecoy() || !shockwaveEffect) return;
    shockwaveEffect->gameObject()->SetActive(true);
    // Without the clip no completion would ever hide the effect.
    if (!shockwaveEffect->HasAnimation("skill_04") || !shockwaveEffect->SetAnimation(0, "skill_04", false))
        shockwaveEffect->gameObject()->SetActive(false);
}

void EntityUnitLogicBase::BeMorale(float increase) {
    if (!entityDataUnit || isDying || IsDecoy()) return;
    if (moraleEffect) {
        moraleEffect->gameObject()->SetActive(true);
        if (!moraleEffect->HasAnimation("skill_02") || !moraleEffect->SetAnimation(0, "skill_02", false))
            moraleEffect->gameObject()->SetActive(false);
    }
    SetFill(kMoraleFill, 0.7f);
    isInMorale = true;
    BIorF factor(increase);
    damage = damage * factor;
    health = health + (maxHealth * factor - maxHealth);
    healthText = health.ToString();
    ShowHealthBar(BattleMath::HealthFraction(health.f, maxHealth.f));
}

void EntityUnitLogicBase::BeBuffed() {
    if (!entityDataUnit) return;
    if (unitSpine) {
        Vector3 s = unitSpine->transform()->localScale();
        unitSpine->transform()->SetLocalScale({1.5f * s.x, 1.5f * s.y, 0});
    }
    isInBuff = true;
}

void EntityUnitLogicBase::BePushed(const BIorF& pushDamage) {
    if (!entityDataUnit || isDying) return;
    ReceiveDamage(pushDamage, false);
    BattleContext* level = Level();
    if (!level) return;
    const float from = transform()->position().x;
    const float to = std::min(from + 1.0f, 2.5f);
    level->sequences.Sequence()->SetOwner(this)->AppendProgress(0.1f, [this, from, to](float t) {
        Vector3 p = transform()->position();
        p.x = from + (to - from) * t;
        transform()->SetPosition(p);
        if (rig) rig->SetPosition({p.x, p.y});
    });
}

void EntityUnitLogicBase::BeRecovered(float proportion) {
    // A dying unit gives no food back and leaves no second corpse.
    if (!entityDataUnit || isDying || IsDecoy()) return;
    Fire(this, FoodDropEventArgs::Create(static_cast<int32_t>(static_cast<float>(entityDataUnit->Cost()) * proportion),
                                         Position2()));
    UnitDie();
}

// ---------------------------------------------------------------- pause

void EntityUnitLogicBase::Pause() {
    pausedByLevel = true;
    ApplyRate();
}

void EntityUnitLogicBase::Resume() {
    // A dead unit waits for its hide inert.
    if (!entityDataUnit || isDying) return;
    pausedByLevel = false;
    spedUp = false;
    ApplyRate();
}

void EntityUnitLogicBase::SpeedUp() {
    if (!entityDataUnit || isDying) return;
    spedUp = true;
    ApplyRate();
}

// A frozen unit stays still until its freeze ends, whatever pauses, resumes or speed-ups come between.
void EntityUnitLogicBase::ApplyRate() {
    const bool still = pausedByLevel || isFrozen || isDying || !entityDataUnit;
    isPause = still;
    speedUpRate = still ? 0.0f : spedUp ? 1.5f : 1.0f;
    currentSpeed = entityDataUnit && UnitData() ? UnitData()->MoveSpeed() * speedUpRate : 0.0f;
    SetAnimationTimeScale(speedUpRate);
}

// ---------------------------------------------------------------- behaviour machine and animation

void EntityUnitLogicBase::AddFsmState() {
    stateList.push_back(UnitPrepareState::Create());
    stateList.push_back(UnitAnticipationState::Create());
    stateList.push_back(UnitStrikeState::Create());
    stateList.push_back(UnitRecoveryState::Create());
    stateList.push_back(UnitAttackIntervalState::Create());
}

void EntityUnitLogicBase::CreateFsm() {
    auto* component = GameEntry::Fsm();
    if (!component) return;
    AddFsmState();
    fsm = component->CreateFsm<EntityUnitLogicBase>(Name(), this, std::move(stateList));
    stateList.clear();
    StartFsm();
}

void EntityUnitLogicBase::StartFsm() {
    if (fsm) fsm->Start<UnitPrepareState>();
}

void EntityUnitLogicBase::DestroyFsm() {
    if (fsm)
        if (auto* component = GameEntry::Fsm()) component->DestroyFsm(fsm);
    stateList.clear();
    fsm = nullptr;
}

void EntityUnitLogicBase::PlayMove() {
    if (unitSpine) unitSpine->SetAnimation(0, "move", true);
}

void EntityUnitLogicBase::PlayAnticipation() {
    if (unitSpine && unitSpine->HasAnimation("anticipation"))
        unitSpine->SetAnimation(0, "anticipation", false);
    else
        stateToggles.Anticipation2Strike = true;
    if (UnitData()->HasLoopedAttack() != 1) {
        strikeDuration = UnitData()->AttackDuration();
        inStrike = true;
    }
}

void EntityUnitLogicBase::PlayStrike() {
    if (UnitData()->SFXForward() == 2) PlaySound(UnitData()->AttackSfx());
    Engine::TrackEntry* entry =
        unitSpine && unitSpine->HasAnimation("atk") ? unitSpine->SetAnimation(0, "atk", false) : nullptr;
    if (entry)
        entry->mixDuration = 0;
    else
        stateToggles.Strike2Recovery = true;  // no clip would ever end the strike
}

void EntityUnitLogicBase::StopStrike() {
    PlayMove();
}

void EntityUnitLogicBase::ResetStrikeAction() {
    inStrike = false;
    strikeDuration = UnitData()->AttackDuration();
}

void EntityUnitLogicBase::PlayRecovery() {
    if (unitSpine && unitSpine->HasAnimation("recovery"))
        unitSpine->SetAnimation(0, "recovery", false);
    else if (UnitData()->HasLoopedAttack() == 1)
        stateToggles.Recovery2Prepare = true;  // a looped attacker has no timer to end its recovery
}

void EntityUnitLogicBase::OnUnitEvent(Engine::TrackEntry& trackEntry, const std::string& e) {
    if (!entityDataUnit || trackEntry.AnimationName() != "atk" || e != "atk") return;
    ++atkEventCount;
    if (UnitData()->SFXForward() == 1) PlaySound(UnitData()->AttackSfx());
    if (UnitData()->IsBallistic() == 1)
        CreateBallisticEntity(atkEventCount);
    else
        StrikeTargetEntity();
}

void EntityUnitLogicBase::OnUnitAnimationComplete(Engine::TrackEntry& trackEntry) {
    const std::string& name = trackEntry.AnimationName();
    if (name == "atk")
        stateToggles.Strike2Recovery = true;
    else if (name == "anticipation")
        stateToggles.Anticipation2Strike = true;
    else if (name == "recovery")
        stateToggles.Recovery2Prepare = true;
}

void EntityUnitLogicBase::OnMoraleComplete(Engine::TrackEntry&) {
    if (moraleEffect) moraleEffect->gameObject()->SetActive(false);
}

void EntityUnitLogicBase::OnShockwaveComplete(Engine::TrackEntry&) {
    if (shockwaveEffect) shockwaveEffect->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- component access

// A unit's picture rests at 0.9 of its template's scale (the template decides how large units read).
Vector3 EntityUnitLogicBase::SpineRestScale() const {
    const Vector3 t = templateSpineScaleKnown ? templateSpineScale : Vector3{1, 1, 1};
    return {0.9f * t.x, 0.9f * t.y, 1};
}

float EntityUnitLogicBase::GetBloodHeight() const {
    float scaleY = templateSpineScaleKnown ? templateSpineScale.y : 1.0f;
    return scaleY * UnitData()->ModelHeight() + 0.2f;
}

void EntityUnitLogicBase::SetAnimationTimeScale(float scale) {
    if (unitSpine) unitSpine->timeScale = scale;
}

void EntityUnitLogicBase::SetBodyMass(float mass) {
    if (rig) rig->SetMass(mass);
}

void EntityUnitLogicBase::SetPhysicsLayer(const char* layer) {
    int index = Engine::LayerMask::NameToLayer(layer);
    if (index < 0) Log::Warning("Physics layer '{0}' is not defined.", layer);
    gameObject()->SetLayer(index < 0 ? 0 : index);
}

void EntityUnitLogicBase::SetFill(Engine::Color color, float phase) {
    if (!unitSpine) return;
    Engine::MaterialOverride m = unitSpine->materialOverride();
    m.fillColor = color;
    m.fillPhase = phase;
    unitSpine->SetMaterialOverride(m);
}

}  // namespace Quillo
