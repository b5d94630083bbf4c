// Config texts under libFuzzer: any text is either taken whole or refused, and a refused text adds nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/Debug.h"
#include "Framework/Components/ConfigComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Engine::Debug::SetEcho(false), true);
    (void)quiet;
    using GameFramework::ConfigComponent;
    ConfigComponent::RemoveAllConfigs();
    const bool ok = ConfigComponent::ParseData(std::string(reinterpret_cast<const char*>(data), size));
    if (!ok && ConfigComponent::Count() != 0) std::abort();
    return 0;
}
