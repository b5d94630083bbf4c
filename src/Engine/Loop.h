// The main loop: one frame is input -> fixed physics steps (0.02 s, accumulated) -> updates ->
// routines -> late update -> animation -> tweens -> particles -> render -> end of frame. The same order runs
// windowed and headless; tests call Step with chosen elapsed times.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class IRenderer;

// Input: after the frame's input, before the fixed steps and updates (the UI routes presses there).
// Render: world drawing; Overlay: after the world (the UI's canvases).
enum class FramePhase { Physics, PostUpdate, Animation, Tween, Particles, Render, Input, Overlay };

class Loop {
public:
    static Loop& Instance();

    using Hook = std::function<void(float deltaTime)>;
    using RenderHook = std::function<void(IRenderer&)>;
    // Hooks of the parts that run in the frame (UI routing and drawing, physics world step,
    // skeletons, tweens); the loop itself knows none of them.
    int AddHook(FramePhase phase, Hook hook);
    int AddRenderHook(RenderHook hook);
    void RemoveHook(int id);
    bool HasHook(int id) const;

    void SetRenderer(IRenderer* renderer) { renderer_ = renderer; }
    IRenderer* Renderer() const { return renderer_; }

    // Runs one frame of realElapsed seconds.
    void Step(float realElapsed);

    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    void ResetQuit() { quit_ = false; }
    // Drops hooks and accumulators (between tests).
    void Reset();

private:
    Loop() = default;
    struct Entry {
        int id;
        FramePhase phase;
        Hook hook;
        RenderHook render;
    };
    void RunHooks(FramePhase phase, float dt);
    std::vector<Entry> hooks_;
    int nextId_ = 1;
    double accumulator_ = 0;
    IRenderer* renderer_ = nullptr;
    bool quit_ = false;
};

}  // namespace Engine
