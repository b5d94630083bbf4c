/*
 * Runs a list of moves, scalings and waits for one object. Add gives each motion an id, and Update
 * advances it by unscaled time, so a changed time scale does not slow it. A finished motion leaves
 * the list before its callback runs.
 */
#include "GameMain/Scripts/UI/UIComponent/UITweener.h"

#include <algorithm>

#include "Engine/Time.h"

namespace Quillo {

// The Back curves leave the range 0 to 1 on purpose: at t = 0.5 OutBack gives about 1.088 and
// InBack about -0.088.
float EvaluateEase(UIEase ease, float t) {
    t = Engine::Mathf::Clamp01(t);
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    switch (ease) {
        case UIEase::Linear:
            return t;
        case UIEase::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case UIEase::InQuad:
            return t * t;
        case UIEase::OutBack:
            return 1 + c3 * (t - 1) * (t - 1) * (t - 1) + c1 * (t - 1) * (t - 1);
        case UIEase::InBack:
            return c3 * t * t * t - c1 * t * t;
    }
    return t;
}

// Reuses the tweener already on the object, so its motions share one list; owner must not be null.
UITweener* UITweener::On(Engine::GameObject* owner) {
    auto* t = owner->GetComponent<UITweener>();
    return t ? t : owner->AddComponent<UITweener>();
}

int UITweener::Add(Motion m) {
    m.id = ++next_;
    motions_.push_back(std::move(m));
    // A motion without delay takes its start value now, as a tween started in code does.
    if (motions_.back().delay <= 0 && motions_.back().kind != Kind::Wait) {
        Motion& b = motions_.back();
        b.started = true;
        // Reads the target at once, so a motion without delay needs a target that is not null.
        b.from = b.kind == Kind::MoveLocal   ? b.target->localPosition()
                 : b.kind == Kind::MoveWorld ? b.target->position()
                                             : b.target->localScale();
    }
    return next_;
}

int UITweener::MoveLocal(Engine::Transform* t, Engine::Vector3 to, float d, UIEase e, float delay,
                         std::function<void()> done) {
    return Add({0, Kind::MoveLocal, t, {}, to, d, delay, 0, e, std::move(done)});
}
int UITweener::MoveWorld(Engine::Transform* t, Engine::Vector3 to, float d, UIEase e, float delay,
                         std::function<void()> done) {
    return Add({0, Kind::MoveWorld, t, {}, to, d, delay, 0, e, std::move(done)});
}
int UITweener::ScaleTo(Engine::Transform* t, Engine::Vector3 to, float d, UIEase e, float delay,
                       std::function<void()> done) {
    return Add({0, Kind::Scale, t, {}, to, d, delay, 0, e, std::move(done)});
}
int UITweener::Delay(float seconds, std::function<void()> done) {
    // The time goes into delay and the duration stays 0, so Update finishes the wait as soon as
    // the delay has run out.
    return Add({0, Kind::Wait, nullptr, {}, {}, 0, seconds, 0, UIEase::Linear, std::move(done)});
}

void UITweener::Kill(int id) {
    // Drops the motion without calling its callback and leaves the target where it is. An unknown
    // id does nothing.
    std::erase_if(motions_, [id](const Motion& m) { return m.id == id; });
}

void UITweener::Apply(Motion& m, float k) {
    if (!m.target) return;
    Engine::Vector3 v = m.from + (m.to - m.from) * EvaluateEase(m.ease, k);
    if (m.kind == Kind::MoveLocal)
        m.target->SetLocalPosition(v);
    else if (m.kind == Kind::MoveWorld)
        m.target->SetPosition(v);
    else if (m.kind == Kind::Scale)
        m.target->SetLocalScale(v);
}

void UITweener::Update() {
    float dt = Engine::Time::unscaledDeltaTime();
    std::vector<std::function<void()>> finished;
    std::vector<int> ids;
    // Callbacks may add or kill motions during the loop, which would invalidate iterators, so it
    // walks a copy of the ids and looks each one up again. Motions added meanwhile wait for the
    // next Update.
    for (auto& m : motions_) ids.push_back(m.id);
    for (int id : ids) {
        auto it = std::find_if(motions_.begin(), motions_.end(), [id](const Motion& x) { return x.id == id; });
        if (it == motions_.end()) continue;
        Motion& m = *it;
        float step = dt;
        if (m.delay > 0) {
            m.delay -= step;
            if (m.delay > 0) continue;
            // Time beyond the delay counts towards the motion: with 0.1 left and a step of 0.25,
            // it advances by 0.15.
            step = -m.delay;
            m.delay = 0;
        }
        if (!m.started) {
            // A delayed motion takes its start value only now, so it continues from wherever the
            // target has got to.
            m.started = true;
            if (m.target)
                m.from = m.kind == Kind::MoveLocal   ? m.target->localPosition()
                         : m.kind == Kind::MoveWorld ? m.target->position()
                                                     : m.target->localScale();
        }
        m.t += step;
        bool done = m.kind == Kind::Wait || m.t >= m.duration;
        // A zero duration jumps to the end value; a ratio above 1 is clamped in EvaluateEase.
        Apply(m, m.duration > 0 ? m.t / m.duration : 1);
        if (done) {
            // Moved out first because erase destroys m.
            auto fn = std::move(m.done);
            motions_.erase(it);
            // Completions run after the pass, so one may start new motions.
            if (fn) fn();
        }
    }
}

}  // namespace Quillo
