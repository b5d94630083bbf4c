/*
 * Fills a text label from its dictionary key; an empty key or a missing label leaves the object as
 * it is.
 */
#include "GameMain/Scripts/UI/WordLabel.h"

#include "Engine/UI/Text.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Layout/LayoutValues.h"
#include "Platform/LocalizationPackage.h"

namespace Quillo {

void WordLabel::OnEnable() {
    if (auto* label = gameObject()->GetComponent<Engine::Text>(); label && !key.empty())
        label->SetText(Platform::LocalizationPackage::GetText(key));
}

void RegisterWordLabel() {
    for (const char* type : {"WordLabel", "UIWordLabel", "ImproveWordLabel"})
        GameFramework::Layout::RegisterComponent(
            type, [](Engine::GameObject& node, const nlohmann::json& d) -> Engine::Component* {
                auto* label = node.AddComponent<WordLabel>();
                // The key arrives after AddComponent, so an OnEnable run inside that call finds it
                // empty; Start looks the word up again.
                label->key = GameFramework::LayoutValues::Get(d, "key", std::string());
                return label;
            });
}

}  // namespace Quillo
