// Layout files under libFuzzer: any text builds a tree of objects or is refused, never worse.
#include <cstdint>
#include <string_view>

#include "Engine/Object.h"
#include "Engine/World.h"
#include "Framework/Layout/Layout.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Quiet();
    static Engine::Scene* scene = Engine::World::Instance().CreateScene("Fuzz");
    Engine::GameObject* parent = Engine::GameObject::CreateIn(scene, "Root");
    try {
        GameFramework::Layout::Instantiate(std::string_view(reinterpret_cast<const char*>(data), size),
                                           parent->transform(), "fuzz");
    } catch (const std::exception&) {
    }
    Engine::GameObject::DestroyImmediate(parent);
    Engine::World::Instance().EndOfFrame();
    return 0;
}
