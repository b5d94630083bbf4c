// The value records of the level controller: which level is set up, what stays fixed during one
// battle, and the running state of one battle.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameMain/Scripts/Data/Level/LevelType.h"
#include "GameMain/Scripts/Data/Level/TimeTroop.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class LevelData;
class DungeonIData;
class DungeonIIData;
class EntityBase;
class EntityUnitLogicBase;

struct LevelInitData {
    LevelType currentLevelType = static_cast<LevelType>(0);
    int currentTimeline = 0;
    // The enemy age (1 to 6) in the main line; the dungeon level, from 1, in the dungeons.
    int currentLevel = 0;
};

// One side of a level.
struct LevelMustData {
    std::string Map;         // background object template; empty on the player's side
    std::vector<int> Units;  // the side's unit ids; the wave schedule's 1-based indexes point here
    int WaveConfig = 0;      // Wave row id; 0 on the player's side
    const LevelData* SourceLevelData = nullptr;
};

struct LevelConstData {
    LevelMustData currentLevelData;     // the enemy side
    LevelMustData currentOurLevelData;  // the player's side
    const DungeonIData* sourceDungeonIData = nullptr;
    const DungeonIIData* sourceDungeonIIData = nullptr;
    std::vector<TimeTroop> currentLevelSendTroopsRule;
    // Set when their showing succeeds. Compare through LevelControl::IsSet: a base may have been
    // hidden since.
    EntityBase* ourBase = nullptr;
    EntityBase* enemyBase = nullptr;
    int ourBaseId = 0;
    int enemyBaseId = 0;
    BIorF ourUnitDamageIncrease;
    BIorF ourUnitHealthIncrease;
    BIorF ourBaseHealthIncrease;
    BIorF coinGainedIncrease;
    float criticalChance = 0;
    float criticalDamage = 0;
    float blockChance = 0;
    float extraCoinChance = 0;
    float extraFoodChance = 0;
    BIorF enemyDifficulty;
};

struct LevelBattlingData {
    float battleDuration = 0;
    int currentWave = 0;
    int targetDefeatEnemyCount = 0;
    int currentDefeatEnemyCount = 0;
    bool inFrozen = false;
    float freezeLeftTime = 0;
    bool buffNextUnit = false;
    float buffValue = 1;
    // Coins won in this battle; AddBattleCoin saturates at the 32-bit limit.
    int battleCoin = 0;
    // Live units by entity id. Ids grow with every show, so the map's order is the order shown.
    std::map<int, EntityUnitLogicBase*> dicOurUnits;
    std::map<int, EntityUnitLogicBase*> dicEnemyUnits;
    bool inSpeedUp = false;
};

}  // namespace Quillo
