// One privilege card of the privilege popup, and one reward item on it.
#pragma once
#include <cstdint>

#include "Engine/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "GameMain/Scripts/Data/Privilege/EnumPrivilege.h"
#include "GameMain/Scripts/Data/Shop/RewardTuple.h"

namespace Quillo {

class DataPlayer;
class DataShop;
class PrivilegeData;
class PrivilegeInfo;
class ShopData;
class UIBehavior;

class UIPrivilegeItemCell : public Engine::CloneableComponent<UIPrivilegeItemCell> {
public:
    UIPrivilegeItemCell() = default;
    // A copy finds the widgets of its own tree.
    UIPrivilegeItemCell(const UIPrivilegeItemCell& o) : Engine::CloneableComponent<UIPrivilegeItemCell>(o) {}
    void ConfigureCell(const RewardTuple& reward, EnumPrivilege card);
    Engine::Text* NumText() const { return rewardNumText; }

protected:
    void Awake() override;

private:
    void Find();
    UIBehavior* uiBehavior = nullptr;
    Engine::Image* rewardBg = nullptr;
    Engine::Image* rewardIcon = nullptr;
    Engine::Text* rewardNumText = nullptr;
};

class UIPrivilegeCell : public Engine::CloneableComponent<UIPrivilegeCell> {
public:
    UIPrivilegeCell() = default;
    // A copy finds the widgets of its own tree.
    UIPrivilegeCell(const UIPrivilegeCell& o) : Engine::CloneableComponent<UIPrivilegeCell>(o) {}
    void ConfigureCell(const PrivilegeData* privilegeData);
    void InitRewardList();
    void RefreshUI();
    void OnClaimBtnClick();

    // Whether today's rewards can be collected: not yet taken and the card's period running.
    bool CanClaim() const;
    // The day within the card's period: Duration less the whole local days from today to its end.
    static int32_t DayInPeriod(int32_t duration, int64_t endTimeStamp, int64_t nowTicks);
    Engine::Button* ClaimBtn() const { return claimBtn; }
    Engine::Text* StatusText() const { return statusText; }
    Engine::Transform* DailyRewardList() const { return dailyRewardList; }

protected:
    void Awake() override;

private:
    void Find();
    UIBehavior* uiBehavior = nullptr;
    Engine::GameObject* itemCellTemplate = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* descText = nullptr;
    Engine::Text* statusText = nullptr;
    Engine::Text* claimText = nullptr;
    Engine::Text* instantText = nullptr;
    Engine::Text* dailyText = nullptr;
    Engine::Image* Icon = nullptr;
    Engine::Image* statusBg = nullptr;
    Engine::Image* descBg = nullptr;
    Engine::Image* rewardInstantBg = nullptr;
    Engine::Transform* dailyRewardList = nullptr;
    Engine::Button* claimBtn = nullptr;
    UIPrivilegeItemCell* uIPrivilegeInstantItemCell = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataShop* dataShop = nullptr;
    const ShopData* shopData = nullptr;
    const PrivilegeData* privilegeData = nullptr;
    // Looked up at each use: the profile's map may move its records when one is added.
    PrivilegeInfo* privilegeInfo() const;
    EnumPrivilege cardId = EnumPrivilege::None;
};

}  // namespace Quillo
