/*
 * Turns the food clock, the battle's events and the player's taps into a few counters, and redraws
 * the widgets from those counters. OnInit looks up widgets and data tables once; OnOpen resets the
 * per-battle state from its parameter and hooks clicks and events; OnUpdate then produces food
 * over time. Handlers that change food, coins or kills store the new value first and then call
 * RefreshUI, which decides what the unit buttons allow. isOpen guards the taps that spend
 * something, and openSerial ties a video's answer to the open that asked for it. OnClose unhooks
 * the clicks and removes the floating copies still on screen.
 */
#include "GameMain/Scripts/UI/UIBattlingForm.h"

#include <algorithm>
#include <cmath>

#include "Engine/Debug.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Definition/BattleState.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/UIBattleText.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"

namespace Quillo {

// Widgets are found by name once and kept for later opens. A name that is not found leaves its
// pointer null, so code that dereferences one directly has to check it first.
void UIBattlingForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (_uiBehavior) {
        pauseButton = _uiBehavior->FindButton("pause_btn");
        for (int i = 0; i < 3; ++i) {
            // Widget names count from 1 while the arrays count from 0: index 0 is skill_btn1 and
            // level_1_btn, index 2 is skill_btn3 and level_3_btn.
            skillBtns[i] = _uiBehavior->FindButton("skill_btn" + std::to_string(i + 1));
            if (skillBtns[i]) {
                auto* t = skillBtns[i]->transform();
                if (auto* m = t->Find("skill_mask")) skillMasks[i] = m->gameObject();
                skillIcons[i] = skillBtns[i]->gameObject()->GetComponent<Engine::Image>();
            }
            unitBtns[i] = _uiBehavior->FindButton("level_" + std::to_string(i + 1) + "_btn");
            if (unitBtns[i]) {
                auto* t = unitBtns[i]->transform();
                if (auto* img = t->Find("go_in_btn/unit_img"))
                    unitImgs[i] = img->gameObject()->GetComponent<Engine::Image>();
                if (auto* c = t->Find("cost_num")) unitCosts[i] = c->gameObject()->GetComponent<Engine::Text>();
                if (auto* m = t->Find("mask")) unitMasks[i] = m->gameObject();
            }
        }
        costSlider = _uiBehavior->FindSlider("cost_slider");
        sliderSpine = _uiBehavior->FindGameObject("slider_spine");
        currentFoodNum = _uiBehavior->FindTextMeshProUGUI("current_cost_num");
        collectedCoin = _uiBehavior->FindGameObject("collected_coin");
        coinNumText = _uiBehavior->FindTextMeshProUGUI("coin_num");
        battleTargetInfo = _uiBehavior->FindGameObject("battle_target_info");
        targetInfoText = _uiBehavior->FindTextMeshProUGUI("target_info_text");
        adFoodBtn = _uiBehavior->FindButton("ad_food_btn");
        adFoodNumText = _uiBehavior->FindTextMeshProUGUI("ad_food_num");
        adNotReadyInfo = _uiBehavior->FindGameObject("ad_not_ready_info");
        // The label has no name of its own to look up, so it is taken as the second child of the
        // banner. Reordering the banner's children would break this.
        if (adNotReadyInfo && adNotReadyInfo->transform()->childCount() > 1)
            adNotReadyText = adNotReadyInfo->transform()->GetChild(1)->gameObject()->GetComponent<Engine::Text>();
        ticketSkipAdCount = _uiBehavior->FindTextMeshProUGUI("ticketCount");
        adIcon = _uiBehavior->FindGameObject("ad_icon");
        ticketSkipAdIcon = _uiBehavior->FindGameObject("adTicket_icon");
        ticketSkipInfo = _uiBehavior->FindGameObject("skipAdTicket");
        collectedCoinDescText = _uiBehavior->FindTextMeshProUGUI("collected_coin_desc");
        battleTextTemplate = _uiBehavior->FindGameObject("battle_text_template");
        droppedCostTemplate = _uiBehavior->FindGameObject("dropped_cost_template");
    }
    // The two templates stay hidden for good; SpawnFloating copies them and switches on the copy.
    ScreenUI::Show(battleTextTemplate, false);
    ScreenUI::Show(droppedCostTemplate, false);
    auto* data = GameEntry::Data();
    dataPlayer = data->GetData<DataPlayer>();
    dataUnit = data->GetData<DataUnit>();
    dataSkill = data->GetData<DataSkill>();
    dataShop = data->GetData<DataShop>();
    banner.Bind(adNotReadyInfo, gameObject());
}

void UIBattlingForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // Counted up before the parameter is checked, so that even an open that fails makes the answer
    // to an earlier video stale.
    ++openSerial;
    closeAtUpdate = false;
    auto* p = dynamic_cast<UIBattlingParam*>(userData);
    // The three-entry check is what lets the rest of the form index unitsFood by 0 to 2 once
    // isOpen is true. A failed open returns before any click or event is hooked and before the
    // opened event is fired.
    if (!p || !dataPlayer || p->OurUnits.size() < 3 || p->OurUnitFood.size() < 3) {
        // A HUD without its battle would sit over the main screen: close instead of staying stuck.
        Engine::Debug::LogError("UIBattlingParam is nil");
        isOpen = false;
        producing = false;
        closeAtUpdate = true;
        return;
    }
    isOpen = true;
    extraFoodGranted = false;
    banner.Reset();
    ScreenUI::Show(adNotReadyInfo, false);

    ScreenUI::OnClick(adFoodBtn, [this] { OnAdFoodBtnClick(); });
    ScreenUI::OnClick(pauseButton, [this] { OnPauseButtonClick(); });
    using GameFramework::EventHandler;
    Subscribe(BattleStateChangedEventArgs::EventId, EventHandler::Bind(this, &UIBattlingForm::OnBattleStateChanged));
    Subscribe(CoinDropEventArgs::EventId, EventHandler::Bind(this, &UIBattlingForm::OnCoinDrop));
    Subscribe(FoodDropEventArgs::EventId, EventHandler::Bind(this, &UIBattlingForm::OnFoodDrop));
    Subscribe(TextAppearEventArgs::EventId, EventHandler::Bind(this, &UIBattlingForm::OnTextAppear));
    Subscribe(RefreshBattleInfoEventArgs::EventId, EventHandler::Bind(this, &UIBattlingForm::OnRefreshBattleInfo));
    Subscribe(PlayerTicketSkipAdChangeEventArgs::EventId,
              EventHandler::Bind(this, &UIBattlingForm::OnPlayerTicketSkipAdChange));

    // With no food production effect the factor is 1, so the battle's own food speed applies
    // unchanged.
    auto effects = dataPlayer->GetAllEffect();
    auto it = effects.find(EffectType::FoodProduction);
    float e = it == effects.end() ? 1.0f : it->second.f;
    // Speed is food per second, and the extra food is worth 50 seconds of production. With a
    // factor of 1 and FoodSpeed 0.5, a battle outside the main line grants 0.5 * 50 = 25; a main
    // line battle with AdFoodMulti 2 grants 50. The cast drops the fraction, and a negative result
    // becomes 0.
    float speed = e * p->FoodSpeed;
    if (p->BattleType == LevelType::MainLine)
        adFoodNum = static_cast<int32_t>(speed * 50.0f * p->AdFoodMulti);
    else
        adFoodNum = static_cast<int32_t>(speed * 50.0f);
    adFoodNum = std::max(0, adFoodNum);
    ScreenUI::SetText(adFoodNumText, std::to_string(adFoodNum));
    bool adFood = dataPlayer->CheckFunctionUnlocked(EnumFunction::AdFood_Unlock);
    ScreenUI::Show(adFoodBtn, adFood);
    ScreenUI::Show(ticketSkipInfo, adFood);

    // A zero, negative or non-finite speed would make the division below meaningless, so the clock
    // is switched off for this battle. The HUD still opens, and food can still come from drops and
    // from the extra grant.
    producing = speed > 0 && std::isfinite(speed);
    if (!producing) {
        GameFramework::Log::Error("UIBattlingForm: food speed {0} produces no food.", speed);
        timePerFood = 0;
    } else {
        timePerFood = 1.0f / speed;
    }
    duration = timePerFood;
    // At one food per second or faster the bar would refill too quickly to read, so it stays full
    // with the spine object shown. At 0.5 food per second timePerFood is 2, and the bar starts
    // empty and is moved by OnUpdate.
    bool fast = producing && timePerFood <= 1;
    ScreenUI::Show(sliderSpine, fast);
    if (costSlider) costSlider->SetValueWithoutNotify(fast ? 1.0f : 0.0f);

    for (int i = 0; i < 3; ++i) units[i] = dataUnit ? dataUnit->GetUnitData(p->OurUnits[i]) : nullptr;
    unitsFood = p->OurUnitFood;
    // The battle starts three food short of the first unit: a cost of 5 gives 2 food, and a cost
    // of 3 or less gives 0.
    currentFood = std::max(0, unitsFood[0] - 3);

    const auto& slots = dataPlayer->userData.skillSlots;
    // The profile may hold fewer than three skill slots. An index past its end counts as not
    // equipped, which hides the button and gives it the blank icon.
    for (int i = 0; i < 3; ++i) {
        ScreenUI::OnClick(skillBtns[i], [this, i] { OnSkillBtnClick(i); });
        bool equipped = i < static_cast<int>(slots.size()) && slots[i].skillSlotState == SkillSlotState::Equipped;
        ScreenUI::Show(skillBtns[i], equipped);
        ScreenUI::SetInteractable(skillBtns[i], equipped);
        ScreenUI::Show(skillMasks[i], false);
        const SkillData* skill =
            equipped && dataSkill ? dataSkill->GetSkillData(static_cast<int>(slots[i].equippedSkill)) : nullptr;
        ScreenUI::SetSprite(skillIcons[i], "Icons", skill ? skill->Icon() : std::string("icon_blank_skill"));
    }
    for (int i = 0; i < 3; ++i) {
        ScreenUI::OnClick(unitBtns[i], [this, i] { OnUnitButtonClick(i); });
        // Unlocks matter only on the main line; other battle types show the three unit buttons
        // whatever the player has unlocked.
        ScreenUI::Show(unitBtns[i], p->BattleType != LevelType::MainLine || dataPlayer->userData.CurrentUnitsUnlock[i]);
        ScreenUI::SetSprite(unitImgs[i], "UnitIcon", units[i] ? units[i]->SpriteName() : std::string());
        ScreenUI::SetText(unitCosts[i], std::to_string(unitsFood[i]));
    }
    coinNum = 0;
    currentDefeatedEnemyCount = 0;
    targetDefeatedEnemyNum = p->EnemyCount;
    usableSkills = {true, true, true};
    ScreenUI::Show(battleTargetInfo, p->BattleType != LevelType::MainLine);
    ScreenUI::Show(pauseButton, dataPlayer->CheckFunctionUnlocked(EnumFunction::Pauses_Unlock));
    ScreenUI::Show(adNotReadyInfo, false);
    // Has to follow the resets above, because it reads the food, the costs and the kill counters.
    // The opened event comes last, so it goes out for a HUD that is already filled in.
    RefreshUI();
    GameEntry::Event()->Fire(this, UIFormOpenedEventArgs::Create(EnumUIForm::UIBattlingForm));
}

