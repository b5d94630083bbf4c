/*
 * Turns reward texts into RewardTuple values, reporting bad text through the log instead of
 * failing the caller. The list form and the single form differ in strictness: the list needs
 * exactly three parts per piece, the single form at least three.
 */
#include "GameMain/Scripts/Data/Shop/RewardText.h"

#include "Engine/Debug.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"

namespace Quillo {

namespace {

constexpr const char* kFormatError = "数据格式错误";

}  // namespace

std::optional<std::vector<int>> RewardText::ParseParts(std::string_view piece) {
    std::vector<int> parts;
    for (std::string_view part : DataTableExtension::Split(piece, '_')) {
        const auto v = DataTableExtension::ParseInt32(part);
        if (!v) return std::nullopt;
        parts.push_back(*v);
    }
    return parts;
}

// The output list is not cleared, so results add to what it holds. "1_2_50|1_x_5|2_7_1" appends
// {1, 2, 50} and {2, 7, 1} and logs once for the middle piece.
void RewardText::InitPackageRewardList(std::string_view rewardString, std::vector<RewardTuple>& rewardItemList) {
    for (std::string_view piece : DataTableExtension::Split(rewardString, '|')) {
        const auto parts = ParseParts(piece);
        if (!parts || parts->size() != 3) {
            Engine::Debug::LogError(kFormatError);
            continue;
        }
        rewardItemList.push_back({(*parts)[0], (*parts)[1], (*parts)[2]});
    }
}

RewardTuple RewardText::ParseReward(std::string_view rewardString) {
    const std::vector<std::string_view> pieces = DataTableExtension::Split(rewardString, '_');
    if (pieces.size() < 3) {
        Engine::Debug::LogError(kFormatError);
        return {};
    }
    // Filled in text order through the pointers below; a bad part returns a fresh empty reward, so
    // a half-filled one never gets out.
    RewardTuple reward;
    int* fields[3] = {&reward.kind, &reward.id, &reward.count};
    for (int i = 0; i < 3; ++i) {
        const auto v = DataTableExtension::ParseInt32(pieces[static_cast<std::size_t>(i)]);
        if (!v) {
            Engine::Debug::LogError(kFormatError);
            return {};
        }
        *fields[i] = *v;
    }
    return reward;
}

}  // namespace Quillo
