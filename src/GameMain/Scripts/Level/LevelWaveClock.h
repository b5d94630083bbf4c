// The battle's clocks for the level controller: the autosave countdown, the speed-up countdown,
// the battle clock with the enemy wave sends, the dungeon win check and the freeze countdown.
// Their counters are the battling data's, which the battle entities and screens read.
#pragma once

namespace Quillo {

class LevelControl;
class LevelBattlefield;

class LevelWaveClock {
public:
    LevelWaveClock(LevelControl& control, LevelBattlefield& battlefield)
        : control_(control), battlefield_(battlefield) {}

    // One frame of an unpaused controller, in the order the per-frame update gives.
    void Tick(float elapseSeconds, float realElapseSeconds);

private:
    void TickAutosave(float realElapseSeconds);
    void TickSpeedUp(float realElapseSeconds);
    // Starts at most one due wave: each troop pair of it becomes its own sequence of sends.
    void StartDueWave();
    void TickFreeze(float e);

    LevelControl& control_;
    LevelBattlefield& battlefield_;
};

}  // namespace Quillo
