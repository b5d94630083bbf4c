/*
 * Drives how a unit looks and moves under skills and under the level's tempo. Init finds the
 * effect objects, ResetRate and ShowEffects prepare a showing, and HideEffects takes back the
 * handlers that ShowEffects added. Freeze, pause and speed-up each set their own flags and then
 * call ApplyRate, which works out one factor from all the flags and hands it to the movement and
 * the presentation. Effects run the other way: PlayOnce turns an object on, and the clip's
 * completion handler turns it off.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Unit/UnitSkillReactions.h"

#include <algorithm>

#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Engine/Tween/Tween.h"
#include "GameMain/Scripts/Entity/BattleContext.h"
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Event/GameEvents.h"

namespace Quillo {

namespace {
// Gives null when the path finds nothing, so a unit may lack an effect. Code that uses the stored
// pointers tests them first.
Engine::SkeletonAnimation* ChildSkeleton(Engine::Transform* root, const char* path) {
    Engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<Engine::SkeletonAnimation>() : nullptr;
}

// Shows an effect for one play of its clip; without the clip no completion would ever hide it.
void PlayOnce(Engine::SkeletonAnimation* effect, const char* clip) {
    effect->gameObject()->SetActive(true);
    // HasAnimation is asked first, so SetAnimation never gets a clip name the skeleton lacks. The
    // clip runs on track 0 without looping, and if it can't start, the object turned on above is
    // turned off again at once.
    if (!effect->HasAnimation(clip) || !effect->SetAnimation(0, clip, false)) effect->gameObject()->SetActive(false);
}
}  // namespace

void UnitSkillReactions::Init() {
    Engine::Transform* root = unit_.transform();
    Engine::Transform* freeze = root->Find("unit/freeze");
    freezeEffect_ = freeze ? freeze->gameObject() : nullptr;
    moraleEffect_ = ChildSkeleton(root, "unit/morale");
    shockwaveEffect_ = ChildSkeleton(root, "unit/shockwave");
}

// Sets flags only. The speed factor, the walk and the clips keep their old rate until ApplyRate
// runs, so a call to it has to follow before the new state shows.
void UnitSkillReactions::ResetRate(bool spedUp) {
    isPause_ = false;
    pausedByLevel_ = false;
    isFrozen_ = false;
    spedUp_ = spedUp;
    isInMorale_ = false;
    isInBuff_ = false;
}

// The handlers are registered under the unit as their owner, the same key HideEffects removes them
// by. Pair each call with a HideEffects, or handlers from an earlier showing stay registered.
void UnitSkillReactions::ShowEffects() {
    EntityUnitLogicBase* unit = &unit_;
    if (freezeEffect_) freezeEffect_->SetActive(false);
    if (moraleEffect_) {
        moraleEffect_->gameObject()->SetActive(false);
        moraleEffect_->AddCompleteHandler(unit, [unit](Engine::TrackEntry& entry) { unit->OnMoraleComplete(entry); });
    }
    if (shockwaveEffect_) {
        shockwaveEffect_->gameObject()->SetActive(false);
        shockwaveEffect_->AddCompleteHandler(unit,
                                             [unit](Engine::TrackEntry& entry) { unit->OnShockwaveComplete(entry); });
    }
}

// Removes the handlers but leaves the objects' active state alone; the next ShowEffects turns them
// off.
void UnitSkillReactions::HideEffects() {
    if (moraleEffect_) moraleEffect_->RemoveHandlers(&unit_);
    if (shockwaveEffect_) shockwaveEffect_->RemoveHandlers(&unit_);
}

// A decoy is held still like any other unit, but its freeze effect isn't shown.
void UnitSkillReactions::BeFrozen() {
    if (!unit_.EntityDataUnit() || unit_.IsDead()) return;
    if (freezeEffect_ && !unit_.IsDecoy()) freezeEffect_->SetActive(true);
    isFrozen_ = true;
    ApplyRate();
}

// Ending the freeze doesn't always start the unit moving: if the level is still paused, the factor
// stays 0. A speed-up is remembered through the freeze, so a unit at 1.5 before it goes back to
// 1.5. If the unit died while frozen, the flag stays set until ResetRate.
void UnitSkillReactions::UnFreeze() {
    if (!unit_.EntityDataUnit() || unit_.IsDead()) return;
    if (freezeEffect_ && !unit_.IsDecoy()) freezeEffect_->SetActive(false);
    isFrozen_ = false;
    ApplyRate();
}

void UnitSkillReactions::Shockwave() {
    // Only the visual is handled here, so a unit without the effect has nothing to do. No flag or
    // value of the unit changes.
    if (!unit_.EntityDataUnit() || unit_.IsDead() || unit_.IsDecoy() || !shockwaveEffect_) return;
    PlayOnce(shockwaveEffect_, "skill_04");
}

// The increase is a whole multiplier, not an added share. With damage 10, health 40, maxHealth 100
// and increase 1.5, damage becomes 15 and health becomes 40 + (150 - 100) = 90, while maxHealth
// stays 100. The wounds are thus kept and only the gain in maximum is added. The flag isn't tested
// here, so a second call multiplies the damage again.
void UnitSkillReactions::BeMorale(float increase) {
    if (!unit_.EntityDataUnit() || unit_.IsDead() || unit_.IsDecoy()) return;
    if (moraleEffect_) PlayOnce(moraleEffect_, "skill_02");
    unit_.presentation_.SetMoraleTint();
    isInMorale_ = true;
    BIorF factor(increase);
    unit_.damage = unit_.damage * factor;
    unit_.health = unit_.health + (unit_.maxHealth * factor - unit_.maxHealth);
    unit_.presentation_.SetHealthText(unit_.health);
    unit_.presentation_.ShowHealthBar(BattleMath::HealthFraction(unit_.health.f, unit_.maxHealth.f));
}

// Changes the size and the flag, not damage or health. Unlike the other skill reactions it doesn't
// ask whether the unit is dead.
void UnitSkillReactions::BeBuffed() {
    if (!unit_.EntityDataUnit()) return;
    unit_.presentation_.Enlarge();
    isInBuff_ = true;
}

void UnitSkillReactions::BePushed(const BIorF& pushDamage) {
    if (!unit_.EntityDataUnit() || unit_.IsDead()) return;
    // The damage is dealt before the level is looked up, so a unit without a level is still hurt
    // but isn't moved.
    unit_.ReceiveDamage(pushDamage, false);
    BattleContext* level = unit_.Level();
    if (!level) return;
    const float from = unit_.transform()->position().x;
    // The push goes one unit along x but stops at 2.5: from 1.0 it ends at 2.0, from 2.0 at 2.5.
    const float to = std::min(from + 1.0f, 2.5f);
    // The step captures a pointer to a member of the unit, so the sequence must not outlive the
    // unit; it is given the unit as owner. Both end points are copied, which fixes the path when
    // the push starts: from 2.0 to 2.5, t = 0.5 places the unit at 2.25.
    UnitMovement* movement = &unit_.movement_;
    level->sequences.Sequence()->SetOwner(&unit_)->AppendProgress(
        0.1f, [movement, from, to](float t) { movement->PlaceAtX(from + (to - from) * t); });
}

void UnitSkillReactions::BeRecovered(float proportion) {
    // A dying unit gives no food back and leaves no second corpse.
    if (!unit_.EntityDataUnit() || unit_.IsDead() || unit_.IsDecoy()) return;
    // Cost and position are read before UnitDie starts the death. The cast cuts off the fraction:
    // cost 25 at proportion 0.5 gives 12.5, so 12 food.
    UnitCombat::Fire(&unit_, FoodDropEventArgs::Create(
                                 static_cast<int32_t>(static_cast<float>(unit_.EntityDataUnit()->Cost()) * proportion),
                                 unit_.movement_.Position2()));
    unit_.UnitDie();
}

// Needs no check for data or death, since ApplyRate gives 0 in both cases anyway.
void UnitSkillReactions::Pause() {
    pausedByLevel_ = true;
    ApplyRate();
}

void UnitSkillReactions::Resume() {
    // A dead unit waits for its hide inert.
    if (!unit_.EntityDataUnit() || unit_.IsDead()) return;
    // Resuming also drops the speed-up, so a unit that ran at 1.5 before the pause comes back at
    // 1. To continue at 1.5, SpeedUp has to be called after Resume, not before it.
    pausedByLevel_ = false;
    spedUp_ = false;
    ApplyRate();
}

// Doesn't lift a pause: while the level is paused the flag is stored but the factor stays 0.
void UnitSkillReactions::SpeedUp() {
    if (!unit_.EntityDataUnit() || unit_.IsDead()) return;
    spedUp_ = true;
    ApplyRate();
}

// A frozen unit stays still until its freeze ends, whatever pauses, resumes or speed-ups come between.
void UnitSkillReactions::ApplyRate() {
    // Any one of the four reasons is enough to hold the unit, and all must be gone before it
    // moves. Keeping pause and freeze as separate flags lets one end without cancelling the other.
    const bool still = pausedByLevel_ || isFrozen_ || unit_.IsDead() || !unit_.EntityDataUnit();
    isPause_ = still;
    // Stillness wins over speed: frozen and sped up gives 0, sped up alone 1.5, neither 1.
    // Movement and clips get the same number, so the steps keep pace with the walk.
    unit_.speedUpRate = still ? 0.0f : spedUp_ ? 1.5f : 1.0f;
    unit_.movement_.SetSpeed(unit_.speedUpRate);
    unit_.presentation_.SetAnimationTimeScale(unit_.speedUpRate);
}

// Ends what PlayOnce began for the morale effect. Only the object is hidden; the morale flag stays
// set until ResetRate.
void UnitSkillReactions::OnMoraleComplete(Engine::TrackEntry&) {
    if (moraleEffect_) moraleEffect_->gameObject()->SetActive(false);
}

void UnitSkillReactions::OnShockwaveComplete(Engine::TrackEntry&) {
    if (shockwaveEffect_) shockwaveEffect_->gameObject()->SetActive(false);
}

}  // namespace Quillo
