// Asset descriptions under libFuzzer. The first byte picks the reader: a sprite atlas, a
// skeleton or a material; each gives a value or nothing with an error, never worse.
#include <cstdint>
#include <string>

#include "Engine/Assets/SpriteAtlas.h"
#include "FuzzSupport.h"
#if __has_include("Engine/Skeleton/SkeletonData.h")
#include "Engine/Skeleton/SkeletonData.h"
#endif
#include "Engine/Assets/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Quiet();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    switch (data[0] % 3) {
        case 0:
            if (auto atlas = Engine::SpriteAtlas::Parse("fuzz", text, "/nonexistent", &error))
                (void)atlas->GetSprite("a");
            break;
        case 1:
            (void)Engine::SkeletonData::Parse(text, &error);
            break;
        default:
            (void)Engine::Material::Parse("fuzz", text, &error);
            break;
    }
    return 0;
}
