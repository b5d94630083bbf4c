// The settings popup of the battle page: music and sound-effect switches with a sliding knob (the
// volumes of the sound groups, the switches in the profile), the language arrows (the settings
// store, every open screen redrawn at once), the store and privacy pages, and a close that saves.
#pragma once
#include <string>
#include <vector>

#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"

namespace Quillo {

class DataPlayer;

class UISettingForm : public UGuiFormEx {
public:
    static constexpr float KnobOnX = 0;
    static constexpr float KnobOffX = -70;
    static constexpr float KnobTweenSeconds = 0.2f;
    static constexpr int SkippedLanguage = 40;

    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void RefreshText();
    void ChangeSwitchState(bool isOpen, Engine::Image* background, Engine::RectTransform* knob);
    void ChangeBGImage(bool isOpen, Engine::Image* background);

    void OnAmbinenceSwitichClick();
    void OnSoundEffectClick();
    void OnLeftBtnClick();
    void OnRightBtnClick();
    void OnRateusBtnClick();
    void OnPrivacyBtnClick();
    void OnCloseBtnClick();

    // The language after stepping `direction` (+1 next, -1 previous) through `languages` from
    // `current`, wrapping at either end and passing over the skipped language. At most one full
    // round is walked: a list with nothing else to offer leaves the language as it is.
    static int StepLanguage(const std::vector<int>& languages, int current, int direction);
    // The package's languages in arrow order.
    static const std::vector<int>& Languages();

    const std::string& RateUSurl() const { return rateUSurl; }
    const std::string& Privacyurl() const { return privacyurl; }

private:
    void ChangeLanguage(int direction);
    void OpenPage(const std::string& url);

    UIBehavior* uiBehavior = nullptr;
    Engine::Button* ambinenceSwitichButton = nullptr;
    Engine::Image* ambinenceButtonBG = nullptr;
    Engine::RectTransform* ambinenceButtonImg = nullptr;
    Engine::Button* soundEffectSwitichButton = nullptr;
    Engine::Image* soundEffectButtonBG = nullptr;
    Engine::RectTransform* soundEffectButtonImg = nullptr;
    Engine::Button* leftButton = nullptr;
    Engine::Button* rightButton = nullptr;
    Engine::Button* rateusButton = nullptr;
    Engine::Button* privacyButton = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::Text* title_text = nullptr;
    Engine::Text* music_text = nullptr;
    Engine::Text* sound_effect_text = nullptr;
    Engine::Text* language_text = nullptr;
    Engine::Text* language_name = nullptr;
    Engine::Image* language_flag = nullptr;
    Engine::Text* rate_us_btn_text = nullptr;
    Engine::Text* privacy_btn_text = nullptr;
    DataPlayer* dataPlayer = nullptr;
    std::string rateUSurl;
    std::string privacyurl;
    bool isAnimeActive = false;
    bool closing = false;
};

}  // namespace Quillo
