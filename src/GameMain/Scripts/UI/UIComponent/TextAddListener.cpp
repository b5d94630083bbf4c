/*
 * Looks the label up on every call; without an object or a Text nothing happens.
 */
#include "GameMain/Scripts/UI/UIComponent/TextAddListener.h"

#include "Engine/UI/Text.h"

namespace Quillo {

void TextAddListener::UpdateText(const std::string& value) {
    if (auto* label = gameObject() ? gameObject()->GetComponent<Engine::Text>() : nullptr) label->SetText(value);
}

}  // namespace Quillo
