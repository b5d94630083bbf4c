// The rules of the improve page that change the profile: the card quality roll and the skill
// roll, card and skill upgrades, skill ascension and rune enhancement. The screens call these and
// fire their own events; nothing here saves.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Random.h"
#include "GameMain/Scripts/Data/Player/UserData.h"

namespace Quillo {

class GachaData;
class DataCard;
class DataGacha;
class DataSkill;
class DataRune;
class DataPlayer;

namespace ImproveRules {

constexpr int32_t CardSinglePrice = 100;
constexpr int32_t CardTenPrice = 950;
constexpr int32_t SkillSinglePrice = 8;
constexpr int32_t SkillTenPrice = 76;
constexpr int32_t RuneResetPrice = 30;
constexpr int32_t MaxCardLevel = 100;
constexpr int32_t MaxSkillLevel = 20;
constexpr int32_t MaxSkillStars = 3;
constexpr int32_t MaxGachaLevel = 20;

// The cumulative thresholds t1..t4 of a draw level (chances × 10000, truncated, summed).
std::array<int32_t, 4> QualityThresholds(const GachaData& row);
// The quality (1..4) of a roll r in 1..t4: a value equal to a threshold falls to the lower quality.
int32_t QualityOfRoll(const std::array<int32_t, 4>& t, int32_t r);
// The card ids of num draws at a draw level; nothing (with a log line) when the level cannot be
// drawn (no row, all chances 0, or a drawn quality without cards), so the caller charges nothing.
std::optional<std::vector<int32_t>> CardGacha(const GachaData& row, const DataCard& cards, int32_t num,
                                              Engine::RandomGenerator& random);
// Content errors of the card draw: per draw level, chances all zero, or a quality with a chance
// above zero and no card of it. Empty when the content is sound.
std::vector<std::string> CheckCardDrawContent(const DataGacha& gacha, const DataCard& cards);
// num skill ids, each uniform in 1..skillCount.
std::vector<int32_t> SkillGacha(int32_t skillCount, int32_t num, Engine::RandomGenerator& random);

// Copies needed for the card's next level; nothing at the cap or without a row.
std::optional<int32_t> CardNextCount(const DataCard& cards, int32_t level);
bool CardUpgradable(const UserData& user, const DataCard& cards, int32_t cardId);
// (level, copies) -> (level + 1, copies - need) when allowed; false otherwise.
bool UpgradeCard(UserData& user, const DataCard& cards, int32_t cardId);

// Copies needed for the skill's next level; the next row is read only below the level cap.
std::optional<int32_t> SkillNextCount(const DataSkill& skills, int32_t skillId, int32_t level);
bool SkillUpgradable(const UserData& user, const DataSkill& skills, int32_t skillId);
bool UpgradeSkill(UserData& user, const DataSkill& skills, int32_t skillId);
// At level 20 with fewer than 3 stars: one star more, level 1, spare copies kept.
bool CanAscendSkill(const UserData& user, int32_t skillId);
bool AscendSkill(UserData& user, int32_t skillId);

// One level of a NotFull node for one red bottle; a filled node opens its locked children.
// False (and nothing changed) when the node is not NotFull or no red bottle is left.
bool EnhanceRune(DataPlayer& player, const DataRune& runes, int32_t treeNodeId);

}  // namespace ImproveRules
}  // namespace Quillo
