// The open-parameter records of the forms that take arguments. Each is a pooled record made by
// its Create; the form component gives it back to the pool once its form has closed.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Math.h"
#include "Framework/ReferencePool.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"

namespace Quillo {

// The records below name these two classes only through pointers, so forward declarations are
// enough and their headers need not be included here.
class LevelControl;
class LevelData;

enum class UpgradeType : int32_t { None = 0, FoodSpeed = 1, BaseHealth = 2 };

// Since Clear leaves the values alone, a record waiting in the pool still carries those of its
// last use. A field added here therefore also needs an assignment in Create, or the next form
// would see the old value.
class UIBattlingParam : public GameFramework::IReference {
public:
    static UIBattlingParam* Create(LevelType battleType, std::vector<int32_t> ourUnits,
                                   std::vector<int32_t> ourUnitFood, float foodSpeed, int32_t enemyCount,
                                   float adFoodMulti) {
        auto* p = GameFramework::ReferencePool::Acquire<UIBattlingParam>();
        p->BattleType = battleType;
        // Both lists are taken by value and moved in, so a caller that passes a temporary or moves
        // its own vector pays for no copy of the elements.
        p->OurUnits = std::move(ourUnits);
        p->OurUnitFood = std::move(ourUnitFood);
        p->FoodSpeed = foodSpeed;
        p->EnemyCount = enemyCount;
        p->AdFoodMulti = adFoodMulti;
        return p;
    }
    LevelType BattleType{};
    std::vector<int32_t> OurUnits;
    std::vector<int32_t> OurUnitFood;
    float FoodSpeed = 0;
    int32_t EnemyCount = 0;
    float AdFoodMulti = 0;
    // Every field is set by Create.
    void Clear() override {}
};

// Clear does nothing here either, so Create must go on assigning all three fields, including those
// a caller has no use for.
class UIBuyCoinParam : public GameFramework::IReference {
public:
    static UIBuyCoinParam* Create(bool isUpgradePopup, UpgradeType upgradeType, int64_t costCoinNum) {
        auto* p = GameFramework::ReferencePool::Acquire<UIBuyCoinParam>();
        p->IsUpgradePopup = isUpgradePopup;
        // The field begins in lower case, unlike its neighbours, which keeps it from hiding the
        // enum of the same name inside this class.
        p->upgradeType = upgradeType;
        p->CostCoinNum = costCoinNum;
        return p;
    }
    bool IsUpgradePopup = false;
    UpgradeType upgradeType = UpgradeType::None;
    int64_t CostCoinNum = 0;
    void Clear() override {}
};

class UIGameOverFormOpenParam : public GameFramework::IReference {
public:
    enum class EnumGameOverType : int32_t { Success = 0, Fail = 1 };
    static UIGameOverFormOpenParam* Create(LevelData* levelData, EnumGameOverType type, int32_t starCount) {
        auto* p = GameFramework::ReferencePool::Acquire<UIGameOverFormOpenParam>();
        p->LevelData = levelData;
        p->EnumGameOverType = type;
        p->StarCount = starCount;
        return p;
    }
    Quillo::LevelData* LevelData = nullptr;
    UIGameOverFormOpenParam::EnumGameOverType EnumGameOverType = EnumGameOverType::Fail;
    int32_t StarCount = 0;
    // Puts back the same values as the field initialisers, so a pooled record holds no pointer to
    // a level and reads as a failed game with no stars.
    void Clear() override {
        LevelData = nullptr;
        // The left side is the field and the right side the nested enum: a name followed by :: is
        // looked up among types and namespaces only, so the field does not get in the way.
        EnumGameOverType = EnumGameOverType::Fail;
        StarCount = 0;
    }
};

class UIItemsFlyParam : public GameFramework::IReference {
public:
    enum class ItemType : int32_t {
        COIN = 0,
        GEM = 1,
        PIGGYGEM = 2,
        BLUEBOTTLE = 3,
        REDBOTTLE = 4,
        BATTLECOIN = 5,
        SHOPADTICKET = 6,
        ADTICKET = 7,
        CARD = 8
    };
    enum class FlyTrackType : int32_t { PointExplosion_PointBack = 0, PointToPoint = 1, SceneDropCoin = 2 };
    static UIItemsFlyParam* Create(ItemType flyItemType, FlyTrackType flyType, int32_t itemCount,
                                   std::function<void()> competedCallback,
                                   std::vector<Engine::Vector3> passPointsInPath) {
        auto* p = GameFramework::ReferencePool::Acquire<UIItemsFlyParam>();
        p->FlyItemType = flyItemType;
        p->FlyType = flyType;
        p->ItemCount = itemCount;
        p->CompetedCallback = std::move(competedCallback);
        p->PassPointsInPath = std::move(passPointsInPath);
        // The card id is not an argument of Create and Clear does not reset it. Without this line
        // a reused record would keep the id of an earlier flight; a caller that needs another
        // value has to set it after Create returns.
        p->CardId = -1;
        return p;
    }
    ItemType FlyItemType = ItemType::COIN;
    FlyTrackType FlyType = FlyTrackType::PointExplosion_PointBack;
    int32_t ItemCount = 0;
    std::function<void()> CompetedCallback;
    // Kept until the next Create moves a new list in, because Clear resets the callback alone.
    std::vector<Engine::Vector3> PassPointsInPath;
    int32_t CardId = -1;
    // The callback goes with the record, so it never outlives it.
    void Clear() override { CompetedCallback = nullptr; }
};

class UIMainParam : public GameFramework::IReference {
public:
    // The class name is qualified because plain LevelControl means the field inside this class.
    static UIMainParam* Create(Quillo::LevelControl* levelControl) {
        auto* p = GameFramework::ReferencePool::Acquire<UIMainParam>();
        p->LevelControl = levelControl;
        return p;
    }
    Quillo::LevelControl* LevelControl = nullptr;
    void Clear() override {}
};

class UISettlementParam : public GameFramework::IReference {
public:
    static UISettlementParam* Create(bool isSuccess, LevelType settlementLevelType, int32_t rewardNum) {
        auto* p = GameFramework::ReferencePool::Acquire<UISettlementParam>();
        p->IsSuccess = isSuccess;
        p->SettlementLevelType = settlementLevelType;
        p->RewardNum = rewardNum;
        return p;
    }
    bool IsSuccess = false;
    // The starting value is 1, not the zero that LevelType{} gives in UIBattlingParam; Clear has
    // to use the same one.
    LevelType SettlementLevelType = static_cast<LevelType>(1);
    int32_t RewardNum = 0;
    void Clear() override {
        IsSuccess = false;
        SettlementLevelType = static_cast<LevelType>(1);
        RewardNum = 0;
    }
};

class UISkillAscendParam : public GameFramework::IReference {
public:
    static UISkillAscendParam* Create(std::function<void()> refresh, int32_t skillId) {
        auto* p = GameFramework::ReferencePool::Acquire<UISkillAscendParam>();
        p->Refresh = std::move(refresh);
        p->SkillId = skillId;
        return p;
    }
    std::function<void()> Refresh;
    int32_t SkillId = 0;
    void Clear() override {
        // Emptying the function also destroys whatever it captured, so a pooled record does not
        // keep the caller's objects alive.
        Refresh = nullptr;
        SkillId = 0;
    }
};

}  // namespace Quillo
