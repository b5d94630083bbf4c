#include "GameMain/Scripts/UI/UpgradeForms.h"

#include "Framework/Layout/Layout.h"
#include "Framework/Layout/LayoutValues.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UIBattleUpgradeForm.h"
#include "GameMain/Scripts/UI/UIBuyCoinPopupForm.h"
#include "GameMain/Scripts/UI/UITimelineForms.h"

namespace Quillo {

void UIWordLabel::OnEnable() {
    if (auto* label = gameObject()->GetComponent<Engine::Text>()) label->SetText(ScreenUI::Word(key));
}

void RegisterUpgradeForms() {
    using GameFramework::Layout;
    Layout::RegisterComponent<UIBattleUpgradeForm>("UIBattleUpgradeForm");
    Layout::RegisterComponent<UIBuyCoinPopupForm>("UIBuyCoinPopupForm");
    Layout::RegisterComponent<UILackCoinCell>("UILackCoinCell");
    Layout::RegisterComponent<UILackUpgradeCell>("UILackUpgradeCell");
    Layout::RegisterComponent<UITimelineForm>("UITimelineForm");
    Layout::RegisterComponent<UITimelineTravelForm>("UITimelineTravelForm");
    Layout::RegisterComponent<UISkipTimelineForm>("UISkipTimelineForm");
    Layout::RegisterComponent("UIWordLabel", [](Engine::GameObject& n, const nlohmann::json& d) -> Engine::Component* {
        auto* c = n.AddComponent<UIWordLabel>();
        c->key = GameFramework::LayoutValues::Get(d, "key", std::string());
        return c;
    });
}

}  // namespace Quillo
