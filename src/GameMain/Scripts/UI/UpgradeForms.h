// Registers the upgrade page, the coin popup with its cells and the timeline screens for layouts.
#pragma once
#include <string>

#include "Engine/Object.h"

namespace Quillo {

// A label whose dictionary word never changes with the profile, set each time it is shown:
// {"type": "UIWordLabel", "key": "..."} in a layout.
class UIWordLabel : public Engine::CloneableComponent<UIWordLabel> {
public:
    std::string key;

protected:
    void OnEnable() override;
};

void RegisterUpgradeForms();

}  // namespace Quillo
