// The battle controller: keeps the main-line level set up behind the main screen, sets up and
// runs each battle (clock, waves, troops, skills), settles it, and serves the battle entities.
// One instance lives as long as the game procedure; it comes from the reference pool.
// This class is the front door: the work is done by its parts (LevelBattlefield, LevelWaveClock,
// LevelSkillExecutor, LevelSettlement), which it owns; the battle's records stay here, where the
// entities, screens and tests read them.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Math.h"
#include "Framework/ReferencePool.h"
#include "GameMain/Scripts/Data/Level/LevelControlData.h"
#include "GameMain/Scripts/Definition/BattleState.h"
#include "GameMain/Scripts/Entity/BattleContext.h"
#include "GameMain/Scripts/Level/LevelBattlefield.h"
#include "GameMain/Scripts/Level/LevelSettlement.h"
#include "GameMain/Scripts/Level/LevelSkillExecutor.h"
#include "GameMain/Scripts/Level/LevelWaveClock.h"
#include "Platform/DateTime.h"

namespace Engine {
class Transform;
}

namespace Quillo {

class LevelManager;
class CameraControl;
class EntityLoader;
class EntityLogicEx;
class EntityBase;
class EntityUnitLogicBase;
class EntityDataUnit;
class DataLevel;
class DataPlayer;
class DataUnit;
class DataSkill;
class IPause;

class LevelControl : public GameFramework::IReference, public BattleContext {
public:
    static constexpr const char* CurrentDayKey = "currentDayKey";

    LevelControl() = default;

    static LevelControl* Create(LevelManager* levelPathManager, CameraControl* cameraControl);

    // --- set-up and battle states
    void OnEnter();
    // False (logged, nothing changed) when a row the level needs is missing.
    bool SetLevelInfo(LevelType levelType, int currentTimeline, int currentLevel);
    bool ChangeLevel();
    void ChangeBattleState(BattleState targetState) override;
    void SettleLevel(bool isEnemy) override;
    // The same, for the battle of that generation only (a base's destruction asks later).
    void SettleLevel(bool isEnemy, uint32_t generation);
    int GetRealBattleCoinCount(int battleCoinCount) const;
    void PauseSettleLevel();
    // Resumes if paused and hides every battle entity; the procedure calls it when it is left.
    void Quick();
    void Clear() override;
    void OnLevelUp() {}

    // --- per frame, troops, skills
    void Update(float elapseSeconds, float realElapseSeconds);
    void CreateOurUnit(int unitId);
    void RemoveUnit(int entityGId, bool isEnemy) override;
    void HideEntity(int entityId) override;
    // Adds in 64 bits and saturates at the 32-bit limit of the settlement reward.
    void AddBattleCoin(int num) override;
    void UseSkill(int skillIdx);

    // --- services for the battle entities
    EntityLogicEx* FindNearestEntity(Engine::Vector2 centerPos, bool IsEnemy) const override;
    void ExplodeOnHit(EntityLogicEx* centerEntity, float explodeSize, const BIorF& damage) override;
    void CreateBallisticEntity(EntityLogicEx* targetEntity, EntityDataUnit* sourceEntityData, bool isInBuff,
                               Engine::Vector2 startPos, Engine::Vector2 targetPos, float distance) override;
    void CreateDeathUnitEntity(Engine::Vector2 deathPosition) override;
    // completedCallback credits the coin; it runs once, at the coin's arrival or when its battle
    // settles or is set up again, whichever comes first.
    void CreateFlyCoin(Engine::Vector3 startPos, std::function<void()> completedCallback) override;
    // Credits every coin still in flight to the battle now.
    void CreditCoinsInFlight();
    Engine::Transform* GetDefaultTargetPoint() const override;
    void ShockScreen();

    // --- pause and speed-up
    void Pause() override;
    void Resume();
    void SpeedUp(float speed);
    bool IsPaused() const { return pause; }

    // A base reference that is still shown by this controller's loader.
    // Full health for the battle about to be fought (our base from the age or the dungeon row).
    void GiveBaseHealth(bool isEnemy);
    void ShowBase(bool isEnemy);
    bool IsSet(const EntityBase* base, int entityId) const;
    // The unit of that id while this controller's loader still shows it, else null.
    EntityUnitLogicBase* ShownUnit(int entityId) const;
    // The shown units of one side in id order; kept until a unit is shown, hidden or unlisted.
    const std::vector<EntityUnitLogicBase*>& ShownUnits(bool enemySide) const;

    LevelManager* levelManager = nullptr;
    CameraControl* cameraControl = nullptr;
    DataLevel* dataLevel = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataUnit* dataUnit = nullptr;
    DataSkill* dataSkill = nullptr;
    bool pause = false;
    BattleState battleState = BattleState::Stop;
    Platform::DateTime currentDay = Platform::DateTime::MinValue();
    float secondLock = 0;
    // Counts set-ups; a settlement asked for by an earlier battle is ignored.
    uint32_t battleGeneration = 0;

private:
    struct ShownUnitList {
        std::vector<EntityUnitLogicBase*> units;
        const EntityLoader* loader = nullptr;
        uint64_t generation = 0;
        size_t listed = 0;
        uint64_t rebuilds = 0;
        bool valid = false;
    };
    mutable ShownUnitList shownUnits_[2];

    // One side's shown units packed for the target search, ordered along the lane (by x). Read
    // again after every physics step, every unit placed by hand and every change of the shown
    // units; until then nothing moves a unit, so the copies equal what the transforms hold.
    struct LaneUnit {
        float x;
        float y;
        float width;
        int id;
        EntityUnitLogicBase* unit;
    };
    struct TargetLane {
        std::vector<LaneUnit> byX;
        float maxHalfWidth = 0;
        bool finite = true;  // no position or width is NaN or infinite
        uint64_t listRebuilds = 0;
        uint64_t bodyMoves = 0;
        uint64_t placements = 0;
        bool valid = false;
    };
    mutable TargetLane lanes_[2];
    const TargetLane& Lane(bool enemySide) const;

    LevelSettlement settlement_{*this};
    LevelBattlefield battlefield_{*this};
    LevelWaveClock waveClock_{*this, battlefield_};
    LevelSkillExecutor skills_{*this, battlefield_};

    void CheckAndFireDayChangeEvent();
    void RecoverUserDailyItem();
    // Calls fn on every shown entity whose logic implements IPause, in the loader's order.
    void ForEachPause(const std::function<void(IPause*)>& fn);
};

}  // namespace Quillo
