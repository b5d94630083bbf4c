// Shows a dictionary entry on the label of its own object, refreshed each time it is enabled.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Engine/UI/Text.h"

namespace Quillo {

class LocalizeText : public Engine::CloneableComponent<LocalizeText> {
public:
    // The dictionary key to show; set in the scene or the object template.
    std::string dictionaryKey;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Text* text = nullptr;
};

}  // namespace Quillo
