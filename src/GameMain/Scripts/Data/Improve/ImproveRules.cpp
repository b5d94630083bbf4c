/*
 * Rolls cards and skills and applies upgrades to the profile. A card roll goes from the level's
 * chances to cumulative thresholds, then to a quality, then to an even pick among the cards of
 * that quality. The upgrade functions test every condition before they write, so a false result
 * leaves the profile as it was. The Upgradable tests and the upgrades share the same NextCount
 * helpers, which keeps their answers in step.
 */
#include "GameMain/Scripts/Data/Improve/ImproveRules.h"

#include <map>

#include "Engine/Debug.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Gacha/DataGacha.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Rune/DataRune.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"

namespace Quillo::ImproveRules {

using GameFramework::Text::Format;

namespace {

// Puts the chances in an array so that index k holds the chance of quality k + 1.
std::array<float, 4> Chances(const GachaData& row) {
    return {row.Chance1(), row.Chance2(), row.Chance3(), row.Chance4()};
}

// A rarity without cards gets no key, so callers must allow for a missing group.
std::map<int32_t, std::vector<int32_t>> CardsByQuality(const DataCard& cards) {
    std::map<int32_t, std::vector<int32_t>> groups;
    for (const auto& [id, card] : cards.GetAllCardData()) groups[card->Rarity()].push_back(id);
    return groups;
}

}  // namespace

std::array<int32_t, 4> QualityThresholds(const GachaData& row) {
    std::array<int32_t, 4> t{};
    int32_t sum = 0;
    auto chances = Chances(row);
    for (size_t k = 0; k < 4; ++k) {
        // The cast drops the fraction, so a chance of 0.00005 becomes 0. Chances 0.5, 0.25, 0.125
        // and 0.125 give thresholds 5000, 7500, 8750 and 10000.
        float scaled = chances[k] * 10000.0f;
        sum += static_cast<int32_t>(scaled);
        t[k] = sum;
    }
    return t;
}

int32_t QualityOfRoll(const std::array<int32_t, 4>& t, int32_t r) {
    // Tested from the top down, so the first match is the highest quality. With thresholds 5000,
    // 7500, 8750 and 10000, roll 7500 gives 2 and 7501 gives 3. A quality with chance 0 has the
    // same threshold as the one below it and cannot come up.
    if (r > t[2]) return 4;
    if (r > t[1]) return 3;
    if (r > t[0]) return 2;
    return 1;
}

std::optional<std::vector<int32_t>> CardGacha(const GachaData& row, const DataCard& cards, int32_t num,
                                              Engine::RandomGenerator& random) {
    auto t = QualityThresholds(row);
    // With a total of 0 there would be no valid roll from 1 upwards.
    if (t[3] <= 0) {
        Engine::Debug::LogError(Format("Card draw level {0} has no chance above 0; nothing drawn.", row.Id()));
        return std::nullopt;
    }
    auto groups = CardsByQuality(cards);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < num; ++i) {
        // The upper bound is exclusive, hence the + 1. Rolling up to the actual total means the
        // chances need not add up to 1.
        int32_t r = random.Range(1, t[3] + 1);
        int32_t quality = QualityOfRoll(t, r);
        auto it = groups.find(quality);
        if (it == groups.end() || it->second.empty()) {
            Engine::Debug::LogError(
                Format("Card draw level {0} rolled quality {1}, which has no card; nothing drawn.", row.Id(), quality));
            // Cards already picked in this call are dropped too: the caller gets all num cards or
            // none.
            return std::nullopt;
        }
        int32_t m = static_cast<int32_t>(it->second.size());
        // Picks are not removed from the group, so one call can return the same card twice.
        ids.push_back(it->second[static_cast<size_t>(random.Range(0, m))]);
    }
    return ids;
}

std::vector<std::string> CheckCardDrawContent(const DataGacha& gacha, const DataCard& cards) {
    std::vector<std::string> errors;
    auto groups = CardsByQuality(cards);
    for (const auto& [level, row] : gacha.GetAllData()) {
        auto chances = Chances(*row);
        if (QualityThresholds(*row)[3] <= 0)
            errors.push_back(Format("Gacha row {0}: every chance is 0, so nothing can be drawn.", level));
        // The raw chance is tested, so even one too small to survive truncation is reported.
        // Indexing groups may insert an empty list, which only touches this local map.
        for (int32_t q = 1; q <= 4; ++q)
            if (chances[static_cast<size_t>(q - 1)] > 0 && groups[q].empty())
                errors.push_back(Format("Gacha row {0}: quality {1} has a chance but no card.", level, q));
    }
    return errors;
}

