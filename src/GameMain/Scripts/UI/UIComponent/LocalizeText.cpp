#include "GameMain/Scripts/UI/UIComponent/LocalizeText.h"

#include "Framework/Components/LocalizationComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace Quillo {

void LocalizeText::Awake() {
    text = gameObject()->GetComponent<Engine::Text>();
}

void LocalizeText::OnEnable() {
    // A label without a text component, or a scene without localization, is left as it is.
    auto* localization = GameEntry::Localization();
    if (!text || !localization) return;
    text->SetText(localization->GetString(dictionaryKey));
}

}  // namespace Quillo
