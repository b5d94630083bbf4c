// A text dump of a UI tree, one node a line, indented by depth: name, active flag, the widget
// kinds on it and what they show (text, sprite, toggle state, interactable), and its rectangle
// in layout space (x, y of the top-left corner, width, height). For tests and debugging.
#pragma once
#include <string>

#include "Engine/Object.h"

namespace Engine {

std::string DumpUITree(const GameObject* root, bool includeInactive = true);
// The widget kinds on a node, as the dump names them ("Image", "Button", ...), space-separated.
std::string WidgetKinds(const GameObject* node);

}  // namespace Engine
