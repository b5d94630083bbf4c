// The package manifest under libFuzzer: a list reads whole or is refused, every name it holds
// is judged by the asset-name check, and a name that passes never leaves the content root.
#include <cstdint>
#include <string>

#include "Framework/GameFrameworkException.h"
#include "Framework/Resource/ResourceTypes.h"
#include "FuzzSupport.h"

namespace {
void CheckName(const std::string& name) {
    if (!GameFramework::IsSafeAssetName(name)) return;
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) std::abort();
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) std::abort();
        start = end + 1;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckName(text);
    try {
        auto list = GameFramework::ResourceListFromJson(text);
        for (auto& e : list.Resources) CheckName(e.Name);
        auto again = GameFramework::ResourceListFromJson(GameFramework::ResourceListToJson(list));
        if (again.Resources.size() != list.Resources.size()) std::abort();
    } catch (const GameFramework::GameFrameworkException&) {
    }
    return 0;
}
