/*
 * Converts between quaternions and Euler angles in degrees; both directions assume the same turn
 * order, so they must change together.
 */
#include "Engine/Math.h"

namespace Engine {

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    auto axis = [](float deg, float ax, float ay, float az) {
        float h = deg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return Quaternion{ax * s, ay * s, az * s, std::cos(h)};
    };
    // Applied to a vector as z first, then x, then y.
    return axis(ey, 0, 1, 0) * axis(ex, 1, 0, 0) * axis(ez, 0, 0, 1);
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler() for the z-x-y order.
    float sx = 2 * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would give NaN.
    sx = Mathf::Clamp(sx, -1, 1);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    } else {
        // Near 90 degrees up or down, y and z turn about the same axis, so the whole turn is given
        // to y.
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    auto norm = [](float r) {
        float d = r * Mathf::Rad2Deg;
        while (d < 0) d += 360;
        while (d >= 360) d -= 360;
        // In 0 to 360, with 360 excluded: -90 comes out as 270.
        return d;
    };
    return {norm(ex), norm(ey), norm(ez)};
}

}  // namespace Engine
