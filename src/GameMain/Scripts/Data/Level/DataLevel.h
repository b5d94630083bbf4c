// Everything that shapes one battle: the ages of the main line, the enemy's send schedules and
// the two dungeons.
#pragma once
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Level/DungeonIData.h"
#include "GameMain/Scripts/Data/Level/DungeonIIData.h"
#include "GameMain/Scripts/Data/Level/LevelData.h"
#include "GameMain/Scripts/Data/Level/LevelType.h"
#include "GameMain/Scripts/Data/Level/WaveData.h"

namespace Quillo {

class DataLevel : public DataBase {
public:
    const LevelData* GetLevelData(int id) const { return dicLevelData.Find(id); }
    // The main-line level of a timeline and an enemy age: the seven table timelines repeat
    // (timeline 8 plays the rows of timeline 1); the first matching row wins. Null when none.
    const LevelData* GetLevelData(int timeline, int age) const;
    std::vector<const LevelData*> GetAllLevelData() const { return dicLevelData.Values(); }
    std::vector<int> getAllLevelIds() const { return dicLevelData.Keys(); }
    const WaveData* GetWaveData(int id) const { return dicWaveData.Find(id); }
    const DungeonIData* GetDungeonIData(int id) const { return dicDungeonIData.Find(id); }
    const DungeonIIData* GetDungeonIIData(int id) const { return dicDungeonIIData.Find(id); }
    // The largest Level id.
    int MaxLevel() const { return m_MaxLevel; }

    // The table timeline a main-line timeline plays: 1..7, then 1 again.
    static int FoldTimeline(int timeline) { return static_cast<int>((static_cast<long long>(timeline) - 1) % 7 + 1); }
    // A dungeon level L (from 1) uses row (L - 1) / 10 + 1 and its WaveConfig entry (L - 1) mod 10;
    // a level below 1 names no row (0) and no entry (-1).
    static int DungeonRowId(int level) { return level >= 1 ? (level - 1) / 10 + 1 : 0; }
    static int DungeonWaveIndex(int level) { return level >= 1 ? (level - 1) % 10 : -1; }
    // The schedule of a dungeon level; null when the row, the entry or the Wave row is missing.
    const WaveData* GetDungeonIWaveData(int level) const;
    const WaveData* GetDungeonIIWaveData(int level) const;

protected:
    void OnPreload() override;
    void OnLoad() override;

private:
    const WaveData* WaveOfEntry(const std::vector<int>& waveConfig, int level) const;

    GameFramework::DataTable<DRLevel>* drLevel = nullptr;
    RecordMap<LevelData> dicLevelData;
    GameFramework::DataTable<DRWave>* drWave = nullptr;
    RecordMap<WaveData> dicWaveData;
    GameFramework::DataTable<DRDungeonI>* drDungeonI = nullptr;
    RecordMap<DungeonIData> dicDungeonIData;
    GameFramework::DataTable<DRDungeonII>* drDungeonII = nullptr;
    RecordMap<DungeonIIData> dicDungeonIIData;
    int m_MaxLevel = 0;
};

}  // namespace Quillo
