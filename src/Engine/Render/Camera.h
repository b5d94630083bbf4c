// The orthographic world camera. One world unit is 100 layout units at the default size of 7.8
// (half the view's height in world units); the camera object's position is the view's centre.
#pragma once
#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {

class Camera : public CloneableComponent<Camera> {
public:
    float orthographicSize = 7.8f;
    // Where the view lands on the screen, in fractions of it (x, y from the bottom left, width,
    // height); a shake moves x and y a little.
    Rect rect{0, 0, 1, 1};

    // The first enabled camera on an active object, in scene and hierarchy order; null if none.
    static Camera* main();

    // Layout units per world unit.
    float PixelsPerUnit() const;
    // World point to layout point (750 x 1560, y down), and back (z = 0).
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    int pixelWidth() const;
    int pixelHeight() const;
};

}  // namespace Engine
