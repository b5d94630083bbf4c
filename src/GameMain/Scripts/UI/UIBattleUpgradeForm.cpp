/*
 * Runs the page where coins buy units, food speed and base health, and where the player evolves to
 * the next age or travels to the next timeline. OnOpen picks the starting tab, caches the level
 * and its units, and binds the buttons; purchases change the profile and then call RefreshUI,
 * which redraws prices and locks from it. Evolving and travelling save the profile and open a
 * timeline form, and the page stays up until that form reports that it opened. Two flags, one set
 * by the button handler and one by the event, must both be true before OnUpdate closes the page.
 */
#include "GameMain/Scripts/UI/UIBattleUpgradeForm.h"

#include <limits>

#include "Engine/Debug.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/UIComponent/UIWidgets.h"
#include "GameMain/Scripts/UI/UITimelineForms.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "Platform/NumberFormat.h"

namespace Quillo {

namespace {
constexpr Engine::Color kRed{1, 0, 0, 1};
// The last age of a timeline: evolving stops here and the travel panel takes the place of the
// evolve panel.
constexpr int kMaxAge = 6;

void Play(EnumSound s) {
    SoundExtension::PlaySound(GameEntry::Sound(), s);
}
// Gives null both for a missing component and for a path that is not found, so callers need a
// single check.
Engine::Transform* Child(Engine::Component* c, const char* path) {
    return c ? c->transform()->Find(path) : nullptr;
}
template <class T>
T* ChildOf(Engine::Component* c, const char* path) {
    auto* t = Child(c, path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
void SetColor(Engine::Text* label, Engine::Color c) {
    if (label) label->color = c;
}
}  // namespace

// Clamps a price into the 0 to int64 maximum range. Callers negate the result to spend it, and the
// negated maximum still fits in int64, so the sign change cannot overflow. A negative price
// becomes 0 and so never turns into a gain.
int64_t UIBattleUpgradeForm::CostToInt64(const BigInteger& cost) {
    if (cost > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (cost < 0) return 0;
    return cost.convert_to<int64_t>();
}

// Decides which tab is in front at opening: evolution when travel is open or the next age is
// affordable, otherwise upgrades. At age 5 the price of age 6 is compared with the coins; at age 6
// the first half of the test fails and no price is asked for.
bool UIBattleUpgradeForm::StartsOnEvolution(const UserData& user) {
    if (user.CanTravel) return true;
    return user.CurrentAge <= 5 &&
           user.coin >= NumericalValueUtility::AgeUpgradeCost(user.CurrentAge + 1, user.CurrentTimeline);
}

void UIBattleUpgradeForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (UIBehavior* b = _uiBehavior) {
        upgrades = b->FindGameObject("upgrades");
        for (int i = 0; i < 3; ++i) {
            // Widget names count from 1 while the array counts from 0, so units[0] takes unit1_bg,
            // unit1_rect and so on. The initializer is positional and must keep the field order of
            // the unit struct.
            std::string n = "unit" + std::to_string(i + 1);
            units[i] = {
                b->FindImage(n + "_bg"),   b->FindImage(n + "_rect"),           b->FindImage(n + "_img"),
                b->FindImage(n + "_mask"), b->FindTextMeshProUGUI(n + "_text"), b->FindButton(n + "_unlock_btn")};
        }
        foodSpeed = b->FindTextMeshProUGUI("food_speed");
        foodUpgradeBtn = b->FindButton("food_upgrade_btn");
        healthNum = b->FindTextMeshProUGUI("health_num");
        healthUpgradeBtn = b->FindButton("health_upgrade_btn");
        evolution = b->FindGameObject("evolution");
        evolve = b->FindGameObject("evolve");
        timelineTitle = b->FindTextMeshProUGUI("timeline_title");
        timelineDifficulty = b->FindTextMeshProUGUI("tl_difficulty");
        currentAgeImg = b->FindImage("current_age_img");
        currentAgeText = b->FindTextMeshProUGUI("current_age_text");
        nextAgeImg = b->FindImage("next_age_img");
        nextAgeText = b->FindTextMeshProUGUI("next_age_text");
        evolveReward = b->FindGameObject("evolve_reward");
        rewardNum = b->FindTextMeshProUGUI("reward_num");
        evolveBtn = b->FindButton("evolve_btn");
        travel = b->FindGameObject("travel");
        travelText = b->FindTextMeshProUGUI("travel_text");
        travelReward = b->FindGameObject("travel_reward");
        travelBtn = b->FindButton("travel_btn");
        travelCondition = b->FindTextMeshProUGUI("travel_cond");
        timelineBtn = b->FindButton("timeline_btn");
        upgradesToggle = b->FindToggle("upgrades_toggle");
        upgradesSelectImg = b->FindImage("upgrades_select_img");
        evolutionToggle = b->FindToggle("evolution_toggle");
        evolutionSelectImg = b->FindImage("evolution_select_img");
        adaptTrans = b->FindTransForm("adapt");
        foodText = b->FindTextMeshProUGUI("food_text");
        healthText = b->FindTextMeshProUGUI("health_text");
        rewardText = b->FindTextMeshProUGUI("reward");
        travelBtnText = b->FindTextMeshProUGUI("travel_btn_text");
        // Both pointers hold the same label: travelCondition is used to show or hide it,
        // travelConditionText to set its words.
        travelConditionText = travelCondition;
        evolveBtnText = b->FindTextMeshProUGUI("evolve_text");
        evolveDescText = b->FindTextMeshProUGUI("evolve_desc");
        upgradeBgText = b->FindTextMeshProUGUI("upgrades_bg_text");
        evolutionBgText = b->FindTextMeshProUGUI("evolution_bg_text");
        upgradeSelectText = b->FindTextMeshProUGUI("upgrades_text");
        evolutionSelectText = b->FindTextMeshProUGUI("evolution_text");
    }
    // The red points and the lock mask are found by path below their toggles, so renaming those
    // children in the layout leaves the pointers null.
    if (auto* t = Child(upgradesToggle, "Background/red_point")) upgradesRedPoint = t->gameObject();
    if (auto* t = Child(evolutionToggle, "Background/red_point")) evolutionRedPoint = t->gameObject();
    if (auto* t = Child(evolutionToggle, "unlock_mask")) evolutionUnlockMask = t->gameObject();
    if (foodUpgradeBtn) foodHold = foodUpgradeBtn->gameObject()->GetComponent<UIBtnHold>();
    if (healthUpgradeBtn) healthHold = healthUpgradeBtn->gameObject()->GetComponent<UIBtnHold>();
    UGuiForm::CheckAdaptScale(adaptTrans);
    auto* data = GameEntry::Data();
    dataPlayer = data->GetData<DataPlayer>();
    dataLevel = data->GetData<DataLevel>();
    dataUnit = data->GetData<DataUnit>();
}

// Prepares the page for the current profile. The level and unit cache must be filled before
// RefreshUI, which reads it for names and prices, and RefreshUI sets the evolution toggle's lock
// before the guide finger may point at it.
void UIBattleUpgradeForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    openedEventCanClose = false;
    logicCanClose = false;
    progressed = false;
    UGuiForm::ApplyAdapt(adaptTrans);
    using GameFramework::EventHandler;
    // Subscriptions and toggle listeners come before the data check, so a page that opened without
    // its data can still switch tabs and still closes when another main toggle is chosen.
    Subscribe(MainFormTogglesEventArgs::EventId,
              EventHandler::Bind(this, &UIBattleUpgradeForm::OnMainFormToggleValueChanged));
    Subscribe(UIFormOpenedEventArgs::EventId, EventHandler::Bind(this, &UIBattleUpgradeForm::OnUIFormOpened));
    Subscribe(RefreshUpgradeFormEventArgs::EventId, EventHandler::Bind(this, &UIBattleUpgradeForm::OnRefreshUI));
    ScreenUI::OnClick(timelineBtn, [this] { OnTimelineBtnClick(); });
    ScreenUI::OnValueChanged(upgradesToggle, [this](bool v) { OnUpgradesToggle(v); });
    ScreenUI::OnValueChanged(evolutionToggle, [this](bool v) { OnEvolutionToggle(v); });
    if (!dataPlayer || !dataLevel || !dataUnit) {
        Engine::Debug::LogError("UIBattleUpgradeForm: the profile or the tables are missing");
        return;
    }
    const UserData& user = dataPlayer->userData;

    const bool evolutionFirst = StartsOnEvolution(user);
    // Exactly one tab is on. The panels and select images are also set directly below, so the
    // picture does not depend on the toggles reporting a change of value.
    ScreenUI::SetIsOn(upgradesToggle, !evolutionFirst);
    ScreenUI::SetIsOn(evolutionToggle, evolutionFirst);
    ScreenUI::Show(upgrades, !evolutionFirst);
    ScreenUI::Show(upgradesSelectImg, !evolutionFirst);
    ScreenUI::Show(evolution, evolutionFirst);
    ScreenUI::Show(evolutionSelectImg, evolutionFirst);
    // A red point is shown just on the tab that is not in front; the one in front counts as seen.
    if (evolutionFirst) {
        ScreenUI::Show(upgradesRedPoint, dataPlayer->CheckRedPoint(RedPointTypeEnum::UpgradeFormUpgrade));
        ScreenUI::Show(evolutionRedPoint, false);
    } else {
        ScreenUI::Show(upgradesRedPoint, false);
        ScreenUI::Show(evolutionRedPoint, dataPlayer->CheckRedPoint(RedPointTypeEnum::UpgradeFormEvolve));
    }
    ClearRedDotsIfBothOff();

    currentLevel = dataLevel->GetLevelData(user.CurrentTimeline, user.CurrentAge);
    // Cleared first, since the form can be reopened at another age: a slot the new level does not
    // fill must be null and not point at a unit of the old age.
    currentLevelUnits = {};
    if (currentLevel)
        for (int i = 0; i < 3 && i < static_cast<int>(currentLevel->Units().size()); ++i)
            currentLevelUnits[i] = dataUnit->GetUnitData(currentLevel->Units()[i]);
    SetAge(currentAgeImg, currentAgeText, currentLevel);
    // At the last age there is no next level to look up, so the next-age picture and name are left
    // alone; the evolve panel that holds them is hidden below.
    if (user.CurrentAge <= 5)
        SetAge(nextAgeImg, nextAgeText, dataLevel->GetLevelData(user.CurrentTimeline, user.CurrentAge + 1));

    // The travel text names the destination: on timeline 2 it is formatted with 3.
    ScreenUI::SetText(travelText, GameFramework::Text::Format(ScreenUI::Word("UIBattleUpgradeForm_travel_travel_text"),
                                                              user.CurrentTimeline + 1));
    // Up to the last age the two conditions are opposites, so one panel shows. Age 3 without
    // CanTravel gives evolve; age 3 with CanTravel, or age 6, gives travel.
    ScreenUI::Show(evolve, user.CurrentAge < kMaxAge && !user.CanTravel);
    ScreenUI::Show(travel, user.CurrentAge == kMaxAge || user.CanTravel);
    ScreenUI::SetText(
        timelineTitle,
        GameFramework::Text::Format(ScreenUI::Word("UIBattleUpgradeForm_evolve_timeline_title"), user.CurrentTimeline));
    ScreenUI::SetText(timelineDifficulty,
                      GameFramework::Text::Format(ScreenUI::Word("UIBattleUpgradeForm_evolve_tl_difficulty"),
                                                  IntStringUtility::BIorFToString3(
                                                      NumericalValueUtility::EnemyDifficulty(user.CurrentTimeline))));

    RefreshUI();

    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the loop variable is gone by the time the button
        // is pressed.
        ScreenUI::OnClick(units[i].unitUnlockBtn, [this, i] { OnUnitUnlockBtnClick(i); });
        if (currentLevelUnits[i]) ScreenUI::SetSprite(units[i].unitImg, "UnitIcon", currentLevelUnits[i]->SpriteName());
    }
    ScreenUI::OnClick(foodUpgradeBtn, [this] { OnFoodUpgradeBtnClick(); });
    ScreenUI::OnClick(healthUpgradeBtn, [this] { OnHealthUpgradeBtnClick(); });
    // Holding runs the same handler as a click, so each repeat reads the level and price afresh
    // and pays the new price, not the one valid when the hold began.
    if (foodHold) foodHold->SetHoldBtn([this] { OnFoodUpgradeBtnClick(); }, 0.1f);
    if (healthHold) healthHold->SetHoldBtn([this] { OnHealthUpgradeBtnClick(); }, 0.1f);

