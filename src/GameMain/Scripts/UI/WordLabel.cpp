#include "GameMain/Scripts/UI/WordLabel.h"

#include "Engine/UI/Text.h"
#include "Platform/LocalizationPackage.h"

namespace Quillo {

void WordLabel::OnEnable() {
    if (auto* label = gameObject()->GetComponent<Engine::Text>(); label && !key.empty())
        label->SetText(Platform::LocalizationPackage::GetText(key));
}

}  // namespace Quillo
