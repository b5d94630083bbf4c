// Pointer input in layout coordinates (750 x 1560, origin top-left). The window back-end feeds
// it from SDL; tests inject taps. Down/up flags hold for the frame they arrive in.
#pragma once
#include <deque>

#include "Engine/Math.h"

namespace Engine {

struct PointerEvent {
    enum class Kind { Down, Up, Move } kind;
    Vector2 position;
};

class Input {
public:
    static void Queue(PointerEvent e);
    // A press and a release at one point, spread over two frames.
    static void InjectTap(Vector2 position);
    // Loop use: takes the events of this frame.
    static void BeginFrame();

    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static bool GetMouseButton(int button = 0);
    static Vector2 mousePosition();
    static void Reset();
};

}  // namespace Engine