    const bool skills = dataPlayer->CheckFunctionUnlocked(EnumFunction::Skill_Unlock);
    ScreenUI::Show(evolveReward, skills);
    ScreenUI::SetText(rewardNum, "9");  // the blue bottles of an evolution
    ScreenUI::Show(travelReward, skills);
    if (travelReward) {
        Engine::Transform* t = travelReward->transform();
        // The shown number falls by 9 with each age: at age 2 it is 63 - 18 = 45, at age 6 it is
        // 63 - 54 = 9.
        if (auto* n = t->Find("rewards_info/blue_bottle_reward/reward_num"))
            ScreenUI::SetText(n->gameObject()->GetComponent<Engine::Text>(), std::to_string(63 - 9 * user.CurrentAge));
        if (auto* red = t->Find("rewards_info/red_bottle_reward")) {
            red->gameObject()->SetActive(dataPlayer->CheckFunctionUnlocked(EnumFunction::Runes_Unlock));
            if (auto* n = red->Find("red_num")) ScreenUI::SetText(n->gameObject()->GetComponent<Engine::Text>(), "1");
        }
    }
    ScreenUI::OnClick(evolveBtn, [this] { OnEvolveBtnClick(); });
    ScreenUI::OnClick(travelBtn, [this] { OnTravelBtnClick(); });

