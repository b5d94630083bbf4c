/*
 * Drives the settings popup from open to close. OnInit looks up the widgets and the two page
 * addresses, OnOpen binds the clicks and draws the present state, and OnClose unbinds them again.
 * A switch press flips a flag in the player profile, slides the knob and sets the volume of a
 * sound group; the flag is written out when the close button saves the profile. The language
 * arrows take another path: their choice goes to the settings store at once, and the texts here
 * and on the battle and main pages are redrawn.
 */
#include "GameMain/Scripts/UI/UISettingForm.h"

#include "Engine/Debug.h"
#include "Engine/Tween/Tween.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/UIBattlePrepareForm.h"
#include "GameMain/Scripts/UI/UIMainForm.h"
#include "Platform/BrowserOpener.h"
#include "Platform/LocalizationPackage.h"

namespace Quillo {

using Platform::LocalizationPackage;
using Platform::PackageLanguage;

// The names passed here must match those held by the UIBehavior letter for letter, "switich"
// included. Without a UIBehavior the widget pointers stay null, which is why later code tests the
// knobs before using them.
void UISettingForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        ambinenceSwitichButton = uiBehavior->FindButton("ambinence_switich_btn");
        ambinenceButtonBG = uiBehavior->FindImage("ambinence_btn_bg");
        ambinenceButtonImg = uiBehavior->FindRectTransForm("ambinence_btn_img");
        soundEffectSwitichButton = uiBehavior->FindButton("sound_effect_switich_btn");
        soundEffectButtonBG = uiBehavior->FindImage("sound_effect_btn_bg");
        soundEffectButtonImg = uiBehavior->FindRectTransForm("sound_effect_btn_img");
        leftButton = uiBehavior->FindButton("left_btn");
        rightButton = uiBehavior->FindButton("right_btn");
        rateusButton = uiBehavior->FindButton("rate_us_btn");
        privacyButton = uiBehavior->FindButton("privacy_btn");
        closeButton = uiBehavior->FindButton("close_btn");
        title_text = uiBehavior->FindTextMeshProUGUI("title_text");
        music_text = uiBehavior->FindTextMeshProUGUI("music_text");
        sound_effect_text = uiBehavior->FindTextMeshProUGUI("sound_effect_text");
        language_text = uiBehavior->FindTextMeshProUGUI("language_text");
        language_name = uiBehavior->FindTextMeshProUGUI("language_name");
        language_flag = uiBehavior->FindImage("language_flag");
        rate_us_btn_text = uiBehavior->FindTextMeshProUGUI("rate_us_btn_text");
        privacy_btn_text = uiBehavior->FindTextMeshProUGUI("privacy_btn_text");
    }
    dataPlayer = GameEntry::Data()->GetData<DataPlayer>();
    // Both addresses are deployment settings of the build information.
    auto* builtin = GameEntry::BuiltinData();
    // Without build information both strings stay empty, and OpenPage answers a press with a
    // warning instead of a page.
    if (const BuildInfo* info = builtin ? builtin->BuildInfo() : nullptr) {
        rateUSurl = info->AndroidAppUrl;
        privacyurl = info->PrivacyPolicyUrl;
    }
}

// Resets the state left by an earlier open before drawing. The click bindings made here are the
// ones OnClose clears, so a second open does not add to the first.
void UISettingForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    closing = false;
    ScreenUI::OnClick(ambinenceSwitichButton, [this] { OnAmbinenceSwitichClick(); });
    ScreenUI::OnClick(soundEffectSwitichButton, [this] { OnSoundEffectClick(); });
    ScreenUI::OnClick(leftButton, [this] { OnLeftBtnClick(); });
    ScreenUI::OnClick(rightButton, [this] { OnRightBtnClick(); });
    ScreenUI::OnClick(rateusButton, [this] { OnRateusBtnClick(); });
    ScreenUI::OnClick(privacyButton, [this] { OnPrivacyBtnClick(); });
    ScreenUI::OnClick(closeButton, [this] { OnCloseBtnClick(); });
    // Off for the first draw, so the knobs jump to their places instead of sliding while the popup
    // appears. RefreshUI turns it on as its last step, and presses after that are animated.
    isAnimeActive = false;
    RefreshUI();
    RefreshText();
}

void UISettingForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
}

void UISettingForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    for (Engine::Button* b : {ambinenceSwitichButton, soundEffectSwitichButton, leftButton, rightButton, rateusButton,
                              privacyButton, closeButton})
        ScreenUI::ClearClicks(b);
    // A knob still moving ends where its switch points.
    for (Engine::RectTransform* knob : {ambinenceButtonImg, soundEffectButtonImg})
        if (knob) Engine::Tweens::KillAll(knob, true);
}

void UISettingForm::RefreshUI() {
    if (dataPlayer) {
        ChangeSwitchState(dataPlayer->userData.isOpenAmbinence, ambinenceButtonBG, ambinenceButtonImg);
        ChangeSwitchState(dataPlayer->userData.isOpenSoundEffect, soundEffectButtonBG, soundEffectButtonImg);
    }
    isAnimeActive = true;
}

// Looks every label up again by its key, so it serves both the opening and a language change. The
// new language must already be set when this runs.
void UISettingForm::RefreshText() {
    ScreenUI::SetText(title_text, ScreenUI::Word("UISettingForm_popup_bg_title_text"));
    ScreenUI::SetText(music_text, ScreenUI::Word("UISettingForm_ambinence_switch_text"));
    ScreenUI::SetText(sound_effect_text, ScreenUI::Word("UISettingForm_sound_effect_switich_text"));
    ScreenUI::SetText(language_text, ScreenUI::Word("UISettingForm_language_text"));
    ScreenUI::SetText(rate_us_btn_text, ScreenUI::Word("UISettingForm_rate_us_btn_text"));
    ScreenUI::SetText(privacy_btn_text, ScreenUI::Word("UISettingForm_privacy_btn_text"));
    // The chosen language shows its own name and flag.
    ScreenUI::SetText(language_name, ScreenUI::Word("UISettingForm_language_name"));
    // The sprite name ends in the number of the enum value, so a language with value 40 would ask
    // for "flag_40". Renumbering the enum means renaming the sprites.
    ScreenUI::SetSprite(language_flag, "Community",
                        "flag_" + std::to_string(static_cast<int>(LocalizationPackage::CurrentLanguage())));
}

// Moves one switch to its on or off look. The background follows the knob: in the animated case it
// changes when the knob arrives, and without a knob it changes immediately.
void UISettingForm::ChangeSwitchState(bool isOpen, Engine::Image* background, Engine::RectTransform* knob) {
    const float x = isOpen ? KnobOnX : KnobOffX;
    if (!knob) {
        ChangeBGImage(isOpen, background);
        return;
    }
    // A press while the knob still moves replaces its tween: the knob follows the last press.
    Engine::Tweens::KillAll(knob);
    // The drawing at open takes this path: position and background are set in one step, with no
    // tween left to finish.
    if (!isAnimeActive) {
        knob->SetAnchoredPosition({x, 0});
        ChangeBGImage(isOpen, background);
        return;
    }
    // The start is read from the knob itself, so a press at x = -30 goes on from -30 and not from
    // an end. Making the knob the owner is what lets KillAll(knob) find this tween, here on a new
    // press and in OnClose.
    Engine::Tweens::To([knob] { return knob->anchoredPosition().x; },
                       [knob](float v) {
                           knob->SetAnchoredPosition({v, knob->anchoredPosition().y});
                       },
                       x, KnobTweenSeconds)
        ->SetEase(Engine::Ease::InOutQuart)
        ->SetOwner(knob)
        ->OnComplete([this, isOpen, background] { ChangeBGImage(isOpen, background); });
}

void UISettingForm::ChangeBGImage(bool isOpen, Engine::Image* background) {
    ScreenUI::SetSprite(background, "Community", isOpen ? "sz_boniu_lvdi" : "sz_boniu_hongdi");
}

void UISettingForm::OnAmbinenceSwitichClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (!dataPlayer) return;
    // A reference, so the flip lands directly in the profile data. It stays in memory until
    // OnCloseBtnClick saves.
    bool& on = dataPlayer->userData.isOpenAmbinence;
    on = !on;
    ChangeSwitchState(on, ambinenceButtonBG, ambinenceButtonImg);
    SoundExtension::SetVolume(GameEntry::Sound(), "Music", on ? 1.0f : 0.0f);
}

