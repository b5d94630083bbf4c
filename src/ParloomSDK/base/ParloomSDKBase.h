// Small utilities of the service bridge: a debug log with a prefix, a delay routine and Unix
// time stamps (64-bit, so they do not run out in 2038).
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "Engine/Routine.h"

namespace Parloom {

class ParloomSDKBase {
public:
    static inline bool debug = false;
    static inline std::string prefix = "ss:";

    static void Log(const std::string& s);
    static void Log(const std::string& s, const std::exception& e);

    // Calls callBack after time seconds (game time, or real time when ignoreTimeScale);
    // below 0.01 s, one frame later.
    static Engine::Routine Delay(double time, std::function<void()> callBack, bool ignoreTimeScale);

    // Whole seconds from the Unix epoch to now on the local clock.
    static int64_t NowTimestamp();
    // Whole seconds from the Unix epoch to a local date-time given in 100 ns ticks since 0001-01-01.
    static int64_t ToTimestamp(int64_t localTicks);
};

}  // namespace Parloom
