/*
 * Plays the effects configured for a node by writing its scale, position and canvas group alpha.
 * SetTrigger stores a run with the node's start pose, and Update advances each run on unscaled
 * time until its duration has passed. Apply computes the pose from the start values and the run's
 * time alone, so cutting a run short means applying its end once. Pulses are kept apart, since
 * they last until their bool turns false.
 */
#include "Engine/UI/Animator.h"

#include <cmath>

#include "Engine/Time.h"
#include "Engine/UI/CanvasGroup.h"

namespace Engine {

void Animator::SetTrigger(const std::string& name) {
    onTrigger.Invoke(name);
    auto it = effects.find(name);
    if (it == effects.end()) return;
    auto old = running_.find(name);
    // A restart first puts the old run at its end, then takes over its start pose, so repeated
    // triggers can't drift the node from where it began.
    if (old != running_.end()) Apply(old->second, true);
    Run r{it->second, 0, transform()->localPosition(), transform()->localScale()};
    if (old != running_.end()) {
        r.startPos = old->second.startPos;
        r.startScale = old->second.startScale;
    }
    running_[name] = r;
    // Shows the first pose at once, so a "pop" starts at scale 0 without waiting for Update.
    Apply(running_[name], false);
}

// Jumps to the effect's end instead of undoing it: a stopped "fadeOut" leaves alpha 0.
void Animator::ResetTrigger(const std::string& name) {
    auto it = running_.find(name);
    if (it == running_.end()) return;
    Apply(it->second, true);
    running_.erase(it);
}

void Animator::SetBool(const std::string& name, bool value) {
    bool was = GetBool(name);
    bools_[name] = value;
    auto it = effects.find(name);
    if (it == effects.end() || was == value) return;
    if (it->second.kind == "pulse") {
        if (value) {
            // Only the first pulse records the base scale; a later one would capture a scale
            // already in motion.
            if (pulses_.empty()) pulseBase_ = transform()->localScale();
            pulses_[name] = 0;
        } else {
            pulses_.erase(name);
            if (pulses_.empty()) transform()->SetLocalScale(pulseBase_);
        }
    } else if (value) {
        SetTrigger(name);
    }
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Apply(Run& r, bool finished) {
    float d = r.effect.duration > 0 ? r.effect.duration : 0.001f;
    float k = finished ? 1 : Mathf::Clamp01(r.t / d);
    Transform* t = transform();
    auto group = [&] {
        auto* g = gameObject()->GetComponent<CanvasGroup>();
        return g ? g : gameObject()->AddComponent<CanvasGroup>();
    };
    const std::string& kind = r.effect.kind;
    if (kind == "pop") {
        // Grows to 1.15 over the first 60%, then settles: k = 0.3 gives 0.575, k = 0.8 gives
        // 1.075, k = 1 gives 1.
        float s = k < 0.6f ? 1.15f * (k / 0.6f) : 1.15f - 0.15f * ((k - 0.6f) / 0.4f);
        t->SetLocalScale(Vector3::Scale(r.startScale, {s, s, 1}));
    } else if (kind == "rise") {
        Vector3 p = r.startPos;
        p.y += r.effect.distance * k;
        t->SetLocalPosition(finished ? r.startPos : p);
        // Opaque until 70%, then fading: k = 0.85 gives 0.5. At the end the node is back at its
        // start position, but transparent.
        group()->SetAlpha(finished ? 0.0f : (k < 0.7f ? 1.0f : 1.0f - (k - 0.7f) / 0.3f));
    } else if (kind == "fadeIn") {
        group()->SetAlpha(k);
    } else if (kind == "fadeOut") {
        group()->SetAlpha(1 - k);
    }
}

void Animator::Update() {
    float dt = Time::unscaledDeltaTime();
    for (auto it = running_.begin(); it != running_.end();) {
        it->second.t += dt;
        bool done = it->second.t >= it->second.effect.duration;
        Apply(it->second, done);
        it = done ? running_.erase(it) : std::next(it);
    }
    for (auto& [name, t] : pulses_) {
        t += dt;
        auto e = effects[name];
        float period = e.duration > 0 ? e.duration : 1;
        // Swings between 1 and the effect's scale once a period: with 1.1, a quarter period gives
        // 1.05 and half gives 1.1.
        float s = 1 + (e.scale - 1) * 0.5f * (1 - std::cos(t / period * 6.2831855f));
        transform()->SetLocalScale(Vector3::Scale(pulseBase_, {s, s, 1}));
    }
}

void Animator::OnDisable() {
    for (auto& [n, r] : running_) Apply(r, true);
    running_.clear();
    if (!pulses_.empty()) transform()->SetLocalScale(pulseBase_);
    pulses_.clear();
}

}  // namespace Engine