    // Sends the target object and its world position to whoever draws the guide finger; a missing
    // button sends nothing.
    auto finger = [this](Engine::Component* target) {
        if (!target) return;
        Engine::Vector3 w = target->transform()->position();
        GameEntry::Event()->Fire(this, ShowGuidePrintFingerEventArgs::Create(target->gameObject(), w.x, w.y));
    };
    if (dataPlayer->CheckGuideShouldBeShow(GuideStep::UpgradeFoodSpeed)) finger(foodUpgradeBtn);
    // The unlock is tested as well as the guide step, since RefreshUI makes the toggle unpressable
    // while evolution is locked and the finger would point at a dead control.
    if (dataPlayer->CheckFunctionUnlocked(EnumFunction::Evolution_Unlock) &&
        dataPlayer->CheckGuideShouldBeShow(GuideStep::Evolution))
        finger(evolutionToggle);

    FireTitle(UpgradesTitle);
    GameEntry::Event()->Fire(this, UIFormOpenedEventArgs::Create(EnumUIForm::UIBattleUpgradeForm));
    openedEventCanClose = false;
    logicCanClose = false;
}

// With no level row the picture and name keep their previous content.
void UIBattleUpgradeForm::SetAge(Engine::Image* img, Engine::Text* text, const LevelData* level) {
    if (!level) return;
    ScreenUI::SetSprite(img, "AgeIcon", level->AgeIcon());
    ScreenUI::SetText(text, level->Name());
}

void UIBattleUpgradeForm::FireTitle(const char* title) {
    GameEntry::Event()->Fire(this, MainFormTitleChangeEventArgs::Create(MainFormToggleType::Upgrade, title, "", ""));
}

// Tells the main screen to drop its upgrade mark once neither tab has a visible red point. A
// missing red point object counts as off. With one of the two still lit nothing is sent, so the
// outer mark remains.
void UIBattleUpgradeForm::ClearRedDotsIfBothOff() {
    bool up = upgradesRedPoint && upgradesRedPoint->activeSelf();
    bool ev = evolutionRedPoint && evolutionRedPoint->activeSelf();
    if (!up && !ev)
        GameEntry::Event()->Fire(this, RefreshMainFormRedPointEventArgs::Create(RedPointTypeEnum::MainFormUpgrade,
                                                                                RefreshRedPointRule::Close));
}

// Writes a price on a button and colours it by whether the coins reach it. The comparison is done
// in BigInteger, so prices beyond 64 bits are still judged correctly. Equality is affordable, as
// in the click handlers: 50 coins against a price of 50 shows black, 49 shows red.
void UIBattleUpgradeForm::SetCost(Engine::Button* button, const char* labelPath, const BigInteger& cost,
                                  const char* layoutPath) {
    if (!button || !dataPlayer) return;
    auto* label = ChildOf<Engine::Text>(button, labelPath);
    ScreenUI::SetText(label, IntStringUtility::BigIntegerToString3(cost));
    SetColor(label, BigInteger(dataPlayer->userData.coin) < cost ? kRed : Engine::Color::black());
    // The new text may be wider or narrower than the old, so the row with coin and number is laid
    // out again; RefreshLayout does it at the end of the frame.
    if (auto* rect = ChildOf<Engine::RectTransform>(button, layoutPath)) StartCoroutine(RefreshLayout(rect));
}

// Redraws everything that depends on coins, levels and unlocks. It runs at opening, after a
// purchase and on the refresh event, and reads the profile anew each time, so it may be called as
// often as needed. Code that changes the profile must do so before the call.
void UIBattleUpgradeForm::RefreshUI() {
    if (!dataPlayer) return;
    const UserData& user = dataPlayer->userData;
    ScreenUI::Show(travelCondition, !user.CanTravel);
    const bool evolutionUnlocked = dataPlayer->CheckFunctionUnlocked(EnumFunction::Evolution_Unlock);
    ScreenUI::SetInteractable(evolutionToggle, evolutionUnlocked);
    ScreenUI::Show(evolutionUnlockMask, !evolutionUnlocked);
    for (int i = 0; i < 3; ++i) {
        const UnitData* unit = currentLevelUnits[i];
        // A slot without a unit is skipped and keeps its present look.
        if (!unit) continue;
        BigInteger cost(NumericalValueUtility::UnitUnlockCost(unit->Type(), user.CurrentAge, user.CurrentTimeline));
        ScreenUI::SetText(units[i].unitText, unit->NameKey());
        SetCost(units[i].unitUnlockBtn, "coin/coin_num", cost, "coin");
        // A locked unit shows its background, mask and price button; an unlocked one shows its
        // name in their place.
        const bool locked = !user.CurrentUnitsUnlock[i];
        ScreenUI::Show(units[i].unitBg, locked);
        ScreenUI::Show(units[i].unitMaskImg, locked);
        ScreenUI::Show(units[i].unitUnlockBtn, locked);
        ScreenUI::Show(units[i].unitText, !locked);
    }
    ScreenUI::SetText(foodSpeed, Platform::NumberFormat::Custom(
                                     NumericalValueUtility::FoodProductionSpeed(user.AgeFoodSpeedLevel), "0.00") +
                                     "/s");
    // The level already reached sets the price of the next step, so after an upgrade the same call
    // gives the new price.
    SetCost(foodUpgradeBtn, "coin/coin_num", NumericalValueUtility::FoodSpeedUpgradeCost(user.AgeFoodSpeedLevel),
            "coin");
    ScreenUI::SetText(healthNum, IntStringUtility::BigIntegerToString3(NumericalValueUtility::OurBaseBaseHealth(
                                     user.CurrentAge, user.AgeBaseHealthLevel)));
    SetCost(healthUpgradeBtn, "coin/coin_num",
            NumericalValueUtility::BaseHealthUpgradeCost(user.CurrentAge, user.AgeBaseHealthLevel), "coin");
    SetCost(evolveBtn, "go_in_btn/coin_num",
            BigInteger(NumericalValueUtility::AgeUpgradeCost(user.CurrentAge + 1, user.CurrentTimeline)), "go_in_btn");
    // CanTravel drives three things together: a white label and a pressable button when true, a
    // red label, a dead button and the visible condition text when false.
    SetColor(travelBtnText, user.CanTravel ? Engine::Color::white() : kRed);
    ScreenUI::SetInteractable(travelBtn, user.CanTravel);
    SetLanguage();
}

// Fills the fixed words from the language table. RefreshUI ends with it, so a refresh also picks
// up a changed language. The normal and the selected label of a tab share one key and always read
// the same.
void UIBattleUpgradeForm::SetLanguage() {
    using ScreenUI::SetText;
    using ScreenUI::Word;
    SetText(foodText, Word("UIBattleUpgradeForm_food_product_speed_food_text"));
    SetText(healthText, Word("UIBattleUpgradeForm_base_health_health_text"));
    SetText(rewardText, Word("UIBattleUpgradeForm_evolve_reward_reward"));
    SetText(travelBtnText, Word("UIBattleUpgradeForm_travel_btn_travel_btn_text"));
    SetText(travelConditionText, Word("UIBattleUpgradeForm_travel_travel_cond"));
    SetText(evolveBtnText, Word("UIBattleUpgradeForm_go_in_btn_evolve_text"));
    SetText(evolveDescText, Word("UIBattleUpgradeForm_evolve_evolve_desc"));
    SetText(upgradeBgText, Word("UIBattleUpgradeForm_Background_upgrades_bg_text"));
    SetText(upgradeSelectText, Word("UIBattleUpgradeForm_Background_upgrades_bg_text"));
    SetText(evolutionBgText, Word("UIBattleUpgradeForm_Background_evolution_bg_text"));
    SetText(evolutionSelectText, Word("UIBattleUpgradeForm_Background_evolution_bg_text"));
}

Engine::Routine UIBattleUpgradeForm::RefreshLayout(Engine::RectTransform* rect) {
    // Waiting for the end of the frame lets the other text and visibility changes of this refresh
    // finish, so the row is measured in its final state.
    co_await Engine::WaitForEndOfFrame{};
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Offers the coin popup and returns true when it was opened; a locked shop or a form that did not
// open gives false. Food and health pass true with their upgrade type, while units and evolution
// pass false with None. It reads dataPlayer unchecked, so callers must have tested it.
bool UIBattleUpgradeForm::ShortOfCoins(bool isUpgradePopup, UpgradeType type, int64_t cost) {
    if (!dataPlayer->CheckFunctionUnlocked(EnumFunction::Shop_Unlock)) return false;
    return ScreenUI::OpenForm(EnumUIForm::UIBuyCoinPopupForm, UIBuyCoinParam::Create(isUpgradePopup, type, cost))
        .has_value();
}

void UIBattleUpgradeForm::StopHold(UIBtnHold* hold) {
    // A held button asks for the popup once; the next press starts a new hold.
    if (hold) hold->isHolding = false;
}

// Buys one of the three units. The sound plays before the checks, so a refused press is heard too.
// Once paid, the unlock flag is set and RefreshUI swaps the price button for the name; if the
// coins do not reach, the popup is offered and the profile stays as it was.
void UIBattleUpgradeForm::OnUnitUnlockBtnClick(int index) {
    Play(EnumSound::lvup);
    if (!dataPlayer || index < 0 || index > 2 || !currentLevelUnits[index]) return;
    UserData& user = dataPlayer->userData;
    if (user.CurrentUnitsUnlock[index]) return;  // a second press of one open
    int32_t cost =
        NumericalValueUtility::UnitUnlockCost(currentLevelUnits[index]->Type(), user.CurrentAge, user.CurrentTimeline);
    if (user.coin >= cost) {
        dataPlayer->AddCoin(-cost, "", true, false);
        user.CurrentUnitsUnlock[index] = true;
        RefreshUI();
    } else {
        ShortOfCoins(false, UpgradeType::None, cost);
    }
}

void UIBattleUpgradeForm::OnFoodUpgradeBtnClick() {
    Play(EnumSound::lvup);
    if (!dataPlayer) return;
    // The guide step ends with the first press, whether or not the coins suffice, and the finger
    // is hidden with it.
    if (dataPlayer->CheckGuideShouldBeShow(GuideStep::UpgradeFoodSpeed)) {
        dataPlayer->FinishGuideStep(GuideStep::UpgradeFoodSpeed);
        GameEntry::Event()->Fire(this, HideGuidePrintFingerEventArgs::Create());
    }
    UserData& user = dataPlayer->userData;
    BigInteger cost = NumericalValueUtility::FoodSpeedUpgradeCost(user.AgeFoodSpeedLevel);
    // Compared in full and not clamped, so a price above the int64 range cannot look affordable to
    // a balance at the limit. The clamped value is for the spending call and the popup.
    if (BigInteger(user.coin) >= cost) {
        // The price was taken at the old level, so the player pays what the button showed; the
        // level rises afterwards and RefreshUI shows the next price.
        dataPlayer->AddCoin2(-CostToInt64(cost), true);
        user.AgeFoodSpeedLevel += 1;
        RefreshUI();
    } else {
        StopHold(foodHold);
        ShortOfCoins(true, UpgradeType::FoodSpeed, CostToInt64(cost));
    }
}

// Works like the food upgrade, but the price depends on the age as well as on the level, and no
// guide step is tied to it.
void UIBattleUpgradeForm::OnHealthUpgradeBtnClick() {
    Play(EnumSound::lvup);
    if (!dataPlayer) return;
    UserData& user = dataPlayer->userData;
    BigInteger cost = NumericalValueUtility::BaseHealthUpgradeCost(user.CurrentAge, user.AgeBaseHealthLevel);
    if (BigInteger(user.coin) >= cost) {
        // The 64-bit adder: a cost above the 32-bit range must not wrap into a gain.
        dataPlayer->AddCoin2(-CostToInt64(cost), true);
        user.AgeBaseHealthLevel += 1;
        RefreshUI();
    } else {
        StopHold(healthHold);
        ShortOfCoins(true, UpgradeType::BaseHealth, CostToInt64(cost));
    }
}

// Pays for the next age, applies it, saves, and opens the timeline form. The price is read for
// CurrentAge + 1 before UpgradeAge runs, so it matches the button. After a success the page waits
// for the form's opened event before it closes.
void UIBattleUpgradeForm::OnEvolveBtnClick() {
    Play(EnumSound::evolution);
    // The button stays pressable until the page closes. This flag, reset in OnOpen, keeps a second
    // press from paying for another age.
    if (!dataPlayer || progressed) return;
    UserData& user = dataPlayer->userData;
    int32_t cost = NumericalValueUtility::AgeUpgradeCost(user.CurrentAge + 1, user.CurrentTimeline);
    if (user.coin >= cost && user.CurrentAge < kMaxAge && !user.CanTravel) {
        progressed = true;
        dataPlayer->AddCoin(-cost, "", true, false);
        // Called while the profile still holds the old age; moving it below UpgradeAge would hand
        // it a changed profile.
        FlyEvolveReward();
        dataPlayer->UpgradeAge();
        dataPlayer->SaveData();
        // May be true from an earlier look at the timeline, which raises the same event. It is
        // cleared before opening, not after, so that an event sent during the open call is kept.
        openedEventCanClose = false;
        UIExtension::OpenUIForm(GameEntry::UI(), EnumUIForm::UITimelineForm, UITimelineForm::Param(true));
        GameEntry::Event()->Fire(this, ResetMainFormEventArgs::Create());
        logicCanClose = true;
    } else if (user.CurrentAge < kMaxAge) {
        ShortOfCoins(false, UpgradeType::None, cost);
    }
}

// Moves to the next timeline. No coins are taken; CanTravel alone decides. The steps follow the
// evolve handler: reward first, then the profile change and save, then the form, with the page
// closing once that form has opened.
void UIBattleUpgradeForm::OnTravelBtnClick() {
    if (!dataPlayer || progressed || !dataPlayer->userData.CanTravel) return;
    progressed = true;
    FlyTravelReward();
    dataPlayer->ToNextTimeline();
    dataPlayer->SaveData();
    GameEntry::Event()->Fire(this, RefreshMainFormEventArgs::Create());
    // Cleared ahead of the open call for the same reason as in OnEvolveBtnClick: a stale event
    // must not close the page early.
    openedEventCanClose = false;
    UIExtension::OpenUIForm(GameEntry::UI(), EnumUIForm::UITimelineTravelForm, nullptr);
    GameEntry::Event()->Fire(this, ChangeLevelEventArgs::Create());
    GameEntry::Event()->Fire(
        this, MainFormTitleChangeEventArgs::Create(MainFormToggleType::Battle, "UIMainForm_BattleTitle", "", ""));
    Play(EnumSound::evolution);
    logicCanClose = true;
}

void UIBattleUpgradeForm::FlyEvolveReward() {
    // The namespace is needed: inside the class the bare name finds this member, which takes no
    // argument, and hides the free function. Both callers have already checked dataPlayer.
    Quillo::FlyEvolveReward(*dataPlayer);
}

void UIBattleUpgradeForm::FlyTravelReward() {
    Quillo::FlyTravelReward(*dataPlayer);
}

// Opens the timeline just to look at it. Its opened event sets openedEventCanClose, but
// logicCanClose stays false, so this page remains.
void UIBattleUpgradeForm::OnTimelineBtnClick() {
    Play(EnumSound::Tap);
    UIExtension::OpenUIForm(GameEntry::UI(), EnumUIForm::UITimelineForm, UITimelineForm::Param(false));
}

void UIBattleUpgradeForm::OnUpgradesToggle(bool isOn) {
    ScreenUI::Show(upgrades, isOn);
    ScreenUI::Show(upgradesSelectImg, isOn);
    // The listener also runs for the tab being switched off; that call hides the panel and must
    // not play the sound or change the title.
    if (!isOn) return;
    Play(EnumSound::Tap);
    FireTitle(UpgradesTitle);
    ScreenUI::Show(upgradesRedPoint, false);
    if (!(evolutionRedPoint && evolutionRedPoint->activeSelf())) ClearRedDotsIfBothOff();
}

void UIBattleUpgradeForm::OnEvolutionToggle(bool isOn) {
    ScreenUI::Show(evolution, isOn);
    ScreenUI::Show(evolutionSelectImg, isOn);
    if (!isOn) return;
    Play(EnumSound::Tap);
    // Reaching the evolution tab completes its guide step and removes the finger that OnOpen may
    // have put on the toggle.
    if (dataPlayer && dataPlayer->CheckGuideShouldBeShow(GuideStep::Evolution)) {
        dataPlayer->FinishGuideStep(GuideStep::Evolution);
        GameEntry::Event()->Fire(this, HideGuidePrintFingerEventArgs::Create());
    }
    FireTitle(EvolutionTitle);
    ScreenUI::Show(evolutionRedPoint, false);
    if (!(upgradesRedPoint && upgradesRedPoint->activeSelf())) ClearRedDotsIfBothOff();
}

void UIBattleUpgradeForm::OnMainFormToggleValueChanged(void*, MainFormTogglesEventArgs& e) {
    if (e.ToggleType() != MainFormToggleType::Upgrade) Close();
}

// Records the event and leaves closing to OnUpdate, so the form is not closed from inside the
// event call.
void UIBattleUpgradeForm::OnUIFormOpened(void*, UIFormOpenedEventArgs& e) {
    if (e.OpenedUIForm() == EnumUIForm::UITimelineForm || e.OpenedUIForm() == EnumUIForm::UITimelineTravelForm)
        openedEventCanClose = true;
}

void UIBattleUpgradeForm::OnRefreshUI(void*, RefreshUpgradeFormEventArgs&) {
    RefreshUI();
}

void UIBattleUpgradeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
    // Both halves are needed, in either order. After an evolve press logicCanClose is true; when
    // UITimelineForm reports in, openedEventCanClose follows, and the next update closes the page.
    // Until then it covers the gap before the new form appears.
    if (openedEventCanClose && logicCanClose) {
        // Cleared before Close so that a further update before the form is gone does not close it
        // again.
        logicCanClose = false;
        Close();
    }
}

// Undoes what OnOpen bound. OnOpen binds again at the next opening, and listeners left behind
// could make one press act twice.
void UIBattleUpgradeForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    ScreenUI::ClearClicks(timelineBtn);
    for (auto& u : units) ScreenUI::ClearClicks(u.unitUnlockBtn);
    ScreenUI::ClearClicks(foodUpgradeBtn);
    ScreenUI::ClearClicks(healthUpgradeBtn);
    ScreenUI::ClearClicks(evolveBtn);
    ScreenUI::ClearClicks(travelBtn);
    if (upgradesToggle) upgradesToggle->onValueChanged.RemoveAllListeners();
    if (evolutionToggle) evolutionToggle->onValueChanged.RemoveAllListeners();
    // A button still held when the page closes must not go on buying; the hold is ended first,
    // then its action, which captures this form, is dropped.
    StopHold(foodHold);
    StopHold(healthHold);
    if (foodHold) foodHold->holdAction = nullptr;
    if (healthHold) healthHold->holdAction = nullptr;
}

}  // namespace Quillo
