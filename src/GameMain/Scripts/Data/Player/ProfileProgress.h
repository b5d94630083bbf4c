// Collections and progression: evolving through the ages and travelling to the next timeline,
// the settled-battle and speed-up counters, the cards, the card-draw level, the skills and their
// slots, the rune tree, and the grant of a reward tuple (items to the wallet, cards to the
// collection). Nothing here saves.
#pragma once
#include <cstdint>
#include <string>

#include "GameMain/Scripts/Data/Player/ProfileContext.h"
#include "GameMain/Scripts/Data/Player/ProfileEffects.h"
#include "GameMain/Scripts/Data/Player/ProfileRecord.h"
#include "GameMain/Scripts/Data/Player/ProfileUnlocks.h"
#include "GameMain/Scripts/Data/Player/ProfileWallet.h"
#include "GameMain/Scripts/Data/Shop/RewardTuple.h"

namespace Quillo {

class ProfileProgress {
public:
    ProfileProgress(ProfileRecord& record, ProfileContext& context, ProfileWallet& wallet,
                    const ProfileEffects& effects, const ProfileUnlocks& unlocks)
        : record_(record), context_(context), wallet_(wallet), effects_(effects), unlocks_(unlocks) {}

    void UpgradeAge();
    void ToNextTimeline();
    void AddBattleNum();
    void AddSpeedUpTime();

    // True when the card was new.
    bool AddCard(int32_t cardId);
    void AddGachaExp(int32_t num);
    void AddSkill(int32_t skillId);
    void EquipSkill(EnumSkill skill);
    void RemoveSkill(EnumSkill skill);
    bool CheckSkillEquipped(EnumSkill skill) const;
    void UnlockSkillSlot(int32_t slotIdx);
    const SkillData* GetSkillDataInSlot(int32_t slotIdx) const;
    void InitRuneTree();
    const RuneTreeData* GetHighestRuneTreeNode() const;
    // Locks every node again, opens the roots and refunds the red bottles spent on the tree.
    void ResetRuneTree();

    void ClaimReward(const RewardTuple& reward, const std::string& itemType, const std::string& itemId);

private:
    ProfileRecord& record_;
    ProfileContext& context_;
    ProfileWallet& wallet_;
    const ProfileEffects& effects_;
    const ProfileUnlocks& unlocks_;
};

}  // namespace Quillo
