/*
 * Carries the player through a change of timeline as a chain of screens. Accepting the skip offer
 * moves the player on and opens the travel animation; the end of that animation opens the age
 * strip with its reveal, and the travel screen closes itself once it hears that the strip has
 * opened. The forms hold no pointers to one another: they meet in DataPlayer, in the open
 * parameter and in events fired through GameEntry::Event(). Widgets and data objects are looked up
 * in OnInit, while each opening sets the run state and click handlers afresh.
 */
#include "GameMain/Scripts/UI/UITimelineForms.h"

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "Framework/Text.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"

namespace Quillo {

namespace {
constexpr const char* kReached = "sjjm_yuandian";
constexpr const char* kLocked = "sjjm_huiyuan";

void Fly(UIItemsFlyParam::ItemType type, int count) {
    UIExtension::OpenUIForm(GameEntry::UI(), EnumUIForm::UIItemsFlyForm,
                            UIItemsFlyParam::Create(type, UIItemsFlyParam::FlyTrackType::PointExplosion_PointBack,
                                                    count, nullptr, {Engine::Vector3{0, 0, 0}}));
}
}  // namespace

void FlyEvolveReward(const DataPlayer& player) {
    if (player.CheckFunctionUnlocked(EnumFunction::Skill_Unlock)) Fly(UIItemsFlyParam::ItemType::BLUEBOTTLE, 9);
}

// The two unlocks are checked separately, so either flight can go without the other. With both
// open, UIItemsFlyForm is requested twice, once per bottle colour.
void FlyTravelReward(const DataPlayer& player) {
    FlyEvolveReward(player);
    if (player.CheckFunctionUnlocked(EnumFunction::Runes_Unlock)) Fly(UIItemsFlyParam::ItemType::REDBOTTLE, 1);
}

namespace {
// A null object or a missing child gives null instead of a crash, so a layout may leave out parts
// of a slot.
template <class T>
T* ChildOf(Engine::GameObject* go, const char* name) {
    auto* t = go ? go->transform()->Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- timeline form

GameFramework::IReference* UITimelineForm::Param(bool isEvolve) {
    // The bool travels boxed in a pooled VarBoolean because a form's open parameter has to be an
    // IReference. OnOpen unboxes it with a dynamic_cast.
    auto* v = GameFramework::ReferencePool::Acquire<GameFramework::VarBoolean>();
    v->SetValue(isEvolve);
    return v;
}

void UITimelineForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (UIBehavior* b = _uiBehavior) {
        adaptTrans = b->FindTransForm("adapt");
        timelineTitle = b->FindTextMeshProUGUI("timeline_title");
        timelineDifficulty = b->FindTextMeshProUGUI("tl_difficulty");
        agesScrollRect = b->Find<Engine::ScrollRect>("ages");
        ageSlider = b->FindSlider("age_slider");
        closeBtn = b->FindButton("close_btn");
        closeBtnText = b->FindTextMeshProUGUI("close_btn_text");
        // Array places count from 0 and layout names from 1: ages[0] holds "age1" and ages[5]
        // holds "age6". A slot whose root is missing keeps null parts.
        for (int k = 0; k < 6; ++k) {
            AgeSlot& s = ages[k];
            s.root = b->FindGameObject("age" + std::to_string(k + 1));
            s.icon = ChildOf<Engine::Image>(s.root, "age_icon");
            s.title = ChildOf<Engine::Text>(s.root, "age_title");
            s.centerPoint = ChildOf<Engine::Image>(s.root, "center_point");
            s.desc = ChildOf<Engine::Text>(s.root, "age_desc");
            s.animator = s.root ? s.root->GetComponent<Engine::Animator>() : nullptr;
        }
    }
    auto* data = GameEntry::Data();
    dataPlayer = data->GetData<DataPlayer>();
    dataLevel = data->GetData<DataLevel>();
}

void UITimelineForm::Adapt() {
    UGuiForm::ApplyAdapt(adaptTrans);
}

float UITimelineForm::SliderValue() const {
    return ageSlider ? ageSlider->value() : 0;
}

float UITimelineForm::ContentX() const {
    return agesScrollRect && agesScrollRect->content ? agesScrollRect->content->anchoredPosition().x : 0;
}

void UITimelineForm::SetContentX(float x) {
    if (!agesScrollRect || !agesScrollRect->content) return;
    Engine::Vector2 p = agesScrollRect->content->anchoredPosition();
    agesScrollRect->content->SetAnchoredPosition({x, p.y});
}

// Here k is the age number, 1 to 6, and is not checked; both data pointers must be set, which
// OnOpen makes sure of before its first call. An age without level data shows "?" even when it is
// unlocked, and its icon and description keep their earlier content.
void UITimelineForm::SetSlot(int k, bool locked) {
    AgeSlot& s = ages[k - 1];
    const UserData& user = dataPlayer->userData;
    const LevelData* level = dataLevel->GetLevelData(user.CurrentTimeline, k);
    ScreenUI::SetText(s.title, locked || !level ? "?" : level->Name());
    // The picture is set even while the slot is locked and the icon hidden, so the reveal only has
    // to show it.
    if (level) ScreenUI::SetSprite(s.icon, "AgeIcon", level->AgeIcon());
    ScreenUI::Show(s.icon, !locked);
    ScreenUI::SetSprite(s.centerPoint, "UpgradeForm", locked ? kLocked : kReached);
    if (level) ScreenUI::SetText(s.desc, level->Description());
    ScreenUI::Show(s.desc, !locked);
}

void UITimelineForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // Openers pass a boxed bool; anything else is a plain look at the timeline.
    auto* boxed = dynamic_cast<GameFramework::VarBoolean*>(userData);
    // A null parameter also fails the cast and counts as false, which gives the view without a
    // reveal.
    const bool isEvolve = boxed && boxed->Value();
    GameFramework::Log::Info("isEvolve: {0}", isEvolve ? "True" : "False");
    Adapt();
    // Tweens owned by this form may still be moving the slider and the strip from an earlier
    // reveal; they have to stop before new positions are set below.
    Engine::Tweens::KillAll(this);
    revealing = false;
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::SetText(closeBtnText, ScreenUI::Word("UITimelineForm_close_btn_Text"));
    if (!dataPlayer || !dataLevel) return;
    const int t = dataPlayer->userData.CurrentTimeline;
    const int a = dataPlayer->userData.CurrentAge;
    ScreenUI::SetText(timelineTitle,
                      GameFramework::Text::Format(ScreenUI::Word("UITimelineForm_adapt_timeline_title"), t));
    ScreenUI::SetText(
        timelineDifficulty,
        GameFramework::Text::Format(ScreenUI::Word("UITimelineForm_adapt_tl_difficulty"),
                                    IntStringUtility::BIorFToString3(NumericalValueUtility::EnemyDifficulty(t))));
    // During a reveal the current age starts locked, so that the end of the sequence can open it.
    // With age 3, a plain look opens slots 1 to 3, while a reveal opens 1 and 2 and leaves 3 for
    // later.
    for (int k = 1; k <= 6; ++k) SetSlot(k, isEvolve ? k >= a : k > a);
    // Six ages make five steps on a slider from 0 to 1, and the strip moves left by AgeWidth per
    // age. Age 3 gives 2/5 = 0.4 and (1 - 3) * 500 = -1000.
    if (ageSlider) ageSlider->SetValue((a - 1) / 5.0f);
    SetContentX((1 - a) * AgeWidth);
    if (isEvolve) {
        revealing = true;
        ScreenUI::Show(closeBtn, false);
        // The tweens start from what their getters return, so slider and strip are first put one
        // age back. For age 3 they go from 0.2 to 0.4 and from -500 to -1000.
        if (ageSlider) ageSlider->SetValue((a - 2) / 5.0f);
        SetContentX((2 - a) * AgeWidth);
        auto seq = Engine::Tweens::Sequence()->SetOwner(this);
        seq->AppendInterval(0.5f);
        seq->Append(Engine::Tweens::To([this] { return SliderValue(); },
                                       [this](float v) {
                                           if (ageSlider) ageSlider->SetValue(v);
                                       },
                                       (a - 1) / 5.0f, 1.0f));
        // Inserted at 0.5 s, right after the opening pause, so the strip moves during the same
        // second as the slider. Appending it would make it wait until the slider has arrived.
        seq->Insert(0.5f, Engine::Tweens::To([this] { return ContentX(); }, [this](float x) { SetContentX(x); },
                                             (1 - a) * AgeWidth, 1.0f));
        // The age is captured by value, so the slot that opens is the one the tweens moved to,
        // even if the player's age changes meanwhile.
        seq->OnComplete([this, a] {
            revealing = false;
            // The age is used as an array index here, so a value outside 1 to 6 skips the slot but
            // still brings the close button back.
            if (a >= 1 && a <= 6) {
                if (ages[a - 1].animator) ages[a - 1].animator->SetTrigger("Open");
                SetSlot(a, false);
            }
            ScreenUI::Show(closeBtn, true);
        });
    }
    // UITimelineTravelForm waits for this event before it closes, so the strip is already open
    // when the animation goes away.
    GameEntry::Event()->Fire(this, UIFormOpenedEventArgs::Create(EnumUIForm::UITimelineForm));
}

void UITimelineForm::OnCloseBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    Close();
}

void UITimelineForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    Engine::Tweens::KillAll(this);
    revealing = false;
    ScreenUI::ClearClicks(closeBtn);
}

// ---------------------------------------------------------------- travel animation

void UITimelineTravelForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    if (auto* b = gameObject()->GetComponent<UIBehavior>()) timelineTravelAnim = b->FindSkeletonGraphic("travel");
}

void UITimelineTravelForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // These are cleared before the animation is looked at, because without one OnEndPlayAnim runs
    // at once and sets them again.
    eventCanClose = false;
    logicCanClose = false;
    ended = false;
    if (timelineTravelAnim) {
        timelineTravelAnim->SetAnimation(TravelClip, false);
        timelineTravelAnim->AddCompleteHandler(this, [this] { OnEndPlayAnim(); });
    } else {
        Engine::Debug::LogError("UITimelineTravelForm: no travel animation; going straight to the timeline");
        OnEndPlayAnim();
    }
    GameEntry::Event()->Fire(this, UIFormOpenedEventArgs::Create(EnumUIForm::UITimelineTravelForm));
}

void UITimelineTravelForm::OnEndPlayAnim() {
    // Only the first call counts; a repeated completion would subscribe again and open a second
    // timeline form.
    if (ended) return;
    ended = true;
    // The subscription comes before the open request, so the event is caught even if the form
    // opens within that call.
    Subscribe(UIFormOpenedEventArgs::EventId,
              GameFramework::EventHandler::Bind(this, &UITimelineTravelForm::OnUIFormOpened));
    UIExtension::OpenUIForm(GameEntry::UI(), EnumUIForm::UITimelineForm, UITimelineForm::Param(true));
    GameEntry::Event()->Fire(this, ResetMainFormEventArgs::Create());
    logicCanClose = true;
}