// Runs the food clock. duration counts down from timePerFood, and reaching zero adds one food,
// redraws the buttons and reports the production.
void UIBattlingForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
    // The flag is cleared before Close, so the request is carried out once.
    if (closeAtUpdate) {
        closeAtUpdate = false;
        Close();
        return;
    }
    if (!isOpen || !producing) return;
    float elapse = elapseSeconds;
    // While lastSpeedUpTime is above zero the clock runs half as fast again: food that takes 3
    // seconds then arrives after 2.
    if (dataPlayer->userData.lastSpeedUpTime > 0) elapse *= 1.5f;
    duration -= elapse;
    // One update yields at most one food, however long the frame was, and the countdown restarts
    // from the full interval.
    if (duration <= 0) {
        duration = timePerFood;
        currentFood = DataPlayer::SaturatingAdd32(currentFood, 1);
        RefreshUI();
        GameEntry::Event()->Fire(this, ProduceFoodEventArgs::Create());
    }
    // The bar shows the elapsed share of the interval: with timePerFood 4 and duration 1 it stands
    // at 0.75. Intervals of one second or less skip this and keep the full bar set by OnOpen.
    if (timePerFood > 1 && costSlider) costSlider->SetValueWithoutNotify((timePerFood - duration) / timePerFood);
}

void UIBattlingForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // OnOpen hooks these clicks again on the next open, so they are removed here.
    ScreenUI::ClearClicks(adFoodBtn);
    ScreenUI::ClearClicks(pauseButton);
    for (int i = 0; i < 3; ++i) {
        ScreenUI::ClearClicks(skillBtns[i]);
        ScreenUI::ClearClicks(unitBtns[i]);
    }
    // Floating texts of this battle go with it.
    for (int i = transform()->childCount() - 1; i >= 0; --i) {
        // The loop runs from the last child down, so that removing one does not shift the indexes
        // still to be visited. The templates are children of the same kind and must be skipped, or
        // the next battle would have nothing to copy.
        Engine::GameObject* go = transform()->GetChild(i)->gameObject();
        if (go == battleTextTemplate || go == droppedCostTemplate) continue;
        if (go->GetComponent<UIBattleText>() || go->GetComponent<UIDroppedCost>()) Engine::GameObject::Destroy(go);
    }
    // From here a late video answer or a readiness message is dropped, since both check isOpen.
    isOpen = false;
    producing = false;
}

// Redraws the counters and gates the unit buttons from the current state. It changes none of the
// counters itself, so it can be called after any change to them.
void UIBattlingForm::RefreshUI() {
    ScreenUI::SetText(currentFoodNum, std::to_string(currentFood));
    ScreenUI::SetText(coinNumText, IntStringUtility::BigIntegerToString3(BigInteger(coinNum)));
    for (int i = 0; i < 3; ++i) {
        // The cost list is empty until the first valid open, and GM_AddFood can come here without
        // checking isOpen.
        if (i >= static_cast<int>(unitsFood.size())) break;
        // A cost equal to the food on hand is affordable. With 5 food and costs 5, 8 and 20, the
        // first button is enabled and the other two are disabled under their masks.
        bool affordable = currentFood >= unitsFood[i];
        // While the summon step of the guide is due, the finger is requested at an affordable
        // button. OnUnitButtonClick finishes the step and hides the finger.
        if (affordable && unitBtns[i] && dataPlayer->CheckGuideShouldBeShow(GuideStep::SummonUnit)) {
            Engine::Vector3 w = unitBtns[i]->transform()->position();
            GameEntry::Event()->Fire(this, ShowGuidePrintFingerEventArgs::Create(unitBtns[i]->gameObject(), w.x, w.y));
        }
        ScreenUI::SetInteractable(unitBtns[i], affordable);
        ScreenUI::Show(unitMasks[i], !affordable);
    }
    ScreenUI::SetText(targetInfoText,
                      GameFramework::Text::Format(ScreenUI::Word("UIBattlingForm_battle_target_info_target_info_text"),
                                                  currentDefeatedEnemyCount, targetDefeatedEnemyNum));
    RefreshAdTicket();
    SetLanguage();
}

// The ticket icon and the video icon exclude each other: with at least one ticket the button
// offers the ticket, with none it offers the video. It is separate from RefreshUI so that a ticket
// change can redraw this part alone.
void UIBattlingForm::RefreshAdTicket() {
    int32_t n = dataPlayer->GetSkipAdTicketCount();
    ScreenUI::SetText(ticketSkipAdCount, std::to_string(n));
    ScreenUI::Show(ticketSkipInfo, n > 0);
    ScreenUI::Show(ticketSkipAdIcon, n > 0);
    ScreenUI::Show(adIcon, n <= 0);
}

void UIBattlingForm::SetLanguage() {
    ScreenUI::SetText(adNotReadyText, ScreenUI::Word("UIBattlingForm_ad_not_ready_info_ad_not_ready_text"));
    ScreenUI::SetText(collectedCoinDescText, ScreenUI::Word("UIBattlingForm_collected_coin_collected_coin_desc"));
}

// Spends food on a unit and asks the battle for it through an event that carries the unit's id,
// not the button index.
void UIBattlingForm::OnUnitButtonClick(int index) {
    if (!isOpen || index < 0 || index >= 3) return;
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (dataPlayer->CheckGuideShouldBeShow(GuideStep::SummonUnit)) {
        dataPlayer->FinishGuideStep(GuideStep::SummonUnit);
        GameEntry::Event()->Fire(this, HideGuidePrintFingerEventArgs::Create());
    }
    // The button state is only a display, so cost and unit data are checked again here. With 7
    // food and a cost of 5, 2 food remain, and the RefreshUI below disables the button until there
    // are 5 again.
    if (currentFood < unitsFood[index] || !units[index]) return;
    currentFood -= unitsFood[index];
    GameEntry::Event()->Fire(this, SendTroopEventArgs::Create(units[index]->Id()));
    RefreshUI();
}

