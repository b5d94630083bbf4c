// The starter-package popup: one cell per login day with its rewards and their state
// (locked, ready with a red dot, claimed with a mark), and one claim for every ready day.
#pragma once
#include <vector>

#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"

namespace Quillo {

class DataPlayer;
class DataShop;
class DataStarterPackage;
class ShopData;
class UIStarterPackageCell;

class UIStarterPackageForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void OnClaimBtnClick();
    void OnCloseBtnClick();
    std::vector<UIStarterPackageCell*> Cells() const;
    Engine::Button* ClaimBtn() const { return claimBtn; }

private:
    UIBehavior* uiBehavior = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* claimText = nullptr;
    Engine::Transform* dayRewards = nullptr;
    Engine::Button* claimBtn = nullptr;
    Engine::Button* closeBtn = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataShop* dataShop = nullptr;
    DataStarterPackage* dataStarterPackage = nullptr;
    const ShopData* shopData = nullptr;
};

}  // namespace Quillo
