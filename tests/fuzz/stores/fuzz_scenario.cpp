// native-scenario.json under libFuzzer: any file is merged over the healthy device or ignored,
// and the simulated library then answers a few usual calls without crashing.
#include <cstdint>

#include "FuzzSupport.h"
#include "ParloomSDK/bridge/ParloomSDKBridgeFactory.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/NativeRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = FuzzSupport::ScratchDir("scenario");
    auto& runtime = Platform::NativeRuntime::Instance();
    runtime.Reset();
    FuzzSupport::WriteFile(dir / Platform::NativeRuntime::kScenarioFileName,
                           std::string_view(reinterpret_cast<const char*>(data), size));
    runtime.LoadScenarioFromDataDir();
    auto& bridge = Parloom::ParloomSDKBridgeFactory::instance();
    try {
        bridge.initWithConfig("{}");
        (void)bridge.GetStaticInfo();
        (void)bridge.IsPrivacyOptionsRequired();
        (void)bridge.GetUMPParameters();
    } catch (const std::exception&) {
        // A scenario may make a call raise, as a device's library can.
    }
    runtime.JoinThreads();
    runtime.DeliverPending();
    Platform::MainThreadDispatcher::RunPending();
    return 0;
}
