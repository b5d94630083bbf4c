/*
 * Turns the text of a Wave row into timed entries and totals the enemies they send. The
 * constructor parses first and sums the parsed list, so skipped segments add nothing to the total.
 */
#include "GameMain/Scripts/Data/Level/WaveData.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "Framework/Log.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"

namespace Quillo {

WaveData::WaveData(const DRWave* dRWave)
    : dRWave(dRWave), spawnConfig(ParseSpawnConfig(dRWave->SpawnConfig(), dRWave->Id())) {
    // Summed in 64 bits because a few large counts could overflow an int; the result is then
    // capped at INT_MAX.
    long long total = 0;
    for (const TimeTroop& entry : spawnConfig) {
        for (const auto& [position, count] : entry.troops) total += count;
    }
    enemyCount = total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

std::vector<TimeTroop> WaveData::ParseSpawnConfig(std::string_view spawnConfig, int rowId) {
    std::vector<TimeTroop> out;
    const std::vector<std::string_view> segments = DataTableExtension::Split(spawnConfig, '|');
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const std::vector<std::string_view> fields = DataTableExtension::Split(segments[s], '_');
        std::optional<float> time;
        std::optional<int> count, position;
        // With any other field count the three values stay empty and the check below rejects the
        // segment.
        if (fields.size() == 3) {
            time = DataTableExtension::ParseSingle(fields[0]);
            count = DataTableExtension::ParseInt32(fields[1]);
            position = DataTableExtension::ParseInt32(fields[2]);
        }
        if (!time || !std::isfinite(*time) || !count || *count < 0 || !position || *position < 1) {
            GameFramework::Log::Warning(
                "Table Wave row {0}: send-schedule segment {1} '{2}' is not time_count_position; skipped.", rowId,
                static_cast<int>(s) + 1, std::string(segments[s]));
            continue;
        }
        // The text puts the count before the position, the pair the other way round: "2.5_3_1"
        // becomes time 2.5 with the pair (1, 3).
        out.push_back(TimeTroop{*time, {{*position, *count}}});
    }
    return out;
}

}  // namespace Quillo
