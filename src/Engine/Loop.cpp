/*
 * Step drives a frame by calling the world's passes and, between them, RunHooks, which walks one
 * shared list and calls the hooks of the given phase in the order they were added. Removing a hook
 * only blanks its entry and sets its id to 0; RunHooks sweeps such entries out after its loop.
 * Without a renderer the drawing phases are skipped.
 */
#include "Engine/Loop.h"

#include <algorithm>

#include "Engine/Debug.h"
#include "Engine/Input.h"
#include "Engine/Renderer.h"
#include "Engine/Time.h"
#include "Engine/World.h"

namespace Engine {

Loop& Loop::Instance() {
    static Loop l;
    return l;
}

int Loop::AddHook(FramePhase phase, Hook hook) {
    hooks_.push_back({nextId_, phase, std::move(hook), nullptr});
    return nextId_++;
}

int Loop::AddRenderHook(RenderHook hook) {
    hooks_.push_back({nextId_, FramePhase::Render, nullptr, std::move(hook)});
    return nextId_++;
}

void Loop::RemoveHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) {
            h.hook = nullptr;
            h.render = nullptr;
            h.id = 0;
        }
}

bool Loop::HasHook(int id) const {
    // Id 0 marks a removed entry, which may still be in the list.
    if (id == 0) return false;
    for (auto& h : hooks_)
        if (h.id == id) return true;
    return false;
}

void Loop::RunHooks(FramePhase phase, float dt) {
    size_t n = hooks_.size();
    // n is fixed, so hooks added during this run wait for the next run of their phase; the second
    // test covers a list shortened by Reset.
    for (size_t i = 0; i < n && i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || hooks_[i].id == 0) continue;
        try {
            if (phase == FramePhase::Render) {
                if (renderer_ && hooks_[i].render) {
                    // Called through a copy, since a hook may remove itself or add others, which
                    // would clear or move the stored function while it runs.
                    auto r = hooks_[i].render;
                    r(*renderer_);
                }
            } else if (hooks_[i].hook) {
                auto h = hooks_[i].hook;
                h(dt);
            }
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    std::erase_if(hooks_, [](const Entry& e) { return e.id == 0; });
}

void Loop::Step(float realElapsed) {
    World& world = World::Instance();
    if (renderer_) renderer_->PumpEvents();
    Time::BeginFrame(realElapsed);
    Input::BeginFrame();
    // The UI takes this frame's presses before any object updates, so a control's own update
    // sees the press it received.
    RunHooks(FramePhase::Input, Time::deltaTime());

    // Fixed steps on scaled time; capped so a long stall does not spiral.
    accumulator_ += Time::deltaTime();
    int steps = 0;
    while (accumulator_ + 1e-7 >= Time::fixedDeltaTime && steps < 10) {
        Time::SetFixed(true);
        world.FixedUpdatePass();
        RunHooks(FramePhase::Physics, Time::fixedDeltaTime);
        Time::SetFixed(false);
        accumulator_ -= Time::fixedDeltaTime;
        ++steps;
    }
    // With steps of 0.02 s, 0.05 s runs two and carries 0.01 s over; 1 s runs ten and the
    // remaining 0.8 s is dropped.
    if (steps == 10 && accumulator_ > Time::fixedDeltaTime) accumulator_ = 0;

    world.UpdatePass();
    world.RunRoutines();
    world.LateUpdatePass();
    RunHooks(FramePhase::PostUpdate, Time::deltaTime());
    RunHooks(FramePhase::Animation, Time::deltaTime());
    RunHooks(FramePhase::Tween, Time::deltaTime());
    RunHooks(FramePhase::Particles, Time::deltaTime());
    if (renderer_) {
        renderer_->BeginFrame(Color{0.08f, 0.09f, 0.12f, 1});
        RunHooks(FramePhase::Render, Time::deltaTime());
        // Canvases draw over the world.
        RunHooks(FramePhase::Overlay, Time::deltaTime());
        renderer_->EndFrame();
    }
    world.EndOfFrame();
}

// nextId_ keeps counting, so an id held from before cannot match a new hook.
void Loop::Reset() {
    hooks_.clear();
    accumulator_ = 0;
    quit_ = false;
}

}  // namespace Engine
