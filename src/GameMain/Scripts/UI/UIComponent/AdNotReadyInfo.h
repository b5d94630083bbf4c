// The label of the "video not ready" banner, and the banner routine of the forms that ask for
// rewarded videos: a not-ready answer raises the banner by 200 units over 0.7 s, then hides it
// and puts it back; answers that arrive while it rises are ignored.
#pragma once
#include "Engine/Object.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Text.h"

namespace Quillo {

class AdNotReadyInfo : public Engine::CloneableComponent<AdNotReadyInfo> {
public:
    Engine::Text* text = nullptr;

protected:
    void Awake() override;
    void Start() override;
};

class AdNotReadyBanner {
public:
    // The banner object of the form (found by the form in OnInit); its motion is owned by the
    // owner object (the form's root).
    void Bind(Engine::GameObject* banner, Engine::GameObject* owner) {
        banner_ = banner;
        owner_ = owner;
    }
    void DisplayAdNotReadyMessage(bool isReady);
    bool isAnimating() const { return isAnimating_; }
    // A form's close stops a rise in progress and puts the banner back.
    void Reset();

private:
    Engine::GameObject* banner_ = nullptr;
    Engine::GameObject* owner_ = nullptr;
    bool isAnimating_ = false;
    Engine::TweenPtr motion_;
    Engine::Vector3 home_{};
};

}  // namespace Quillo
