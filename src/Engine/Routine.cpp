/*
 * Each co_await in a routine body picks one overload here, which notes in the promise what the
 * coroutine waits for and then suspends it. No overload tests whether the wait is over; that is
 * left to the code that resumes the routine, which reads wait along with resumeAt, condition or
 * childDone.
 */
#include "Engine/Routine.h"

#include "Engine/Time.h"

namespace Engine {

using P = Routine::promise_type;

std::suspend_always P::await_transform(WaitForNextFrame) {
    wait = WaitKind::NextFrame;
    resumeAt = Time::frameCount();
    return {};
}
std::suspend_always P::await_transform(WaitForEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}
std::suspend_always P::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    resumeAt = Time::timeAsDouble() + w.seconds;
    return {};
}
std::suspend_always P::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    resumeAt = Time::realtimeSinceStartup() + w.seconds;
    return {};
}
std::function<bool()>& detail::ParkedCondition() {
    thread_local std::function<bool()> parked;
    return parked;
}

std::suspend_always P::await_transform(WaitUntil) {
    wait = WaitKind::Until;
    condition = std::move(detail::ParkedCondition());
    detail::ParkedCondition() = nullptr;
    return {};
}
std::suspend_always P::await_transform(WaitWhile) {
    wait = WaitKind::Until;
    // The WaitWhile constructor already negated the condition, so both kinds share Until.
    condition = std::move(detail::ParkedCondition());
    detail::ParkedCondition() = nullptr;
    return {};
}
std::suspend_always P::await_transform(Routine&& child) {
    wait = WaitKind::Child;
    pendingChild = child.Release();
    // An empty child counts as finished at once.
    childDone = pendingChild ? pendingChild.promise().done : std::make_shared<bool>(true);
    return {};
}

}  // namespace Engine
