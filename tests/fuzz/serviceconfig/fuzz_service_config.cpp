// The service configuration text under libFuzzer: read from the shipped files by the routine
// the service facade uses, then handed to the native library, whose answers are delivered.
#include <cstdint>
#include <optional>

#include "Engine/Object.h"
#include "Engine/Routine.h"
#include "Engine/World.h"
#include "FuzzSupport.h"
#include "ParloomSDK/bridge/ParloomSDKBridgeFactory.h"
#include "ParloomSDK/bridge/ParloomSDKConfig.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/NativeRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = FuzzSupport::ScratchDir("serviceconfig");
    static const bool rooted = (Engine::Device::SetContentRoot(dir.string()), true);
    (void)rooted;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto& runtime = Platform::NativeRuntime::Instance();
    runtime.Reset();
    Parloom::ParloomSDKBridgeFactory::instance().initWithConfig(text);
    runtime.JoinThreads();
    runtime.DeliverPending();
    Platform::MainThreadDispatcher::RunPending();
    return 0;
}
