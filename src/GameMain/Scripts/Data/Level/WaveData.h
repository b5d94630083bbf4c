// One enemy send schedule (a Wave row), parsed once when the record is built.
#pragma once
#include <string_view>
#include <vector>

#include "GameMain/Scripts/Data/Level/TimeTroop.h"
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class WaveData {
public:
    explicit WaveData(const DRWave* dRWave);

    int Id() const { return dRWave->Id(); }
    // A new list each call, in the text's order.
    std::vector<TimeTroop> SpawnConfig() const { return spawnConfig; }
    // The number of enemies the schedule sends: the sum of the counts.
    int EnemyCount() const { return enemyCount; }

    // The schedule "t_c_i|t_c_i..." (t seconds with a point, c the count, i the unit position,
    // whatever the device's language). A segment that is not three numbers, with c >= 0 and
    // i >= 1, is skipped with a warning naming the Wave row and the segment.
    static std::vector<TimeTroop> ParseSpawnConfig(std::string_view spawnConfig, int rowId);

private:
    const DRWave* dRWave;
    std::vector<TimeTroop> spawnConfig;
    int enemyCount = 0;
};

}  // namespace Quillo
