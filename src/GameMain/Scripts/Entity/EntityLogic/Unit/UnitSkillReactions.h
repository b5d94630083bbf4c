// How a unit answers the player's skills (freeze, shockwave, morale, buff, push, recover) and the
// level's pause and speed-up: the effect objects, the flags they leave for this showing, and the
// speed factor that comes of pause, freeze, speed-up and death together.
#pragma once

namespace Engine {
class GameObject;
class SkeletonAnimation;
class TrackEntry;
}  // namespace Engine

namespace Quillo {

class EntityUnitLogicBase;
class BIorF;

class UnitSkillReactions {
public:
    explicit UnitSkillReactions(EntityUnitLogicBase& unit) : unit_(unit) {}

    void Init();
    // Per showing: not paused or frozen, sped up as the level is; no morale or buff.
    void ResetRate(bool spedUp);
    // Per showing of a unit that is not a decoy: effects hidden, their completions subscribed.
    void ShowEffects();
    void HideEffects();

    void BeFrozen();
    void UnFreeze();
    void Shockwave();
    void BeMorale(float increase);
    void BeBuffed();
    void BePushed(const BIorF& pushDamage);
    void BeRecovered(float proportion);

    void Pause();
    void Resume();
    void SpeedUp();
    // The speed factor of the flags together, handed to the walk and the clips.
    void ApplyRate();

    void OnMoraleComplete(Engine::TrackEntry& trackEntry);
    void OnShockwaveComplete(Engine::TrackEntry& trackEntry);

    bool IsPause() const { return isPause_; }
    bool IsInMorale() const { return isInMorale_; }
    bool IsInBuff() const { return isInBuff_; }

private:
    EntityUnitLogicBase& unit_;
    Engine::GameObject* freezeEffect_ = nullptr;
    Engine::SkeletonAnimation* moraleEffect_ = nullptr;
    Engine::SkeletonAnimation* shockwaveEffect_ = nullptr;
    bool isInMorale_ = false;
    bool isInBuff_ = false;
    bool isPause_ = false;  // still: paused by the level, frozen or dying
    bool pausedByLevel_ = false;
    bool isFrozen_ = false;
    bool spedUp_ = false;
};

}  // namespace Quillo