std::vector<int32_t> SkillGacha(int32_t skillCount, int32_t num, Engine::RandomGenerator& random) {
    std::vector<int32_t> ids;
    if (skillCount <= 0) return ids;
    // Assumes that skill ids run from 1 to skillCount without gaps; repeats are possible.
    for (int32_t i = 0; i < num; ++i) ids.push_back(random.Range(1, skillCount + 1));
    return ids;
}

std::optional<int32_t> CardNextCount(const DataCard& cards, int32_t level) {
    if (level >= MaxCardLevel) return std::nullopt;
    const CardLevelData* next = cards.GetCardLevelData(level + 1);
    if (!next) return std::nullopt;
    return next->Count();
}

bool CardUpgradable(const UserData& user, const DataCard& cards, int32_t cardId) {
    const auto* entry = user.CollectedCards.Find(cardId);
    if (!entry) return false;
    // The entry is (level, copies).
    auto need = CardNextCount(cards, entry->first);
    return need && entry->second >= *need;
}

bool UpgradeCard(UserData& user, const DataCard& cards, int32_t cardId) {
    auto* entry = user.CollectedCards.Find(cardId);
    if (!entry) return false;
    auto need = CardNextCount(cards, entry->first);
    // Exactly one level is bought per call: level 3 with 12 copies and a need of 10 becomes level
    // 4 with 2 copies.
    if (!need || entry->second < *need) return false;
    *entry = {entry->first + 1, entry->second - *need};
    return true;
}

std::optional<int32_t> SkillNextCount(const DataSkill& skills, int32_t skillId, int32_t level) {
    if (level >= MaxSkillLevel) return std::nullopt;
    const SkillLevelData* next = skills.GetSkillLevelData(skillId, level + 1);
    if (!next) return std::nullopt;
    return next->Count();
}

bool SkillUpgradable(const UserData& user, const DataSkill& skills, int32_t skillId) {
    const auto* entry = user.CollectedSkills.Find(skillId);
    if (!entry) return false;
    // The entry is (stars, level, copies), unlike the pair kept for cards.
    auto need = SkillNextCount(skills, skillId, std::get<1>(*entry));
    return need && std::get<2>(*entry) >= *need;
}

bool UpgradeSkill(UserData& user, const DataSkill& skills, int32_t skillId) {
    auto* entry = user.CollectedSkills.Find(skillId);
    if (!entry) return false;
    // Copies the three values, so they stay intact while the entry is overwritten below.
    auto [stars, level, copies] = *entry;
    auto need = SkillNextCount(skills, skillId, level);
    if (!need || copies < *need) return false;
    *entry = {stars, level + 1, copies - *need};
    return true;
}

bool CanAscendSkill(const UserData& user, int32_t skillId) {
    const auto* entry = user.CollectedSkills.Find(skillId);
    return entry && std::get<1>(*entry) == MaxSkillLevel && std::get<0>(*entry) < MaxSkillStars;
}

bool AscendSkill(UserData& user, int32_t skillId) {
    if (!CanAscendSkill(user, skillId)) return false;
    // Not tested for null, because CanAscendSkill has just found the same entry.
    auto* entry = user.CollectedSkills.Find(skillId);
    *entry = {std::get<0>(*entry) + 1, 1, std::get<2>(*entry)};
    return true;
}

bool EnhanceRune(DataPlayer& player, const DataRune& runes, int32_t treeNodeId) {
    auto& nodes = player.userData.RuneTreeNodes;
    auto* node = nodes.Find(treeNodeId);
    const RuneTreeData* tree = runes.GetRuneTreeData(treeNodeId);
    const RuneData* rune = tree ? runes.GetRuneData(tree->Type()) : nullptr;
    // Everything is checked before the bottle is spent, including that the node's type has a rune
    // record.
    if (!node || !rune || node->runeTreeNodeState != RuneTreeNodeState::NotFull || player.userData.redBottle < 1)
        return false;
    player.AddRedBottle(-1, "Rune", "Upgrade", false);
    // The number of values is the node's level count. With 3 values, the first two calls leave it
    // NotFull at 1 and 2, and the third makes it Filled at 3.
    const int32_t max = static_cast<int32_t>(rune->Value().size());
    const int32_t n = node->currentNum + 1;
    if (n < max) {
        *node = RuneTreeNode(RuneTreeNodeState::NotFull, n);
        return true;
    }
    *node = RuneTreeNode(RuneTreeNodeState::Filled, max);
    for (int32_t child : runes.GetParentNode(treeNodeId)) {
        auto* c = nodes.Find(child);
        // Only locked nodes are opened, so a child that is already open keeps its progress.
        if (c && c->runeTreeNodeState == RuneTreeNodeState::Lock) *c = RuneTreeNode(RuneTreeNodeState::NotFull, 0);
    }
    return true;
}

}  // namespace Quillo::ImproveRules