void UIBattlingForm::OnSkillBtnClick(int skillIdx) {
    if (!isOpen || skillIdx < 0 || skillIdx >= 3 || !usableSkills[skillIdx]) return;
    // Marked as used before the event goes out, so a second tap or a handler that leads back here
    // cannot use the skill twice. OnOpen makes the three skills usable again.
    usableSkills[skillIdx] = false;
    // The event names the slot, not the skill; the skill itself is read from the profile's slots
    // below, just for its sound.
    GameEntry::Event()->Fire(this, UseSkillEventArgs::Create(skillIdx));
    ScreenUI::SetInteractable(skillBtns[skillIdx], false);
    ScreenUI::Show(skillMasks[skillIdx], true);
    const auto& slots = dataPlayer->userData.skillSlots;
    // A slot the profile does not have becomes None, which PlayReleaseSkillSound logs and leaves
    // silent.
    PlayReleaseSkillSound(skillIdx < static_cast<int>(slots.size()) ? slots[skillIdx].equippedSkill : EnumSkill::None);
}

// Maps a skill to its release sound. A new skill needs a case here, or using it logs an error and
// plays nothing.
void UIBattlingForm::PlayReleaseSkillSound(EnumSkill enumSkill) {
    EnumSound sound;
    switch (enumSkill) {
        case EnumSkill::Freeze:
            sound = EnumSound::Freeze;
            break;
        case EnumSkill::Morale:
            sound = EnumSound::Morale;
            break;
        case EnumSkill::Buff:
            sound = EnumSound::Buff;
            break;
        case EnumSkill::Shockwave:
            sound = EnumSound::Explode;
            break;
        case EnumSkill::Recover:
            sound = EnumSound::Recover;
            break;
        case EnumSkill::Decoy:
            sound = EnumSound::Decoy;
            break;
        case EnumSkill::Push:
            sound = EnumSound::Push;
            break;
        // Meteors has its own case so that it plays nothing from here without being logged as an
        // error.
        case EnumSkill::Meteors:
            return;
        default:
            Engine::Debug::LogError("没有对应技能音效或者新类型");
            return;
    }
    SoundExtension::PlaySound(GameEntry::Sound(), sound);
}

// Asks for the extra food in one of two ways. A skip-ad ticket grants it at once; otherwise a
// video is requested, and the grant waits for its answer.
void UIBattlingForm::OnAdFoodBtnClick() {
    if (!isOpen || extraFoodGranted) return;
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    const ShopData* row = dataShop ? dataShop->GetShopData(EnumShop::AdExtraFood) : nullptr;
    // The ticket path comes before the checks below, so it works without a video service or a shop
    // row.
    if (dataPlayer->GetSkipAdTicketCount() > 0) {
        dataPlayer->ViewAd("AD", "ExtraFood");
        GrantExtraFood();
        return;
    }
    GameFramework::Log::Info("增加额外食物.");
    auto* sdk = DravoParloomSDK::instance;
    if (!sdk || !row) {
        Engine::Debug::LogError("UIBattlingForm: no video service or no AdExtraFood row");
        DisplayAdNotReadyMessage(false);
        return;
    }
    // The answer can arrive after this battle's HUD has closed or another has opened. If open 4
    // asked and open 5 is showing, the serials differ and the reward is ignored.
    uint64_t serial = openSerial;
    sdk->ShowVideoAd(
        [this, serial](bool earned) {
            if (serial != openSerial || !isOpen) return;
            if (earned) {
                GrantExtraFood();
                GameFramework::Log::Info("增加额外食物.成功");
            } else {
                GameFramework::Log::Info("增加额外食物失败");
            }
        },
        row->AdId(), [this](bool isReady) { DisplayAdNotReadyMessage(isReady); });
}

void UIBattlingForm::GrantExtraFood() {
    // The ticket path and the video answer both end here, and two answers may arrive for one
    // battle. The flag is set before anything else, so the first one wins.
    if (extraFoodGranted) return;
    extraFoodGranted = true;
    currentFood = DataPlayer::SaturatingAdd32(currentFood, adFoodNum);
    ScreenUI::Show(adFoodBtn, false);
    ScreenUI::Show(ticketSkipInfo, false);
    RefreshUI();
    GameEntry::Event()->Fire(this, WatchAdSucceedEventArgs::Create());
}

