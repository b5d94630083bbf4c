// Event ids computed once from the event class's full name, so ids need no central list.
#pragma once
#include <cstdint>
#include <string_view>

namespace GameFramework {

constexpr int TypeHashId(std::string_view fullName) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : fullName) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h & 0x7fffffff);
}

}  // namespace GameFramework
