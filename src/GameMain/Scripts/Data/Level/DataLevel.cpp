/*
 * Wraps the rows of the four battle tables in records and answers lookups over them. OnPreload
 * asks for the tables and OnLoad fills the maps, so lookups find nothing before that. A dungeon
 * lookup goes from the level to its row, from the row's WaveConfig to a Wave id, and from that id
 * to the schedule.
 */
#include "GameMain/Scripts/Data/Level/DataLevel.h"

namespace Quillo {

const LevelData* DataLevel::GetLevelData(int timeline, int age) const {
    const int folded = FoldTimeline(timeline);
    for (const auto& [id, level] : dicLevelData) {
        if (level->Timeline() == folded && level->Age() == age) return level.get();
    }
    return nullptr;
}

const WaveData* DataLevel::WaveOfEntry(const std::vector<int>& waveConfig, int level) const {
    // Level 23 gives index 2 here and row 3 in the callers, so the third entry of row 3 is used.
    // The size check covers rows that list fewer than ten entries.
    const int index = DungeonWaveIndex(level);
    if (index < 0 || index >= static_cast<int>(waveConfig.size())) return nullptr;
    return GetWaveData(waveConfig[static_cast<std::size_t>(index)]);
}

const WaveData* DataLevel::GetDungeonIWaveData(int level) const {
    const DungeonIData* row = GetDungeonIData(DungeonRowId(level));
    return row ? WaveOfEntry(row->WaveConfig(), level) : nullptr;
}

const WaveData* DataLevel::GetDungeonIIWaveData(int level) const {
    const DungeonIIData* row = GetDungeonIIData(DungeonRowId(level));
    return row ? WaveOfEntry(row->WaveConfig(), level) : nullptr;
}

void DataLevel::OnPreload() {
    LoadDataTable("Level");
    LoadDataTable("Wave");
    LoadDataTable("DungeonI");
    LoadDataTable("DungeonII");
}

void DataLevel::OnLoad() {
    // Reset first, so that a second load cannot keep a larger id from the earlier rows.
    m_MaxLevel = 0;
    drLevel = RequireDataTable<DRLevel>("Level");
    dicLevelData.Clear();
    for (const DRLevel* row : drLevel->GetAllDataRows()) {
        dicLevelData.Add(row->Id(), std::make_unique<LevelData>(row));
        if (row->Id() > m_MaxLevel) m_MaxLevel = row->Id();
    }
    drWave = RequireDataTable<DRWave>("Wave");
    dicWaveData.Clear();
    for (const DRWave* row : drWave->GetAllDataRows()) dicWaveData.Add(row->Id(), std::make_unique<WaveData>(row));
    drDungeonI = RequireDataTable<DRDungeonI>("DungeonI");
    dicDungeonIData.Clear();
    for (const DRDungeonI* row : drDungeonI->GetAllDataRows()) {
        dicDungeonIData.Add(row->Id(), std::make_unique<DungeonIData>(row));
    }
    drDungeonII = RequireDataTable<DRDungeonII>("DungeonII");
    dicDungeonIIData.Clear();
    for (const DRDungeonII* row : drDungeonII->GetAllDataRows()) {
        dicDungeonIIData.Add(row->Id(), std::make_unique<DungeonIIData>(row));
    }
}

}  // namespace Quillo
