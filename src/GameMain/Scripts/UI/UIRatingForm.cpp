/*
 * Runs the star rating popup. Each toggle reports to SetEveryToggle, which keeps the stars lit as
 * an unbroken row from the first and stores the highest one in clickToggleIndex. Submitting turns
 * that index into a review action through ReviewFor and closes the form. The closing flag lets
 * only one submit or close act per opening.
 */
#include "GameMain/Scripts/UI/UIRatingForm.h"

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Managers/GoogleManager.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/MetaForms.h"

namespace Quillo {

// The index counts from zero, so 4 is the fifth star and 3 the fourth; any other index gives None.
UIRatingForm::Review UIRatingForm::ReviewFor(int32_t index) {
    if (index == 4) return Review::OpenReview;
    if (index == 3) return Review::RequireRate;
    return Review::None;
}

void UIRatingForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (_uiBehavior) {
        titleText = _uiBehavior->FindTextMeshProUGUI("title");
        ratingText = _uiBehavior->FindTextMeshProUGUI("ratingText");
        submitText = _uiBehavior->FindTextMeshProUGUI("submitText");
        submitBtn = _uiBehavior->FindButton("submitBtn");
        closeBtn = _uiBehavior->FindButton("close_btn");
    }
    // A toggle's position in this list is its star index, so the order of the toggles in the
    // hierarchy decides what ReviewFor sees.
    toggles = gameObject()->GetComponentsInChildren<Engine::Toggle>(true);
    dataPlayer = GameEntry::Data()->GetData<DataPlayer>();
}

// Resets the per-opening state. Submit stays unpressable until a star changes, since index 0 alone
// cannot tell "no star yet" from "one star".
void UIRatingForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    closing = false;
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::OnClick(submitBtn, [this] { OnSubmitBtnClick(); });
    SetPressable(submitBtn, false);
    RefreshLocalization();
    AddToggleEvent();
    clickToggleIndex = 0;
    // Marked on opening rather than on submit, so dismissing the popup without rating counts as
    // well.
    if (dataPlayer) dataPlayer->userData.isRating = true;
    GameEntry::Event()->Fire(this, TempHideGuideEventArgs::Create());
}

void UIRatingForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    ScreenUI::ClearClicks(closeBtn);
    ScreenUI::ClearClicks(submitBtn);
    // Listeners have to go before the stars are switched off. Otherwise SetEveryToggle would
    // answer the change by lighting the star again and making submit pressable.
    for (Engine::Toggle* t : toggles) {
        t->onValueChanged.RemoveAllListeners();
        t->SetIsOn(false);
    }
    if (auto* events = GameEntry::Event()) {
        // Pairs with the hide event fired in OnOpen, so the guide comes back however the form was
        // closed.
        events->Fire(this, TempRecoverGuideEventArgs::Create());
        events->Fire(this, UIPopupFormClosedEventArgs::Create());
    }
}

void UIRatingForm::RefreshLocalization() {
    ScreenUI::SetText(titleText, ScreenUI::Word("UIRatingForm_Title"));
    ScreenUI::SetText(ratingText, ScreenUI::Word("UIRatingForm_RatingText"));
    ScreenUI::SetText(submitText, ScreenUI::Word("UIRatingForm_SubmitText"));
}

void UIRatingForm::AddToggleEvent() {
    // The lambda copies i, so each listener keeps its own star index after the loop ends.
    for (int i = 0; i < static_cast<int>(toggles.size()); ++i)
        toggles[i]->onValueChanged.AddListener([this, i](bool isOn) { SetEveryToggle(i, isOn); });
}

// SetIsOn may raise onValueChanged and re-enter this method, so the index is updated before any
// toggle is touched.
void UIRatingForm::SetEveryToggle(int index, bool isOn) {
    const int n = static_cast<int>(toggles.size());
    if (isOn) {
        // Taking the maximum protects the choice from nested calls: after a tap on index 4, a
        // nested call for index 0 gives max(4, 0) = 4.
        clickToggleIndex = std::max(clickToggleIndex, index);
        for (int k = 0; k < n; ++k) toggles[k]->SetIsOn(k <= index);
    } else {
        // Tapping a lit star makes it the last one lit. With indexes 0 to 4 lit, a tap on 2 sets
        // the index to 2, lights 2 again and turns 3 and 4 off. Those two are now above the index,
        // so their own calls do not light them again. The rating can therefore not drop back to
        // zero stars.
        if (clickToggleIndex >= index) {
            clickToggleIndex = index;
            toggles[index]->SetIsOn(true);
        }
        for (int k = index + 1; k < n; ++k) toggles[k]->SetIsOn(false);
    }
    SetPressable(submitBtn, true);
}

void UIRatingForm::OnSubmitBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    // A second tap while the form is closing still makes a sound but cannot start another review
    // request.
    if (closing) return;
    closing = true;
    GoogleManager* review = GoogleManager::Instance();
    switch (ReviewFor(clickToggleIndex)) {
        case Review::OpenReview:
            if (review) review->OpenReview();
            break;
        case Review::RequireRate:
            if (review) review->RequireRate();
            break;
        case Review::None:
            break;
    }
    // Without a review service the choice is only logged as a warning, and the form closes as
    // usual.
    if (!review && ReviewFor(clickToggleIndex) != Review::None)
        GameFramework::Log::Warning("UIRatingForm: no store-review service in this scene.");
    Engine::Debug::Log(GameFramework::Text::Format("clickToggleIndex:{0}", clickToggleIndex));
    Close();
}

void UIRatingForm::OnCloseBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (closing) return;
    closing = true;
    Close();
}

}  // namespace Quillo
