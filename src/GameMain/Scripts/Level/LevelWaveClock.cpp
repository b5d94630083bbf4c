/*
 * Advances the battle's counters by one frame and sets off whatever has fallen due. Autosave and
 * freeze are ticked in any battle state, the steps between them only while battling. Autosave and
 * speed-up count real time; the battle and freeze clocks count frame time, stretched by half
 * during a speed-up.
 */
#include "GameMain/Scripts/Level/LevelWaveClock.h"

#include <map>

#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Level/LevelBattlefield.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/Level/LevelHelpers.h"

namespace Quillo {

void LevelWaveClock::Tick(float elapseSeconds, float realElapseSeconds) {
    TickAutosave(realElapseSeconds);
    LevelBattlingData& b = control_.levelBattlingData;
    // Taken before TickSpeedUp can clear the flag, so the frame in which the speed-up ends still
    // counts in full: 0.02 becomes 0.03.
    float e = b.inSpeedUp ? elapseSeconds * 1.5f : elapseSeconds;
    if (control_.battleState == BattleState::Battling) {
        TickSpeedUp(realElapseSeconds);
        b.battleDuration += e;
        StartDueWave();
        if (control_.levelInitData.currentLevelType != LevelType::MainLine &&
            b.currentDefeatEnemyCount >= b.targetDefeatEnemyCount)
            control_.SettleLevel(true);
    }
    TickFreeze(e);
}

void LevelWaveClock::TickAutosave(float realElapseSeconds) {
    DataPlayer* player = control_.dataPlayer;
    if (!player) return;
    player->saveDownTime -= realElapseSeconds;
    if (player->saveDownTime <= 0) player->SaveData();
}

void LevelWaveClock::TickSpeedUp(float realElapseSeconds) {
    DataPlayer* player = control_.dataPlayer;
    if (!player || player->userData.lastSpeedUpTime <= 0) return;
    player->userData.lastSpeedUpTime -= realElapseSeconds;
    // The end is handled once, because the guard above returns on later frames until time is added
    // again.
    if (player->userData.lastSpeedUpTime > 0) return;
    LevelHelpers::Fire(RefreshMainFormEventArgs::Create());
    control_.levelBattlingData.inSpeedUp = false;
    control_.Resume();
}

void LevelWaveClock::StartDueWave() {
    LevelBattlingData& b = control_.levelBattlingData;
    const auto& rule = control_.levelConstData.currentLevelSendTroopsRule;
    // Two waves due at 5.0 and 5.1 with the clock at 5.2 start on successive ticks.
    const int w = b.currentWave;
    if (w < 0 || static_cast<size_t>(w) >= rule.size() || b.battleDuration < rule[static_cast<size_t>(w)].sendTime)
        return;
    LevelBattlefield* battlefield = &battlefield_;
    for (const auto& [index, count] : rule[static_cast<size_t>(w)].troops) {
        // Troop indexes count from 1, so index 1 reads element 0; a unit id of 0 skips the pair.
        int unitId = LevelHelpers::ElementOr(control_.levelConstData.currentLevelData.Units, index - 1, 0, "Wave unit");
        if (unitId == 0) continue;
        // Pairs run side by side: counts 3 and 2 send at 0, 0.1, 0.2 and at 0, 0.1.
        auto seq = control_.sequences.Sequence();
        for (int i = 0; i < count; ++i) {
            seq->AppendCallback([battlefield, unitId, i] { battlefield->CreateEnemyUnit(unitId, i); });
            seq->AppendInterval(0.1f);
        }
    }
    b.currentWave += 1;
}

void LevelWaveClock::TickFreeze(float e) {
    LevelBattlingData& b = control_.levelBattlingData;
    if (!b.inFrozen) return;
    b.freezeLeftTime -= e;
    if (b.freezeLeftTime > 0) return;
    b.inFrozen = false;
    for (auto& [id, unit] : std::map(b.dicEnemyUnits))
        if (auto* u = control_.ShownUnit(id)) u->UnFreeze();
}

}  // namespace Quillo
