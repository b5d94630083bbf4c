/*
 * Keeps one static clock for scaled and real time: BeginFrame advances it, SetFixed lends the
 * fixed step to the frame delta, and Reset puts it back to its start values.
 */
#include "Engine/Time.h"

namespace Engine {

void Time::BeginFrame(float realElapsed) {
    if (realElapsed < 0) realElapsed = 0;
    s_unscaledDeltaTime = realElapsed;
    s_deltaTime = realElapsed * s_timeScale;
    s_unscaledTime += realElapsed;
    s_time += s_deltaTime;
    ++s_frameCount;
}

void Time::SetFixed(bool inFixed) {
    // Acts only on a change, so a repeated call cannot overwrite the saved frame delta.
    if (inFixed && !s_inFixed) {
        s_savedDelta = s_deltaTime;
        s_deltaTime = fixedDeltaTime;
    } else if (!inFixed && s_inFixed) {
        s_deltaTime = s_savedDelta;
    }
    s_inFixed = inFixed;
}

void Time::Reset() {
    s_deltaTime = s_unscaledDeltaTime = s_savedDelta = 0;
    s_time = s_unscaledTime = 0;
    s_timeScale = 1;
    s_frameCount = 0;
    s_inFixed = false;
}

}  // namespace Engine
