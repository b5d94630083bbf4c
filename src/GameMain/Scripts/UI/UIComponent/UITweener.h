// Timed moves and scales of UI nodes, owned by the component they are started on: a motion
// dies with its owner (destroyed) and pauses while the owner is inactive. Each captures its
// start value when its delay ends and runs on unscaled frame time; completions run once.
#pragma once
#include <functional>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Quillo {

enum class UIEase { Linear, OutQuad, InQuad, OutBack, InBack };
float EvaluateEase(UIEase ease, float t);

class UITweener : public Engine::Component {
public:
    // The tweener on the object, added when missing.
    static UITweener* On(Engine::GameObject* owner);

    int MoveLocal(Engine::Transform* t, Engine::Vector3 to, float duration, UIEase ease, float delay = 0,
                  std::function<void()> done = {});
    int MoveWorld(Engine::Transform* t, Engine::Vector3 to, float duration, UIEase ease, float delay = 0,
                  std::function<void()> done = {});
    int ScaleTo(Engine::Transform* t, Engine::Vector3 to, float duration, UIEase ease, float delay = 0,
                std::function<void()> done = {});
    int Delay(float seconds, std::function<void()> done);
    void Kill(int id);
    void KillAll() { motions_.clear(); }
    int ActiveCount() const { return static_cast<int>(motions_.size()); }

protected:
    void Update() override;

private:
    enum class Kind { MoveLocal, MoveWorld, Scale, Wait };
    struct Motion {
        int id;
        Kind kind;
        Engine::Transform* target;
        Engine::Vector3 from, to;
        float duration, delay, t = 0;
        UIEase ease;
        std::function<void()> done;
        bool started = false;
    };
    int Add(Motion m);
    void Apply(Motion& m, float k);
    std::vector<Motion> motions_;
    int next_ = 0;
};

}  // namespace Quillo
