// The world's sorting layers, back to front. A name not in the list draws just after "Default".
#pragma once
#include <string>

namespace Engine {

// Draw rank of a sorting layer name: lower ranks draw first.
int SortingLayerRank(const std::string& layerName);

}  // namespace Engine
