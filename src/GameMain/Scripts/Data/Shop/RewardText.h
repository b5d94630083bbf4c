// The reward texts of the offer tables: one reward is "kind_id_count", a list joins rewards
// with "|". A piece that is not three decimal integers is logged and skipped, never thrown.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "GameMain/Scripts/Data/Shop/RewardTuple.h"

namespace Quillo {

class RewardText {
public:
    // Appends every well-formed piece of rewardString to rewardItemList, in text order.
    static void InitPackageRewardList(std::string_view rewardString, std::vector<RewardTuple>& rewardItemList);
    // A single reward: the first three parts (further parts are ignored); an empty reward
    // (kind 0, which grants nothing) and a log line when there are fewer or one is not a number.
    static RewardTuple ParseReward(std::string_view rewardString);

private:
    // The parts split at "_", each a decimal integer; nothing when one is not.
    static std::optional<std::vector<int>> ParseParts(std::string_view piece);
};

}  // namespace Quillo