void UISettingForm::OnSoundEffectClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (!dataPlayer) return;
    bool& on = dataPlayer->userData.isOpenSoundEffect;
    on = !on;
    ChangeSwitchState(on, soundEffectButtonBG, soundEffectButtonImg);
    // Both groups are set, so the interface sounds follow the same switch as the other effects.
    SoundExtension::SetVolume(GameEntry::Sound(), "SFX", on ? 1.0f : 0.0f);
    SoundExtension::SetVolume(GameEntry::Sound(), "SFX/UI", on ? 1.0f : 0.0f);
}

const std::vector<int>& UISettingForm::Languages() {
    static const std::vector<int> list = {static_cast<int>(PackageLanguage::English),
                                          static_cast<int>(PackageLanguage::Portuguese),
                                          static_cast<int>(PackageLanguage::ChineseSimplified)};
    return list;
}

// Finds the position of the current language, then walks the list in one direction until an entry
// is not the skipped one. The list may be empty, in which case the current value comes back.
int UISettingForm::StepLanguage(const std::vector<int>& languages, int current, int direction) {
    const int n = static_cast<int>(languages.size());
    if (n == 0) return current;
    // A current language that is not in the list counts as the first entry, so stepping right from
    // it gives the second. If a value occurs twice, the last occurrence is taken.
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (languages[i] == current) at = i;
    const int step = direction < 0 ? -1 : 1;
    for (int walked = 1; walked <= n; ++walked) {
        // The remainder of a negative number is negative in C++, hence the added n. With three
        // languages, at = 0 and a step to the left: -1 % 3 = -1, plus 3 is 2, so the last entry is
        // chosen.
        int i = ((at + step * walked) % n + n) % n;
        if (languages[i] != SkippedLanguage) return languages[i];
    }
    return current;
}

void UISettingForm::OnLeftBtnClick() {
    ChangeLanguage(-1);
}
void UISettingForm::OnRightBtnClick() {
    ChangeLanguage(+1);
}

// The order matters: the package language is switched first, because RefreshText reads its words
// and flag from it. Then the choice is stored, the event is fired and the open pages are redrawn.
void UISettingForm::ChangeLanguage(int direction) {
    const int before = static_cast<int>(LocalizationPackage::CurrentLanguage());
    const int next = StepLanguage(Languages(), before, direction);
    // Nothing else to offer: no save, no event and no redraw.
    if (next == before) return;
    LocalizationPackage::SetCurrentLanguage(static_cast<PackageLanguage>(next));
    RefreshText();
    if (auto* setting = GameEntry::Setting()) {
        setting->SetInt("Setting.Language", next);
        setting->Save();
    }
    GameEntry::Event()->Fire(this, LanguageChangeEventArgs::Create());
    auto* ui = GameEntry::UI();
    // The dynamic_cast turns a missing form, or one of another type, into null, so a page that is
    // not there is skipped.
    if (auto* page = dynamic_cast<UIBattlePrepareForm*>(UIExtension::GetUIForm(ui, EnumUIForm::UIBattlePrepareForm)))
        page->SetLanguage();
    if (auto* main = dynamic_cast<UIMainForm*>(UIExtension::GetUIForm(ui, EnumUIForm::UIMainForm))) main->SetLanguage();
}

void UISettingForm::OpenPage(const std::string& url) {
    if (url.empty()) {
        GameFramework::Log::Warning("UISettingForm: no address is configured for this button.");
        return;
    }
    Platform::BrowserOpener::OpenURL(url);
}

void UISettingForm::OnRateusBtnClick() {
    OpenPage(rateUSurl);
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
}

void UISettingForm::OnPrivacyBtnClick() {
    OpenPage(privacyurl);
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
}

// Besides closing, this is the step that makes the switch changes lasting.
void UISettingForm::OnCloseBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    // Closes (and saves) once per open, however fast the button is pressed again.
    if (closing) return;
    // Set before saving and closing, so another press during the close stops at the check above.
    // OnOpen clears it for the next open.
    closing = true;
    if (dataPlayer) dataPlayer->SaveData();
    Close();
}

}  // namespace Quillo
