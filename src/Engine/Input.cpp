/*
 * Pointer events wait in one process-wide queue until BeginFrame moves them into the flags and
 * position; the getters read what the latest BeginFrame left, so an event queued later in a frame
 * shows in the next one at the earliest.
 */
#include "Engine/Input.h"

#include <mutex>

namespace Engine {
namespace {
struct State {
    std::deque<PointerEvent> queue;
    bool down = false, up = false, held = false;
    Vector2 pos;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Input::Queue(PointerEvent e) {
    S().queue.push_back(e);
}

void Input::InjectTap(Vector2 position) {
    Queue({PointerEvent::Kind::Move, position});
    Queue({PointerEvent::Kind::Down, position});
    Queue({PointerEvent::Kind::Up, position});
}

void Input::BeginFrame() {
    State& s = S();
    s.down = s.up = false;
    // At most one press and one release per frame, so a tap takes two frames and is seen.
    while (!s.queue.empty()) {
        PointerEvent e = s.queue.front();
        // A break leaves this event and those behind it queued in order, so two taps queued
        // together read as down, up, down, up over four frames.
        if (e.kind == PointerEvent::Kind::Down && (s.down || s.up)) break;
        if (e.kind == PointerEvent::Kind::Up && s.up) break;
        if (e.kind == PointerEvent::Kind::Up && s.down) break;
        s.queue.pop_front();
        s.pos = e.position;
        if (e.kind == PointerEvent::Kind::Down) {
            s.down = true;
            s.held = true;
        }
        if (e.kind == PointerEvent::Kind::Up) {
            s.up = true;
            s.held = false;
        }
    }
}

bool Input::GetMouseButtonDown(int b) {
    // Button 0 is the only one tracked; other numbers read as not pressed.
    return b == 0 && S().down;
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && S().up;
}
bool Input::GetMouseButton(int b) {
    return b == 0 && S().held;
}
Vector2 Input::mousePosition() {
    return S().pos;
}
void Input::Reset() {
    S() = State{};
}

}  // namespace Engine
