/*
 * Creates one Android bridge on first use and shares it until the program exits, while newBridge
 * makes separate instances owned by the caller.
 */
#include "ParloomSDK/bridge/ParloomSDKBridgeFactory.h"

#include "ParloomSDK/bridge/ParloomSDKBridgeAndroid.h"

namespace Parloom {

ParloomSDKBridge& ParloomSDKBridgeFactory::instance() {
    static std::unique_ptr<ParloomSDKBridge> bridge = newBridge();
    return *bridge;
}

std::unique_ptr<ParloomSDKBridge> ParloomSDKBridgeFactory::newBridge() {
    return std::make_unique<ParloomSDKBridgeAndroid>();
}

}  // namespace Parloom
