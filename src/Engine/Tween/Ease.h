// Easing curves: progress t in [0, 1] to eased progress (0 at 0 and 1 at 1; the back and elastic
// families overshoot in between).
#pragma once

namespace Engine {

enum class Ease {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce
};

// Unset reads as the default curve, OutQuad.
float EaseValue(Ease ease, float t);

}  // namespace Engine
