// Registers the settings, daily-task and rating popups and the dungeon screens with the layout
// loader, under the type names their layout files use; and what those forms share.
#pragma once

namespace Engine {
class Button;
}

namespace Quillo {

void RegisterMetaForms();

// A button that can not be pressed is also drawn grey ("UIGray"), so the player sees why.
void SetPressable(Engine::Button* button, bool pressable);

}  // namespace Quillo
