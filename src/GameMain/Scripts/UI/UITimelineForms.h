// The timeline screens: the six ages of the current timeline on a slider and a strip (with the
// reveal of the age just reached after an evolution or a travel), the travel animation that leads
// into it, and the offer to skip the rest of a timeline.
#pragma once
#include <array>
#include <cstdint>

#include "Engine/Tween/Tween.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/ScrollRect.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"

namespace Quillo {

class DataPlayer;
class DataLevel;

// The reward flights of an evolution (9 blue bottles) and of a travel (also 1 red bottle): only
// what the unlocks grant flies.
void FlyEvolveReward(const DataPlayer& player);
void FlyTravelReward(const DataPlayer& player);

class UITimelineForm : public UGuiFormEx {
public:
    static constexpr float AgeWidth = 500;
    // The open parameter: whether to reveal the age just reached.
    static GameFramework::IReference* Param(bool isEvolve);

    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;
    void Adapt();
    void OnCloseBtnClick();

    struct AgeSlot {
        Engine::GameObject* root = nullptr;
        Engine::Image* icon = nullptr;
        Engine::Text* title = nullptr;
        Engine::Image* centerPoint = nullptr;
        Engine::Text* desc = nullptr;
        Engine::Animator* animator = nullptr;
    };
    const AgeSlot& Age(int k) const { return ages[k - 1]; }
    float SliderValue() const;
    float ContentX() const;
    bool Revealing() const { return revealing; }

private:
    void SetSlot(int k, bool locked);
    void SetContentX(float x);

    UIBehavior* _uiBehavior = nullptr;
    Engine::Transform* adaptTrans = nullptr;
    Engine::Text* timelineTitle = nullptr;
    Engine::Text* timelineDifficulty = nullptr;
    Engine::ScrollRect* agesScrollRect = nullptr;
    Engine::Slider* ageSlider = nullptr;
    std::array<AgeSlot, 6> ages{};
    Engine::Button* closeBtn = nullptr;
    Engine::Text* closeBtnText = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataLevel* dataLevel = nullptr;
    bool revealing = false;
};

class UITimelineTravelForm : public UGuiFormEx {
public:
    static constexpr const char* TravelClip = "timeline_travel2";
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;
    void OnEndPlayAnim();
    bool AnimationEnded() const { return logicCanClose || ended; }

private:
    void OnUIFormOpened(void* sender, UIFormOpenedEventArgs& e);
    Engine::SkeletonGraphic* timelineTravelAnim = nullptr;
    bool eventCanClose = false;
    bool logicCanClose = false;
    bool ended = false;
};

class UISkipTimelineForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;
    void OnSkipBtnClick();
    void FlyTravelReward();
    void OnCloseBtnClick();

private:
    UIBehavior* _uiBehavior = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* rewardText = nullptr;
    Engine::Button* skipBtn = nullptr;
    Engine::Text* skipBtnText = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::GameObject* blueBottleReward = nullptr;
    Engine::Text* blueBottleRewardNumText = nullptr;
    DataPlayer* dataPlayer = nullptr;
    bool skipped = false;
};

}  // namespace Quillo
