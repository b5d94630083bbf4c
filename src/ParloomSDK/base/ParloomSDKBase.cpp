/*
 * Supplies a switchable debug log, a delayed callback and whole-second stamps. Both Log overloads
 * depend on the shared debug flag and write nothing while it is false. NowTimestamp shifts the UTC
 * clock by the local offset before ToTimestamp, so its result follows the local wall clock.
 */
#include "ParloomSDK/base/ParloomSDKBase.h"

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/Time.h"

namespace Parloom {
namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks since 0001-01-01
}  // namespace

void ParloomSDKBase::Log(const std::string& s) {
    if (debug) Engine::Debug::Log(prefix + s);
}

void ParloomSDKBase::Log(const std::string& s, const std::exception& e) {
    if (!debug) return;
    Engine::Debug::Log(prefix + s);
    Engine::Debug::LogException(e);
}

Engine::Routine ParloomSDKBase::Delay(double time, std::function<void()> callBack, bool ignoreTimeScale) {
    if (time < 0.01) {
        co_await Engine::WaitForNextFrame{};
    } else if (ignoreTimeScale) {
        // Polling the real clock lets this wait end even while game time is stopped.
        double start = Engine::Time::realtimeSinceStartup();
        co_await Engine::WaitUntil{[start, time] { return Engine::Time::realtimeSinceStartup() - start >= time; }};
    } else {
        co_await Engine::WaitForSeconds{static_cast<float>(time)};
    }
    if (callBack) callBack();
}

int64_t ParloomSDKBase::NowTimestamp() {
    int64_t utc = Engine::Device::UtcNowTicks();
    // The offset is looked up for this moment because daylight saving changes it. At two hours
    // ahead of UTC the result is 7200 larger than the UTC stamp.
    int64_t utcSeconds = (utc - kUnixEpochTicks) / kTicksPerSecond;
    return ToTimestamp(utc + Engine::Device::UtcOffsetSeconds(utcSeconds) * kTicksPerSecond);
}

int64_t ParloomSDKBase::ToTimestamp(int64_t localTicks) {
    return (localTicks - kUnixEpochTicks) / kTicksPerSecond;
}

}  // namespace Parloom