void UITimelineTravelForm::OnUIFormOpened(void*, UIFormOpenedEventArgs& e) {
    if (e.OpenedUIForm() == EnumUIForm::UITimelineForm) eventCanClose = true;
}

void UITimelineTravelForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
    // Closing needs both the end of OnEndPlayAnim and the timeline form's opened event, in
    // whichever order they come. It happens here and not in the event handler, so the form does
    // not close while that event is being handled. Clearing logicCanClose keeps later frames from
    // calling Close again.
    if (eventCanClose && logicCanClose) {
        logicCanClose = false;
        Close();
    }
}

void UITimelineTravelForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // OnOpen adds a handler each time, so it is taken off here; otherwise they would pile up over
    // repeated openings.
    if (timelineTravelAnim) timelineTravelAnim->RemoveCompleteHandler(this);
}

// ---------------------------------------------------------------- skip offer

void UISkipTimelineForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (UIBehavior* b = _uiBehavior) {
        titleText = b->FindTextMeshProUGUI("title_text");
        rewardText = b->FindTextMeshProUGUI("reward");
        skipBtn = b->FindButton("skip_btn");
        skipBtnText = b->FindTextMeshProUGUI("skip_btn_text");
        closeButton = b->FindButton("close_btn");
        blueBottleReward = b->FindGameObject("blue_bottle_reward");
        blueBottleRewardNumText = ChildOf<Engine::Text>(blueBottleReward, "reward_num");
    }
    dataPlayer = GameEntry::Data()->GetData<DataPlayer>();
}

void UISkipTimelineForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    skipped = false;
    ScreenUI::SetText(titleText, ScreenUI::Word("UISkipTimelineForm_popup_bg_title_text"));
    ScreenUI::SetText(rewardText, ScreenUI::Word("UISkipTimelineForm_skip_reward_reward"));
    ScreenUI::SetText(skipBtnText, ScreenUI::Word("UISkipTimelineForm_skip_btn_Text"));
    ScreenUI::OnClick(skipBtn, [this] { OnSkipBtnClick(); });
    ScreenUI::OnClick(closeButton, [this] { OnCloseBtnClick(); });
    // Equals 9 * (7 - age), that is 9 for each age from the current one to the sixth: age 1 shows
    // 54, age 4 shows 27 and age 6 shows 9.
    if (dataPlayer)
        ScreenUI::SetText(blueBottleRewardNumText, std::to_string(63 - 9 * dataPlayer->userData.CurrentAge));
}

void UISkipTimelineForm::OnSkipBtnClick() {
    // A second tap before the form is gone must not move the player on by another timeline; OnOpen
    // clears the flag for the next offer.
    if (!dataPlayer || skipped) return;
    skipped = true;
    // One skip per offer: the battle page must not offer it again for the timeline just left.
    dataPlayer->CanSkipTimeline = false;
    // Runs before ToNextTimeline, so the unlock checks see the player as they stand in the
    // timeline being left. The events below come after it, so their listeners read the new
    // timeline.
    FlyTravelReward();
    dataPlayer->ToNextTimeline();
    GameEntry::Event()->Fire(this, RefreshMainFormEventArgs::Create());
    UIExtension::OpenUIForm(GameEntry::UI(), EnumUIForm::UITimelineTravelForm, nullptr);
    GameEntry::Event()->Fire(this, ChangeLevelEventArgs::Create());
    GameEntry::Event()->Fire(
        this, MainFormTitleChangeEventArgs::Create(MainFormToggleType::Battle, "UIMainForm_BattleTitle", "", ""));
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::evolution);
    Close();
}

void UISkipTimelineForm::FlyTravelReward() {
    // The Quillo:: prefix is needed, since the plain name would find this method itself. The
    // pointer is used unchecked, so callers must have a player, as OnSkipBtnClick does.
    Quillo::FlyTravelReward(*dataPlayer);
}

void UISkipTimelineForm::OnCloseBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    // Declined: not offered again during this run.
    if (dataPlayer) dataPlayer->CanSkipTimeline = false;
    Close();
}

void UISkipTimelineForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    ScreenUI::ClearClicks(skipBtn);
    ScreenUI::ClearClicks(closeButton);
}

}  // namespace Quillo
