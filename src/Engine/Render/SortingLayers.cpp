/*
 * Ranks a layer by linear search: configured layers start at 2, leaving 0 for an empty or
 * "Default" name and 1 for unlisted ones.
 */
#include "Engine/Render/SortingLayers.h"

#include "Engine/EngineSettings.h"

namespace Engine {

int SortingLayerRank(const std::string& name) {
    if (name.empty() || name == "Default") return 0;
    const std::vector<std::string>& layers = EngineSettings::Current().sortingLayers;
    for (size_t i = 0; i < layers.size(); ++i)
        if (name == layers[i]) return static_cast<int>(i) + 2;
    return 1;
}

}  // namespace Engine
