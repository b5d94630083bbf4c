// The world's sorting layers, back to front: "Default", then a name not in the list, then the
// layers the application configured (EngineSettings::sortingLayers) in their order.
#pragma once
#include <string>

namespace Engine {

// Draw rank of a sorting layer name: lower ranks draw first.
int SortingLayerRank(const std::string& layerName);

}  // namespace Engine
