// The rating popup: the player lights one to five stars and submits; five stars start the store's
// review flow, four the lighter request, fewer only close. Opening it marks the profile as asked,
// so it is shown at most once; the tutorial finger hides while it is up.
#pragma once
#include <cstdint>
#include <vector>

#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"

namespace Quillo {

class DataPlayer;

class UIRatingForm : public UGuiFormEx {
public:
    // What a submit starts, by the chosen star's index.
    enum class Review { None, OpenReview, RequireRate };
    static Review ReviewFor(int32_t clickToggleIndex);

    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshLocalization();
    void AddToggleEvent();
    void SetEveryToggle(int index, bool isOn);
    void OnSubmitBtnClick();
    void OnCloseBtnClick();

    int32_t ClickToggleIndex() const { return clickToggleIndex; }
    const std::vector<Engine::Toggle*>& Toggles() const { return toggles; }

private:
    UIBehavior* _uiBehavior = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* ratingText = nullptr;
    Engine::Text* submitText = nullptr;
    Engine::Button* submitBtn = nullptr;
    Engine::Button* closeBtn = nullptr;
    std::vector<Engine::Toggle*> toggles;
    DataPlayer* dataPlayer = nullptr;
    int32_t clickToggleIndex = 0;
    bool closing = false;
};

}  // namespace Quillo
