// The unit's behaviour machine and the clips it plays: the five states, the toggles the clips set
// when they end, the attack events counted since the last walk, and the attack-cycle timer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Fsm/Fsm.h"

namespace Engine {
class TrackEntry;
}

namespace Quillo {

class EntityUnitLogicBase;

struct UnitFsmStateToggles {
    bool Strike2Recovery = false;
    bool Anticipation2Strike = false;
    bool Recovery2Prepare = false;
};

class UnitBehaviour {
public:
    using UnitFsm = GameFramework::Fsm<EntityUnitLogicBase>;

    explicit UnitBehaviour(EntityUnitLogicBase& unit) : unit_(unit) {}

    void Init();
    // Per showing: no clip ending or running timer carried over from the last life.
    void Show(float attackDuration);

    void AddFsmState();
    void CreateFsm();
    void StartFsm();
    void DestroyFsm();
    bool InPrepareState() const;

    void PlayMove();
    void PlayAnticipation();
    void PlayStrike();
    void ResetStrikeAction();
    void PlayRecovery();
    void OnUnitEvent(Engine::TrackEntry& trackEntry, const std::string& e);
    void OnUnitAnimationComplete(Engine::TrackEntry& trackEntry);
    // The attack-cycle timer, run each unpaused frame at the unit's speed factor.
    void TickAttackCycle(float elapseSeconds, float speedUpRate);

    UnitFsm* Fsm() const { return fsm_; }
    UnitFsmStateToggles& Toggles() { return stateToggles_; }
    const UnitFsmStateToggles& Toggles() const { return stateToggles_; }
    int32_t AtkEventCount() const { return atkEventCount_; }
    void ClearAtkEventCount() { atkEventCount_ = 0; }
    bool InStrike() const { return inStrike_; }
    float StrikeDuration() const { return strikeDuration_; }

private:
    EntityUnitLogicBase& unit_;
    UnitFsm* fsm_ = nullptr;
    // The machine's prepare state, asked for at every physics step without a cast.
    const GameFramework::FsmState<EntityUnitLogicBase>* prepareState_ = nullptr;
    std::vector<std::unique_ptr<GameFramework::FsmState<EntityUnitLogicBase>>> stateList_;
    UnitFsmStateToggles stateToggles_;
    int32_t atkEventCount_ = 0;
    float strikeDuration_ = 0;
    bool inStrike_ = false;
};

}  // namespace Quillo
