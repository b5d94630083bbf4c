// The single native bridge every facade uses.
#pragma once
#include <memory>

#include "ParloomSDK/bridge/ParloomSDKBridge.h"

namespace Parloom {

class ParloomSDKBridgeFactory {
public:
    static ParloomSDKBridge& instance();
    static std::unique_ptr<ParloomSDKBridge> newBridge();
};

}  // namespace Parloom