void UIBattlingForm::DisplayAdNotReadyMessage(bool isReady) {
    GameFramework::Log::Info("isReady : {0}", isReady ? "True" : "False");
    // The readiness answer carries no serial, so the check is just that some open of the form is
    // active.
    if (!isOpen) return;
    banner.DisplayAdNotReadyMessage(isReady);
}

// Opens the pause popup and touches no state of the HUD.
void UIBattlingForm::OnPauseButtonClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    UIExtension::OpenUIForm(GameEntry::UI(), EnumUIForm::UIBattlePauseForm);
}

// Adds food outside the clock: no production event is fired, and the countdown keeps its place.
void UIBattlingForm::GM_AddFood(int32_t foodCount) {
    currentFood = DataPlayer::SaturatingAdd32(currentFood, foodCount);
    RefreshUI();
}

// Stop and Settlement both end the HUD; a change to another state leaves it open.
void UIBattlingForm::OnBattleStateChanged(void*, BattleStateChangedEventArgs& e) {
    if (e.StateAfterChange() == BattleState::Stop || e.StateAfterChange() == BattleState::Settlement) Close();
}

// Counts the coins dropped in this battle for display. The sum stops at the 32-bit limit instead
// of wrapping, and the player's own coins are not changed here.
void UIBattlingForm::OnCoinDrop(void*, CoinDropEventArgs& e) {
    coinNum = DataPlayer::SaturatingAdd32(coinNum, e.CoinNum());
    RefreshUI();
}

// Takes the camera's position as the screen centre. With the camera at (1, 2), the world point (3,
// 2) gives (200, 0). Without an object named GameCamera the world origin serves as the centre.
Engine::Vector2 UIBattlingForm::FloatingPosition(Engine::Vector2 world) const {
    Engine::Vector2 cam{};
    if (auto* go = Engine::GameObject::Find("GameCamera")) {
        Engine::Vector3 p = go->transform()->position();
        cam = {p.x, p.y};
    }
    // Layout point relative to the screen's centre, y up (1 world unit = 100 layout units).
    return {(world.x - cam.x) * 100.0f, (world.y - cam.y) * 100.0f};
}

// The copy becomes a direct child of the form, which is where OnClose looks for leftovers. Both
// anchors are put at the parent's centre because FloatingPosition measures from there.
Engine::GameObject* UIBattlingForm::SpawnFloating(Engine::GameObject* templ, Engine::Vector2 world) {
    if (!templ) return nullptr;
    Engine::GameObject* go = Engine::GameObject::Instantiate(templ, transform());
    if (auto* rect = go->GetComponent<Engine::RectTransform>()) {
        rect->SetAnchors({0.5f, 0.5f});
        rect->SetAnchoredPosition(FloatingPosition(world));
    }
    // The template is hidden and its copy starts hidden too, so it has to be switched on before an
    // effect is played on it.
    go->SetActive(true);
    return go;
}

void UIBattlingForm::OnFoodDrop(void*, FoodDropEventArgs& e) {
    // The food counts even when no floating number can be made for it.
    currentFood = DataPlayer::SaturatingAdd32(currentFood, e.FoodNum());
    if (auto* go = SpawnFloating(droppedCostTemplate, e.Position()))
        if (auto* cost = go->GetComponent<UIDroppedCost>()) cost->PlayEffect(e.FoodNum());
    RefreshUI();
}

void UIBattlingForm::OnTextAppear(void*, TextAppearEventArgs& e) {
    if (auto* go = SpawnFloating(battleTextTemplate, e.Position()))
        if (auto* text = go->GetComponent<UIBattleText>()) text->PlayEffect(e.EffectType());
}

void UIBattlingForm::OnRefreshBattleInfo(void*, RefreshBattleInfoEventArgs& e) {
    // Kill counts only go up within a battle. If 6 is already shown and a report of 5 arrives, it
    // is ignored; an equal count merely redraws.
    if (e.CurrentDefeatedEnemyCount() < currentDefeatedEnemyCount) return;
    currentDefeatedEnemyCount = e.CurrentDefeatedEnemyCount();
    RefreshUI();
}

void UIBattlingForm::OnPlayerTicketSkipAdChange(void*, PlayerTicketSkipAdChangeEventArgs&) {
    RefreshAdTicket();
}

}  // namespace Quillo
