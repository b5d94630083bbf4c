/*
 * Drives a unit through a five-state machine and plays the clip that belongs to each phase of its
 * attack. Clip endings, missing clips and the attack-cycle timer all report through the same three
 * toggles, so a unit lacking a clip still moves on. Show must clear these toggles and the timer
 * before a new life starts. The attack event inside the strike clip is the point where damage or a
 * projectile is released.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Unit/UnitBehaviour.h"

#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Framework/Components/FsmComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Unit/UnitData.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/FSM/UnitAnticipationState.h"
#include "GameMain/Scripts/FSM/UnitAttackIntervalState.h"
#include "GameMain/Scripts/FSM/UnitPrepareState.h"
#include "GameMain/Scripts/FSM/UnitRecoveryState.h"
#include "GameMain/Scripts/FSM/UnitStrikeState.h"

namespace Quillo {

void UnitBehaviour::Init() {
    stateList_.clear();
    stateToggles_ = {};
}

void UnitBehaviour::Show(float attackDuration) {
    atkEventCount_ = 0;
    inStrike_ = false;
    stateToggles_ = {};
    strikeDuration_ = attackDuration;
}

// prepareState_ is a plain pointer into a state the list owns. Moving the list into the machine
// later moves only the owning pointers, not the state, so this address still matches.
void UnitBehaviour::AddFsmState() {
    stateList_.push_back(UnitPrepareState::Create());
    prepareState_ = stateList_.back().get();
    stateList_.push_back(UnitAnticipationState::Create());
    stateList_.push_back(UnitStrikeState::Create());
    stateList_.push_back(UnitRecoveryState::Create());
    stateList_.push_back(UnitAttackIntervalState::Create());
}

void UnitBehaviour::CreateFsm() {
    auto* component = GameEntry::Fsm();
    if (!component) return;
    AddFsmState();
    fsm_ = component->CreateFsm<EntityUnitLogicBase>(unit_.Name(), &unit_, std::move(stateList_));
    // A moved-from vector has no guaranteed content; clearing it gives the next AddFsmState a
    // known empty list.
    stateList_.clear();
    StartFsm();
}

void UnitBehaviour::StartFsm() {
    if (fsm_) fsm_->Start<UnitPrepareState>();
}

// The pointers are dropped even when the component is already gone, since prepareState_ would
// otherwise point at a destroyed state and InPrepareState would compare against it.
void UnitBehaviour::DestroyFsm() {
    if (fsm_)
        if (auto* component = GameEntry::Fsm()) component->DestroyFsm(fsm_);
    stateList_.clear();
    fsm_ = nullptr;
    prepareState_ = nullptr;
}

bool UnitBehaviour::InPrepareState() const {
    return fsm_ && prepareState_ && fsm_->CurrentState() == prepareState_;
}

void UnitBehaviour::PlayMove() {
    if (Engine::SkeletonAnimation* spine = unit_.UnitSpine()) spine->SetAnimation(0, "move", true);
}

void UnitBehaviour::PlayAnticipation() {
    Engine::SkeletonAnimation* spine = unit_.UnitSpine();
    if (spine && spine->HasAnimation("anticipation"))
        spine->SetAnimation(0, "anticipation", false);
    else
        stateToggles_.Anticipation2Strike = true;
    // For attackers that don't loop, the timer starts here and so spans anticipation, strike and
    // recovery together. A looped attacker never starts it and depends on its recovery clip
    // instead.
    if (unit_.UnitData()->HasLoopedAttack() != 1) {
        strikeDuration_ = unit_.UnitData()->AttackDuration();
        inStrike_ = true;
    }
}

// SFXForward picks the moment of the sound: 2 plays it once as the strike starts, 1 plays it at
// each attack event in OnUnitEvent.
void UnitBehaviour::PlayStrike() {
    const Quillo::UnitData* data = unit_.UnitData();
    if (data->SFXForward() == 2) UnitPresentation::PlaySound(data->AttackSfx());
    Engine::SkeletonAnimation* spine = unit_.UnitSpine();
    Engine::TrackEntry* entry = spine && spine->HasAnimation("atk") ? spine->SetAnimation(0, "atk", false) : nullptr;
    if (entry)
        entry->mixDuration = 0;
    else
        stateToggles_.Strike2Recovery = true;  // no clip would ever end the strike
}

// Stops the timer without setting Recovery2Prepare, unlike the timer running out in
// TickAttackCycle.
void UnitBehaviour::ResetStrikeAction() {
    inStrike_ = false;
    strikeDuration_ = unit_.UnitData()->AttackDuration();
}

void UnitBehaviour::PlayRecovery() {
    Engine::SkeletonAnimation* spine = unit_.UnitSpine();
    if (spine && spine->HasAnimation("recovery"))
        spine->SetAnimation(0, "recovery", false);
    else if (unit_.UnitData()->HasLoopedAttack() == 1)
        stateToggles_.Recovery2Prepare = true;  // a looped attacker has no timer to end its recovery
}

void UnitBehaviour::OnUnitEvent(Engine::TrackEntry& trackEntry, const std::string& e) {
    if (!unit_.EntityDataUnit() || trackEntry.AnimationName() != "atk" || e != "atk") return;
    // Counted before the launch, so the first shot passes 1 and LaunchPoint maps it to slot 0.
    ++atkEventCount_;
    const Quillo::UnitData* data = unit_.UnitData();
    if (data->SFXForward() == 1) UnitPresentation::PlaySound(data->AttackSfx());
    if (data->IsBallistic() == 1)
        unit_.CreateBallisticEntity(atkEventCount_);
    else
        unit_.StrikeTargetEntity();
}

void UnitBehaviour::OnUnitAnimationComplete(Engine::TrackEntry& trackEntry) {
    const std::string& name = trackEntry.AnimationName();
    if (name == "atk")
        stateToggles_.Strike2Recovery = true;
    else if (name == "anticipation")
        stateToggles_.Anticipation2Strike = true;
    else if (name == "recovery")
        stateToggles_.Recovery2Prepare = true;
}

void UnitBehaviour::TickAttackCycle(float elapseSeconds, float speedUpRate) {
    if (!inStrike_) return;
    // The rate shortens the cycle: a duration of 1.5 at rate 2 runs out after 0.75 s.
    strikeDuration_ -= speedUpRate * elapseSeconds;
    if (strikeDuration_ <= 0) {
        inStrike_ = false;
        strikeDuration_ = unit_.UnitData()->AttackDuration();
        stateToggles_.Recovery2Prepare = true;
    }
}

}  // namespace Quillo
