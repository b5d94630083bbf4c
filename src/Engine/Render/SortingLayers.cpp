#include "Engine/Render/SortingLayers.h"

namespace Engine {

int SortingLayerRank(const std::string& name) {
    static const char* const kLayers[] = {"Default", "Background", "Ground", "Unit", "Effect", "Room", "UI"};
    if (name.empty() || name == kLayers[0]) return 0;
    for (int i = 1; i < 7; ++i)
        if (name == kLayers[i]) return i + 1;
    return 1;
}

}  // namespace Engine
