// Frame time: scaled and real elapsed time, time scale, frame count and the fixed physics step.
// The main loop advances it; tests drive the loop with chosen elapsed times.
#pragma once
#include <cstdint>

namespace Engine {

class Time {
public:
    static float deltaTime() { return s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float time() { return static_cast<float>(s_time); }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static double timeAsDouble() { return s_time; }
    static double realtimeSinceStartup() { return s_unscaledTime; }
    static float timeScale() { return s_timeScale; }
    static void setTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static int frameCount() { return s_frameCount; }
    static constexpr float fixedDeltaTime = 0.02f;
    // True while the loop runs fixed physics steps (deltaTime then reads the fixed step).
    static bool inFixedTimeStep() { return s_inFixed; }

    // Loop use only.
    static void BeginFrame(float realElapsed);
    static void SetFixed(bool inFixed);
    static void Reset();

private:
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_savedDelta = 0;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline float s_timeScale = 1;
    static inline int s_frameCount = 0;
    static inline bool s_inFixed = false;
};

}  // namespace Engine
