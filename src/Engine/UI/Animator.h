// A stand-in for state-machine animators: named triggers and bools that start small scripted
// effects on the node, configured per name (by the layout or by code):
//   "pop"     scale 0 -> 1.15 -> 1
//   "rise"    move up by `distance` while fading out at the end (floating texts)
//   "fadeIn", "fadeOut"  alpha of the node's canvas group (added when missing)
//   "pulse"   scale breathing while the bool of that name is true
// Effects run on unscaled frame time. Listeners hear every trigger, for code-driven effects.
#pragma once
#include <map>
#include <string>

#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

class Animator : public CloneableComponent<Animator> {
public:
    struct Effect {
        std::string kind;
        float duration = 0.5f;
        float distance = 80;
        float scale = 1.1f;  // pulse amplitude
    };
    std::map<std::string, Effect> effects;
    UIEvent<const std::string&> onTrigger;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // True while a triggered effect runs.
    bool IsPlaying() const { return !running_.empty(); }

    Animator() = default;
    Animator(const Animator& o) : CloneableComponent<Animator>(o), effects(o.effects) {}

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Run {
        Effect effect;
        float t = 0;
        Vector3 startPos, startScale;
    };
    void Apply(Run& r, bool finished);
    std::map<std::string, bool> bools_;
    std::map<std::string, Run> running_;
    std::map<std::string, float> pulses_;
    Vector3 pulseBase_{1, 1, 1};
};

}  // namespace Engine
