/*
 * Maps tween progress to eased progress. EaseValue pins both ends, then picks a curve by enum
 * value: most come from the tweeny library through Run, while the bounce family is worked out here
 * from OutBounce. It keeps no state, so equal arguments give equal results.
 */
#include "Engine/Tween/Ease.h"

#include <tweeny/easing.h>

#include <cmath>

namespace Engine {

namespace {
// Asks the curve for a move from 0 to 1, so the result is the eased fraction itself, to be scaled
// by the caller.
template <class E>
float Run(const E& e, float t) {
    return e.run(t, 0.0f, 1.0f);
}

float OutBounce(float t) {
    // Four parabolic hops, the curve the bounce family shares.
    const float n = 7.5625f, d = 2.75f;
    // First hop: at t = 1 / 2.75 it reaches 7.5625 / 7.5625 = 1, where the next hop takes over.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Shifts t so the hop's lowest point lies at zero. For t = 0.5 this gives about -0.045,
        // and the result is 0.0156 + 0.75 = 0.7656.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are exact for every curve, so a finished tween sits on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        // Shares the OutQuad case, so a tween with no ease set still gets a curve.
        case Ease::Unset:
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InQuart:
            return Run(E::quarticIn, t);
        case Ease::OutQuart:
            return Run(E::quarticOut, t);
        case Ease::InOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::InQuint:
            return Run(E::quinticIn, t);
        case Ease::OutQuint:
            return Run(E::quinticOut, t);
        case Ease::InOutQuint:
            return Run(E::quinticInOut, t);
        case Ease::InExpo:
            return Run(E::exponentialIn, t);
        case Ease::OutExpo:
            return Run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, t);
        case Ease::InCirc:
            return Run(E::circularIn, t);
        case Ease::OutCirc:
            return Run(E::circularOut, t);
        case Ease::InOutCirc:
            return Run(E::circularInOut, t);
        case Ease::InElastic:
            return Run(E::elasticIn, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, t);
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::InBounce:
            // The in form is the out form turned round in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
            // 0.7656) / 2 = 0.117, and t = 0.75 gives 0.883.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : (1 + OutBounce(2 * t - 1)) * 0.5f;
    }
    // An enum value outside the list falls through to linear.
    return t;
}

}  // namespace Engine
