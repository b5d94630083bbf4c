/*
 * Moves the player through ages and timelines and changes the cards, skills, skill slots and rune
 * tree held in the record. Changes are written straight into the shared record; the wallet pays
 * bottles and items, the unlock checks gate skill and rune steps, and the context supplies table
 * rows and sends events. Order matters in the upgrade methods, since payouts and checks read
 * fields that later lines reset. Collections grow through AddCard and AddSkill, and ClaimReward
 * feeds card rewards through the former.
 */
#include "GameMain/Scripts/Data/Player/ProfileProgress.h"

#include <algorithm>
#include <optional>

#include "Engine/Debug.h"
#include "Framework/Text.h"

namespace Quillo {
namespace Text = GameFramework::Text;

namespace {
constexpr int32_t MaxGachaLevel = 20;
constexpr int32_t MaxAge = 6;

// A root has exactly one dependency and that dependency is 0. A row with an empty list is not a
// root and starts locked.
bool IsRoot(const RuneTreeRow& row) {
    return row.RuneDependencies.size() == 1 && row.RuneDependencies[0] == 0;
}
}  // namespace

// ---- progression ---------------------------------------------------------------------------

void ProfileProgress::UpgradeAge() {
    UserData& u = record_.userData;
    if (u.CurrentAge >= MaxAge) return;
    u.coin = 0;
    u.CurrentAge += 1;
    u.CurrentUnitsUnlock = {true, false, false};
    u.AgeFoodSpeedLevel = u.AgeBaseHealthLevel = 0;
    // Only the presence of the rune counts, not its value: with at least one level in it the
    // newest enemy age is kept, otherwise enemies start again at age 1.
    if (!effects_.GetAllRunesEffect().count(static_cast<int32_t>(EnumRuneBattleRest))) u.NewestEnemyAge = 1;
    if (unlocks_.CheckFunctionUnlocked(EnumFunction::Skill_Unlock)) wallet_.AddBlueBottle(9, "Age", "Upgrade", false);
    // Copied after the rune check, because NewestEnemyAge may just have been set back to 1.
    record_.CurrentEnemyAge = u.NewestEnemyAge;
    // Fired last, so listeners that read the record see the new age with its reset coin, units and
    // levels.
    context_.Fire({ProfileEventKind::ChangeLevel});
}

void ProfileProgress::ToNextTimeline() {
    UserData& u = record_.userData;
    // Must run before CurrentAge is reset. Leaving at age 6 pays 9 and leaving at age 3 pays 36.
    // With the two earlier age upgrades at 9 each, the latter also makes 54, so travelling early
    // costs no bottles as long as skills were unlocked throughout.
    if (unlocks_.CheckFunctionUnlocked(EnumFunction::Skill_Unlock))
        wallet_.AddBlueBottle((7 - u.CurrentAge) * 9, "Timeline", "Upgrade", false);
    if (unlocks_.CheckFunctionUnlocked(EnumFunction::Runes_Unlock))
        wallet_.AddRedBottle(1, "Timeline", "Upgrade", false);
    u.NewestEnemyAge = 1;
    u.CurrentTimeline = SaturatingAdd32(u.CurrentTimeline, 1);
    u.CurrentAge = 1;
    record_.CurrentEnemyAge = 1;
    u.coin = 0;
    u.CurrentUnitsUnlock = {true, false, false};
    u.AgeFoodSpeedLevel = u.AgeBaseHealthLevel = 0;
    u.CanTravel = false;
    // These checks run after the timeline has moved on, whereas the bottle checks above ran before
    // it. Repeating them on each timeline does no harm, since UnlockSkillSlot changes only locked
    // slots.
    if (unlocks_.CheckFunctionUnlocked(EnumFunction::Skill_Unlock)) UnlockSkillSlot(0);
    if (unlocks_.CheckFunctionUnlocked(EnumFunction::SecondSkill_Unlock)) UnlockSkillSlot(1);
    if (unlocks_.CheckFunctionUnlocked(EnumFunction::ThirdSkill_Unlock)) UnlockSkillSlot(2);
}

void ProfileProgress::AddBattleNum() {
    record_.userData.BattleCountNum = SaturatingAdd32(record_.userData.BattleCountNum, 1);
}

void ProfileProgress::AddSpeedUpTime() {
    // Sets the time to 300 and does not add to what is left.
    record_.userData.lastSpeedUpTime = 300;
}

// ---- collections ---------------------------------------------------------------------------

bool ProfileProgress::AddCard(int32_t cardId) {
    UserData& u = record_.userData;
    if (auto* card = u.CollectedCards.Find(cardId)) {
        card->second = SaturatingAdd32(card->second, 1);
        return false;
    }
    // The pair is (level, spare copies), so the first copy gives level 1 with none spare. A second
    // one makes it (1, 1) and returns false.
    u.CollectedCards[cardId] = {1, 0};
    u.hasLookedCardDetail[cardId] = false;
    return true;
}

void ProfileProgress::AddGachaExp(int32_t num) {
    UserData& u = record_.userData;
    if (u.GachaLevel >= MaxGachaLevel) return;
    u.GachaExp = SaturatingAdd32(u.GachaExp, num);
    // The row of the next level holds the experience needed to reach it.
    auto count = context_.GetGachaCount(u.GachaLevel + 1);
    if (!count) {
        Engine::Debug::LogError(Text::Format("Gacha row {0} is missing; the draw level stays.", u.GachaLevel + 1));
        return;
    }
    // One call raises the level by at most one, and the surplus carries over. With 45 held, 10
    // added and 50 needed, 5 remain; on reaching level 20 the remainder is dropped.
    if (u.GachaExp >= *count) {
        u.GachaExp -= *count;
        u.GachaLevel += 1;
        if (u.GachaLevel == MaxGachaLevel) u.GachaExp = 0;
    }
}

void ProfileProgress::AddSkill(int32_t skillId) {
    UserData& u = record_.userData;
    if (auto* skill = u.CollectedSkills.Find(skillId)) {
        std::get<2>(*skill) = SaturatingAdd32(std::get<2>(*skill), 1);
        return;
    }
    // The order is stars, level, copies, as GetAllSkillPassiveEffect unpacks it.
    u.CollectedSkills[skillId] = {0, 1, 0};
    u.hasLockedSkillDetail[skillId] = false;
}

// Takes the first free slot. When none is free, the skill in slot 0 is replaced, unless that slot
// is locked or there are no slots, and then nothing changes.
void ProfileProgress::EquipSkill(EnumSkill skill) {
    auto& slots = record_.userData.skillSlots;
    for (auto& slot : slots) {
        if (slot.skillSlotState == SkillSlotState::Free) {
            slot = SkillSlot(SkillSlotState::Equipped, skill);
            return;
        }
    }
    if (!slots.empty() && slots[0].skillSlotState != SkillSlotState::Lock)
        slots[0] = SkillSlot(SkillSlotState::Equipped, skill);
}

// Frees the first slot that holds the skill; the other slots keep their positions.
void ProfileProgress::RemoveSkill(EnumSkill skill) {
    for (auto& slot : record_.userData.skillSlots) {
        if (slot.equippedSkill == skill) {
            slot = SkillSlot(SkillSlotState::Free, EnumSkillNone);
            return;
        }
    }
}

bool ProfileProgress::CheckSkillEquipped(EnumSkill skill) const {
    for (const auto& slot : record_.userData.skillSlots)
        if (slot.equippedSkill == skill) return true;
    return false;
}

void ProfileProgress::UnlockSkillSlot(int32_t slotIdx) {
    auto& slots = record_.userData.skillSlots;
    if (slotIdx < 0 || slotIdx >= static_cast<int32_t>(slots.size())) {
        Engine::Debug::LogError(Text::Format("No skill slot {0}.", slotIdx));
        return;
    }
    auto& slot = slots[static_cast<size_t>(slotIdx)];
    if (slot.skillSlotState == SkillSlotState::Lock) slot = SkillSlot(SkillSlotState::Free, EnumSkillNone);
}

// Null can mean a bad index, a slot with nothing equipped or a skill without a record; only the
// bad index is logged here.
const SkillData* ProfileProgress::GetSkillDataInSlot(int32_t slotIdx) const {
    const auto& slots = record_.userData.skillSlots;
    if (slotIdx < 0 || slotIdx >= static_cast<int32_t>(slots.size())) {
        Engine::Debug::LogError(Text::Format("No skill slot {0}.", slotIdx));
        return nullptr;
    }
    const SkillSlot& slot = slots[static_cast<size_t>(slotIdx)];
    if (slot.skillSlotState != SkillSlotState::Equipped) return nullptr;
    return context_.GetSkillData(static_cast<int32_t>(slot.equippedSkill));
}

void ProfileProgress::InitRuneTree() {
    auto& nodes = record_.userData.RuneTreeNodes;
    // A tree that already has nodes is left alone, so saved levels are not overwritten.
    if (!nodes.Empty()) return;
    auto rows = context_.GetRuneTreeRows();
    for (const auto& row : rows) nodes[row.Id] = RuneTreeNode(RuneTreeNodeState::Lock, 0);
    // A second pass opens the roots. Assigning to an existing key keeps its place, so the nodes
    // stay in table order.
    for (const auto& row : rows)
        if (IsRoot(row)) nodes[row.Id] = RuneTreeNode(RuneTreeNodeState::NotFull, 0);
}

const RuneTreeData* ProfileProgress::GetHighestRuneTreeNode() const {
    auto rows = context_.GetRuneTreeRows();
    std::optional<RuneTreeRow> best;
    for (const auto& [id, node] : record_.userData.RuneTreeNodes) {
        if (node.runeTreeNodeState == RuneTreeNodeState::Lock) continue;
        auto it = std::find_if(rows.begin(), rows.end(), [id = id](const RuneTreeRow& r) { return r.Id == id; });
        if (it == rows.end()) continue;
        // The >= lets a later node win a tie: of two open nodes in row 4, the one further on in
        // the saved tree is returned.
        if (!best || it->RowIdx >= best->RowIdx) best = *it;
    }
    return best ? context_.GetRuneTreeData(best->Id) : nullptr;
}

void ProfileProgress::ResetRuneTree() {
    auto& nodes = record_.userData.RuneTreeNodes;
    int64_t refund = 0;
    for (auto& [id, node] : nodes) {
        // Read before the node is overwritten on the next line. Levels 3, 2 and 0 refund 5 red
        // bottles, and a negative level counts as 0. The sum is 64-bit and is capped at INT32_MAX
        // when paid out.
        refund += std::max(0, node.currentNum);
        node = RuneTreeNode(RuneTreeNodeState::Lock, 0);
    }
    // Every root of the table, also one the saved tree never held (a row added later).
    for (const auto& row : context_.GetRuneTreeRows())
        if (IsRoot(row)) nodes[row.Id] = RuneTreeNode(RuneTreeNodeState::NotFull, 0);
    wallet_.AddRedBottle(static_cast<int32_t>(std::min<int64_t>(refund, INT32_MAX)), "Reset", "Reset", false);
}

// ---- rewards -------------------------------------------------------------------------------

void ProfileProgress::ClaimReward(const RewardTuple& reward, const std::string& itemType, const std::string& itemId) {
    // Kind 1 is a wallet item and kind 2 a card; any other kind does nothing.
    if (reward.kind == 1) {
        wallet_.ClaimItem(reward.id, reward.count, itemType, itemId);
    } else if (reward.kind == 2) {
        // Copies go in one at a time so that the first can create the card: three copies of a new
        // card end as level 1 with 2 spare.
        for (int32_t i = 0; i < reward.count; ++i) AddCard(reward.id);
        wallet_.PlayFlyCardAnim(reward.id, reward.count);
        // Sent after the cards are in the record, because ByData asks for the red point to be
        // worked out from the current data.
        context_.Fire({ProfileEventKind::RefreshMainFormRedPoint,
                       static_cast<int64_t>(RedPointTypeEnum::MainFormImprove),
                       static_cast<int64_t>(RefreshRedPointRule::ByData)});
    }
}

}  // namespace Quillo
