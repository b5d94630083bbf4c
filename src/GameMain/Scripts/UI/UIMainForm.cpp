/*
 * Runs the main screen: the five bottom tabs, the currency counters, the titles, the red points
 * and the speed-up button. OnInit finds the widgets, OnOpen subscribes to events and selects the
 * battle tab, and later changes come in through tab callbacks, events and the per-frame countdown.
 * A selected tab opens its page form, and when that form reports itself open the matching toggle
 * event is fired. RefreshUI redraws currencies, locks and the speed-up state from the player data,
 * so handlers mostly change data and then call it. A valid open parameter is required, and it also
 * serves as the sign that the form is still open.
 */
#include "GameMain/Scripts/UI/UIMainForm.h"

#include <cmath>

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/Task/DailyTask.h"
#include "GameMain/Scripts/Data/Task/TaskManager.h"
#include "GameMain/Scripts/Definition/BattleState.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/UIGuideBase.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"

namespace Quillo {

namespace {
// The order matters: OnOpen gives entry i the toggle type i + 1, so index 2, the battle tab, is
// bound as type 3. This list, the tab words below and the enum must be reordered together.
constexpr const char* kToggleNames[] = {"dungeon_toggle", "upgrade_toggle", "battle_toggle", "improve_toggle",
                                        "shop_toggle"};
constexpr const char* kTabWords[] = {"UIMainForm_Tab_Dungeons", "UIMainForm_Tab_Upgrade", "UIMainForm_Tab_Battle",
                                     "UIMainForm_Tab_Improve", "UIMainForm_Tab_Shop"};

// Does nothing when no analytics manager exists, so tab handlers can log without a check.
void LogBtn(const std::string& name) {
    if (auto* a = ::GameAnalyticsManager::Instance) a->LogBtnDesign(name);
}
}  // namespace

void UIMainForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        bottomToggles = uiBehavior->FindGameObject("bottom_toggles");
        for (int i = 0; i < kPages; ++i) {
            Page& p = pages[i];
            p.toggle = uiBehavior->FindToggle(kToggleNames[i]);
            // A layout without this toggle leaves the whole page entry null, because the other
            // parts are looked up below the toggle's own transform.
            if (!p.toggle) continue;
            Engine::Transform* t = p.toggle->transform();
            if (auto* x = t->Find("select_img")) p.selectImg = x->gameObject();
            p.icon = t->Find("icon");
            if (auto* x = t->Find("unlock_mask")) p.unlockMask = x->gameObject();
            if (auto* x = t->Find("Background/red_point")) p.redPoint = x->gameObject();
            if (auto* x = t->Find("label")) p.label = x->gameObject()->GetComponent<Engine::Text>();
        }
        coinNum = uiBehavior->FindTextMeshProUGUI("coin_num");
        gemNum = uiBehavior->FindTextMeshProUGUI("gem_num");
        singleTitle = uiBehavior->FindTextMeshProUGUI("single_title");
        singleTitleShop = uiBehavior->FindTextMeshProUGUI("single_title_shop");
        doubleTitleObj = uiBehavior->FindGameObject("double_title");
        doubleTitleMain = uiBehavior->FindTextMeshProUGUI("main_title");
        doubleTitleSub = uiBehavior->FindTextMeshProUGUI("sub_title");
        collected_coin_desc = uiBehavior->FindTextMeshProUGUI("collected_coin_desc");
        ad_not_ready_text = uiBehavior->FindTextMeshProUGUI("ad_not_ready_text");
        adNotReadyInfo = uiBehavior->FindGameObject("ad_not_ready_info");
        collectedCoin = uiBehavior->FindGameObject("collected_coin");
        collectedCoinNumText = uiBehavior->FindTextMeshProUGUI("collected_coin_num");
        speedUpArea = uiBehavior->FindGameObject("single_icons");
        speedUpBtn = uiBehavior->FindButton("speed_up_btn");
        if (speedUpBtn) {
            // The button has two faces, an idle one and a running one. RefreshUI shows exactly one
            // of them, depending on the time left.
            if (auto* x = speedUpBtn->transform()->Find("go_in_btn")) speedUpIdle = x->gameObject();
            if (auto* x = speedUpBtn->transform()->Find("go_in_speed_up")) speedUpRunning = x->gameObject();
        }
        lastSpeedUpTimeText = uiBehavior->FindTextMeshProUGUI("last_speed_up_time");
        coinInfoObj = uiBehavior->FindGameObject("coin_info");
        coinInfoAnimObj = uiBehavior->FindGameObject("coin_info_anim");
        coinAnimNum = uiBehavior->FindTextMeshProUGUI("coin_num_anim");
        gemInfoObj = uiBehavior->FindGameObject("gem_info");
        gemInfoAnimObj = uiBehavior->FindGameObject("gem_info_anim");
        gemAnimNum = uiBehavior->FindTextMeshProUGUI("gem_num_anim");
        ticketSkipInfo = uiBehavior->FindGameObject("skipAdTicket");
        ticketSkipAdCount = uiBehavior->FindTextMeshProUGUI("ticketCount");
        adIcon = uiBehavior->FindGameObject("ad_icon");
        ticketSkipAdIcon = uiBehavior->FindGameObject("adTicket_icon");
    }
    // The data component has to exist before this form is initialised, since it is used here
    // without a check. The three data pointers are then kept across opens.
    auto* data = GameEntry::Data();
    dataPlayer = data->GetData<DataPlayer>();
    dataLevel = data->GetData<DataLevel>();
    dataShop = data->GetData<DataShop>();
    // The banner is bound once to its widget, and OnOpen resets it for each showing.
    banner.Bind(adNotReadyInfo, gameObject());
}

Engine::Toggle* UIMainForm::PageToggle(MainFormToggleType type) const {
    return PageOf(type).toggle;
}
Engine::GameObject* UIMainForm::RedPoint(MainFormToggleType type) const {
    return PageOf(type).redPoint;
}

// A missing toggle counts as off, so whatever depends on the battle tab stays hidden.
bool UIMainForm::BattleToggleOn() const {
    const Page& p = PageOf(MainFormToggleType::Battle);
    return p.toggle && ScreenUI::IsOn(p.toggle);
}

// The order is subscriptions, cleared counters, tab listeners, the battle tab's look, red points,
// pages, refresh and guide. The success event comes last, so its listeners meet a form that is
// already set up.
void UIMainForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    uiMainParam = dynamic_cast<UIMainParam*>(userData);
    // On this path nothing is subscribed and no page is opened. With the parameter null, RefreshUI
    // also returns at once, so the form stays inert.
    if (!uiMainParam || !dataPlayer) {
        uiMainParam = nullptr;
        levelControl = nullptr;
        Engine::Debug::LogError("uiMainParam is nil");
        return;
    }
    levelControl = uiMainParam->LevelControl;
    guide = gameObject()->GetComponent<UIGuideMainForm>();

    using GameFramework::EventHandler;
    // Coins and diamonds share one handler that ignores the event's contents. It takes the base
    // event type, so these two use Make with a lambda and a number of their own, where the others
    // use Bind.
    Subscribe(PlayerCoinChangeEventArgs::EventId,
              EventHandler::Make(this, 1,
                                 [this](void* s, GameFramework::GameEventArgs& e) { OnPlayerCurrencyChange(s, e); }));
    Subscribe(PlayerDiamondChangeEventArgs::EventId,
              EventHandler::Make(this, 2,
                                 [this](void* s, GameFramework::GameEventArgs& e) { OnPlayerCurrencyChange(s, e); }));
    Subscribe(BattleStateChangedEventArgs::EventId, EventHandler::Bind(this, &UIMainForm::OnBattleStateChanged));
    Subscribe(ResetMainFormEventArgs::EventId, EventHandler::Bind(this, &UIMainForm::OnResetMainForm));
    Subscribe(MainFormTitleChangeEventArgs::EventId, EventHandler::Bind(this, &UIMainForm::OnFormTitleChange));
    Subscribe(RefreshMainFormEventArgs::EventId, EventHandler::Bind(this, &UIMainForm::OnRefreshMainForm));
    Subscribe(RefreshMainFormRedPointEventArgs::EventId,
              EventHandler::Bind(this, &UIMainForm::OnRefreshMainFormRedPoint));
    Subscribe(CoinUIChangeEventArgs::EventId, EventHandler::Bind(this, &UIMainForm::OnCoinUIChange));
    Subscribe(GemUIChangeEventArgs::EventId, EventHandler::Bind(this, &UIMainForm::OnGemUIChange));
    Subscribe(PlayerTicketSkipAdChangeEventArgs::EventId,
              EventHandler::Bind(this, &UIMainForm::OnPlayerTicketSkipAdChange));
    Subscribe(CoinDropEventArgs::EventId, EventHandler::Bind(this, &UIMainForm::OnCoinDrop));
    Subscribe(UIFormOpenedEventArgs::EventId, EventHandler::Bind(this, &UIMainForm::OnUIFormOpened));

    collectedCoinNum = 0;
    ScreenUI::Show(collectedCoin, false);
    ScreenUI::SetText(collectedCoinNumText, "0");
    ScreenUI::Show(coinInfoObj, true);
    ScreenUI::Show(coinInfoAnimObj, false);
    ScreenUI::Show(gemInfoObj, true);
    ScreenUI::Show(gemInfoAnimObj, false);
    banner.Reset();
    ScreenUI::Show(adNotReadyInfo, false);
    ScreenUI::SetText(collected_coin_desc, ScreenUI::Word("UIMainForm_collected_coin_collected_coin_desc"));
    ScreenUI::SetText(ad_not_ready_text, ScreenUI::Word("UIShopForm_ad_not_ready_info_ad_not_ready_text"));
    SetTabCaptions();

    // The form is opened once per game procedure; a reopened one must not bind twice.
    if (!bound) {
        bound = true;
        for (int i = 0; i < kPages; ++i) {
            // The type is captured by value, so each listener keeps its own tab after the loop
            // variable has moved on.
            auto type = static_cast<MainFormToggleType>(i + 1);
            ScreenUI::OnValueChanged(pages[i].toggle, [this, type](bool on) { OnToggle(type, on); });
        }
        ScreenUI::OnClick(speedUpBtn, [this] { OnSpeedUpBtnClick(); });
    }
    Page& battle = PageOf(MainFormToggleType::Battle);
    // The image and icon offset are set directly as well, so the battle tab looks selected even if
    // its toggle was already on and reports no change.
    ScreenUI::SetIsOn(battle.toggle, true);
    ScreenUI::Show(battle.selectImg, true);
    ScreenUI::SetLocalPosition(battle.icon, {0, 14.5f});

    // These must come before RefreshUI. A rule may light the point of a page that is still locked,
    // and ApplyGate then hides it; in the reverse order the point would stay visible on a locked
    // tab.
    SetRedPointByRule(MainFormToggleType::Dungeon, RedPointTypeEnum::MainFormDungeon);
    SetRedPointByRule(MainFormToggleType::Upgrade, RedPointTypeEnum::MainFormUpgrade);
    SetRedPointByRule(MainFormToggleType::Improve, RedPointTypeEnum::MainFormImprove);
    SetRedPointByRule(MainFormToggleType::Shop, RedPointTypeEnum::MainFormShop);

    // The page is opened here rather than left to the toggle callback, and the daily tasks are
    // asked for after it.
    OpenPage(EnumUIForm::UIBattlePrepareForm);
    TryOpenUIDailyTaskForm();
    RefreshUI();
    // The guide component is optional. Its data is set up before the check for a guide group.
    if (guide) {
        guide->InitData();
        guide->CheckGuideGroup();
    }
    GameEntry::Event()->Fire(this, OpenMainFormSuccessEventArgs::Create());
}

void UIMainForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // Clearing the parameter marks the form as closed: a delayed refresh or a video reward that
    // arrives later tests it and does nothing.
    uiMainParam = nullptr;
    levelControl = nullptr;
}

void UIMainForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (dataPlayer) SetSpeedUpCountdown();
}

// Negative time shows as zero and fractions are cut off, so 12.9 is shown as 12. The label's
// present text is compared as well as the second, so a label changed elsewhere is written again
// even within the same second.
void UIMainForm::SetSpeedUpCountdown() {
    auto seconds = std::max<int64_t>(0, static_cast<int64_t>(dataPlayer->userData.lastSpeedUpTime));
    // Runs every frame: the text is formatted again only when the shown second changes.
    if (lastSpeedUpTimeText && seconds == shownSpeedUpSeconds_ && lastSpeedUpTimeText->text() == shownSpeedUpText_)
        return;
    shownSpeedUpSeconds_ = seconds;
    shownSpeedUpText_ = TimeUtility::FormatDownTime2(static_cast<double>(seconds));
    ScreenUI::SetText(lastSpeedUpTimeText, shownSpeedUpText_);
}

// Sets the lock state of one tab from its function gate. A locked tab loses its red point too, but
// unlocking does not light one, because that is left to the red point rules. Needs dataPlayer.
void UIMainForm::ApplyGate(MainFormToggleType type, EnumFunction gate) {
    Page& p = PageOf(type);
    bool unlocked = dataPlayer->CheckFunctionUnlocked(gate);
    ScreenUI::SetInteractable(p.toggle, unlocked);
    ScreenUI::Show(p.unlockMask, !unlocked);
    if (!unlocked) ScreenUI::Show(p.redPoint, false);
}

// Can be called at any time, as it returns when the form is closed or has no player data. Repeated
// calls give the same picture, and the gem gift inside is guarded by its own flag.
void UIMainForm::RefreshUI() {
    if (!dataPlayer || !uiMainParam) return;
    const UserData& user = dataPlayer->userData;
    ScreenUI::SetText(coinNum, IntStringUtility::BigIntegerToString3(BigInteger(user.coin)));
    ScreenUI::SetText(gemNum, IntStringUtility::IntToString(user.gem));
    ScreenUI::SetText(collected_coin_desc, ScreenUI::Word("UIMainForm_collected_coin_collected_coin_desc"));
    ApplyGate(MainFormToggleType::Upgrade, EnumFunction::Upgrade_Unlock);
    ApplyGate(MainFormToggleType::Improve, EnumFunction::Gacha_Unlock);
    if (dataPlayer->CheckFunctionUnlocked(EnumFunction::Gacha_Unlock)) {
        // The gift comes before the finger that points to the improve tab, so the gems are already
        // there when the player is led to the first draw.
        TryGiftGem();
        if (dataPlayer->CheckGuideShouldBeShow(GuideStep::SummonCard)) ShowPageFinger(MainFormToggleType::Improve);
    }
    ApplyGate(MainFormToggleType::Shop, EnumFunction::Shop_Unlock);
    bool shop = dataPlayer->CheckFunctionUnlocked(EnumFunction::Shop_Unlock);
    // Needs both the unlocked shop and the selected battle tab, so a refresh on another page does
    // not bring the button back.
    ScreenUI::Show(speedUpBtn, shop && BattleToggleOn());
    // While time is left the button shows its running face and cannot be pressed, so a second
    // boost cannot be started from here until the time is used up.
    if (user.lastSpeedUpTime > 0) {
        ScreenUI::Show(speedUpIdle, false);
        ScreenUI::Show(speedUpRunning, true);
        ScreenUI::SetInteractable(speedUpBtn, false);
        SetSpeedUpCountdown();
    } else {
        ScreenUI::Show(speedUpIdle, true);
        ScreenUI::Show(speedUpRunning, false);
        ScreenUI::SetInteractable(speedUpBtn, true);
    }
    ApplyGate(MainFormToggleType::Dungeon, EnumFunction::Dungeon_Show);
    RefreshAdTicket();
}

// The two icons exclude each other: with 3 tickets the ticket icon shows, with 0 the video icon.
// The counter needs more, namely at least one ticket, the unlocked shop and the selected battle
// tab.
void UIMainForm::RefreshAdTicket() {
    if (!dataPlayer) return;
    int32_t n = dataPlayer->GetSkipAdTicketCount();
    bool shop = dataPlayer->CheckFunctionUnlocked(EnumFunction::Shop_Unlock);
    ScreenUI::Show(ticketSkipInfo, shop && n > 0 && BattleToggleOn());
    ScreenUI::SetText(ticketSkipAdCount, std::to_string(n));
    ScreenUI::Show(ticketSkipAdIcon, n > 0);
    ScreenUI::Show(adIcon, n <= 0);
}

// Opens the daily tasks only while some are unfinished. An exception while getting them is logged
// as a warning and otherwise treated as having no tasks, so it cannot break the opening of the
// main form.
void UIMainForm::TryOpenUIDailyTaskForm() {
    if (!dataPlayer || !dataPlayer->CheckFunctionUnlocked(EnumFunction::DailyTask_Unlock)) return;
    DailyTask* task = nullptr;
    try {
        task = TaskManager::Instance().GetDailyTask();
    } catch (const std::exception& e) {
        GameFramework::Log::Warning("UIMainForm: no daily tasks ({0}).", e.what());
        return;
    }
    if (task && !task->IsDailyTaskCompleted()) OpenPage(EnumUIForm::UIDailyTaskForm);
}

void UIMainForm::SetTabCaptions() {
    for (int i = 0; i < kPages; ++i) ScreenUI::SetText(pages[i].label, ScreenUI::Word(kTabWords[i]));
}

void UIMainForm::SetLanguage() {
    SetTabCaptions();
    ScreenUI::SetText(collected_coin_desc, ScreenUI::Word("UIMainForm_collected_coin_collected_coin_desc"));
    ScreenUI::SetText(ad_not_ready_text, ScreenUI::Word("UIShopForm_ad_not_ready_info_ad_not_ready_text"));
    if (dataPlayer)
        ScreenUI::SetText(singleTitle, GameFramework::Text::Format("{0} {1}", ScreenUI::Word("UIMainForm_BattleTitle"),
                                                                   dataPlayer->CurrentEnemyAge));
    ScreenUI::Show(singleTitle, true);
}

void UIMainForm::OpenPage(EnumUIForm form) {
    ScreenUI::OpenForm(form);
}

// Sends the target's world position along with the object itself. A null target is ignored, so
// callers can pass a toggle that the layout may lack.
void UIMainForm::ShowFinger(Engine::Component* target) {
    if (!target) return;
    Engine::Vector3 w = target->transform()->position();
    GameEntry::Event()->Fire(this, ShowGuidePrintFingerEventArgs::Create(target->gameObject(), w.x, w.y));
}

// The counterpart of the mapping in OnUIFormOpened; a new page needs an entry in both. Battle is
// the default.
EnumUIForm UIMainForm::PageForm(MainFormToggleType type) {
    switch (type) {
        case MainFormToggleType::Dungeon:
            return EnumUIForm::UIDungeonsForm;
        case MainFormToggleType::Upgrade:
            return EnumUIForm::UIBattleUpgradeForm;
        case MainFormToggleType::Improve:
            return EnumUIForm::UIImproveForm;
        case MainFormToggleType::Shop:
            return EnumUIForm::UIShopForm;
        default:
            return EnumUIForm::UIBattlePrepareForm;
    }
}

// Points at a tab only when its page can be opened. Otherwise the guide would lead to a tab that
// OnToggle refuses.
void UIMainForm::ShowPageFinger(MainFormToggleType type) {
    if (ScreenUI::FormAvailable(PageForm(type))) ShowFinger(PageOf(type).toggle);
}

// Lets the player data decide whether the point shows. It does not look at the lock, so on a
// locked tab the next ApplyGate has to hide it again.
void UIMainForm::SetRedPointByRule(MainFormToggleType type, RedPointTypeEnum rule) {
    ScreenUI::Show(PageOf(type).redPoint, dataPlayer->CheckRedPoint(rule));
}

// Gives 1000 gems once. The flag is stored with the player data, which matters because both
// RefreshUI and the end of a battle call this. The balance is changed directly, without a currency
// event from here, so the gem label is updated by hand.
void UIMainForm::TryGiftGem() {
    UserData& user = dataPlayer->userData;
    if (user.hasGiftGem) return;
    user.gem = DataPlayer::SaturatingAdd32(user.gem, 1000);
    user.hasGiftGem = true;
    ScreenUI::SetText(gemNum, IntStringUtility::IntToString(user.gem));
}

// Runs for the tab being left as well as for the one being chosen. The off call only resets the
// look, apart from the improve tab, which also works out its red point again.
void UIMainForm::OnToggle(MainFormToggleType type, bool isOn) {
    Page& p = PageOf(type);
    if (isOn && !ScreenUI::FormAvailable(PageForm(type))) {
        // A refused page leaves the tab that was selected selected, with its page.
        GameFramework::Log::Warning("UIMainForm: page {0} is not available in this build.",
                                    static_cast<int>(PageForm(type)));
        // The old toggle is switched back without notification, since a normal switch would run
        // OnToggle again and reopen its page. It may already have handled its own off call, so its
        // image and icon offset are restored here as well.
        Page& before = PageOf(selectedPage);
        if (before.toggle && before.toggle != p.toggle) before.toggle->SetIsOnWithoutNotify(true);
        ScreenUI::Show(before.selectImg, true);
        ScreenUI::SetLocalPosition(before.icon, Engine::Vector2{0, 14.5f});
        return;
    }
    // Set only after the availability test, so it keeps naming the last accepted tab. The refusal
    // above relies on that to find its way back.
    if (isOn) selectedPage = type;
    ScreenUI::Show(p.selectImg, isOn);
    // The chosen icon is raised by 14.5 and the others sit at 0. The same offset is used in OnOpen
    // and in the refusal above, so change all three together.
    ScreenUI::SetLocalPosition(p.icon, isOn ? Engine::Vector2{0, 14.5f} : Engine::Vector2{0, 0});
    if (isOn) SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    switch (type) {
        case MainFormToggleType::Dungeon:
            OnDungeonToggle(isOn);
            break;
        case MainFormToggleType::Upgrade:
            OnUpgradeToggle(isOn);
            break;
        case MainFormToggleType::Battle:
            OnBattleToggle(isOn);
            break;
        case MainFormToggleType::Improve:
            OnImproveToggle(isOn);
            break;
        case MainFormToggleType::Shop:
            OnShopToggle(isOn);
            break;
    }
}

void UIMainForm::OnDungeonToggle(bool isOn) {
    if (!isOn) return;
    // Visiting the page counts as having seen the hint, so the point goes out without asking the
    // rule.
    ScreenUI::Show(PageOf(MainFormToggleType::Dungeon).redPoint, false);
    ScreenUI::Show(speedUpArea, false);
    OpenPage(EnumUIForm::UIDungeonsForm);
    LogBtn("UIDungoen");
}

void UIMainForm::OnUpgradeToggle(bool isOn) {
    if (!isOn) return;
    ScreenUI::Show(speedUpArea, false);
    OpenPage(EnumUIForm::UIBattleUpgradeForm);
    LogBtn("UIUpgrade");
}

// Selecting this tab brings back the speed-up area that the other tabs hide. The button and ticket
// counter are set here by the same conditions as in RefreshUI, so they are right without a full
// refresh.
void UIMainForm::OnBattleToggle(bool isOn) {
    if (!isOn || !dataPlayer) return;
    bool shop = dataPlayer->CheckFunctionUnlocked(EnumFunction::Shop_Unlock);
    ScreenUI::Show(speedUpArea, true);
    ScreenUI::Show(speedUpBtn, shop);
    ScreenUI::Show(ticketSkipInfo, shop && dataPlayer->GetSkipAdTicketCount() > 0);
    OpenPage(EnumUIForm::UIBattlePrepareForm);
    TryOpenUIDailyTaskForm();
    LogBtn("UIBattle");
}

void UIMainForm::OnImproveToggle(bool isOn) {
    // Leaving the page is the moment to ask the rule again, because what the player did there may
    // have changed the answer.
    if (!isOn) {
        if (dataPlayer) SetRedPointByRule(MainFormToggleType::Improve, RedPointTypeEnum::MainFormImprove);
        return;
    }
    ScreenUI::Show(speedUpArea, false);
    OpenPage(EnumUIForm::UIImproveForm);
    LogBtn("UIBattle");
}

void UIMainForm::OnShopToggle(bool isOn) {
    if (!isOn) return;
    ScreenUI::Show(PageOf(MainFormToggleType::Shop).redPoint, false);
    ScreenUI::Show(speedUpArea, false);
    OpenPage(EnumUIForm::UIShopForm);
    LogBtn("UIShop");
}

// With at least one skip ticket the boost is granted at once and the video service is not touched.
// Without one, both the service and the AdSpeedUp row are needed, and if either is missing the
// not-ready message appears.
void UIMainForm::OnSpeedUpBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    if (!dataPlayer) return;
    const ShopData* row = dataShop ? dataShop->GetShopData(EnumShop::AdSpeedUp) : nullptr;
    if (dataPlayer->GetSkipAdTicketCount() > 0) {
        dataPlayer->ViewAd("AD", "SpeedUp");
        GrantSpeedUp();
        return;
    }
    auto* sdk = DravoParloomSDK::instance;
    if (!sdk || !row) {
        Engine::Debug::LogError("UIMainForm: no video service or no AdSpeedUp row");
        DisplayAdNotReadyMessage(false);
        return;
    }
    // The reward callback can arrive after the form has closed, so the parameter is tested besides
    // the earned flag. A video that was not earned grants nothing.
    sdk->ShowVideoAd(
        [this](bool earned) {
            if (earned && uiMainParam) GrantSpeedUp();
        },
        row->AdId(), [this](bool isReady) { DisplayAdNotReadyMessage(isReady); });
}

// The time is added before the event, so listeners already read the new value. The buttons follow
// 0.2 s later through the delayed refresh.
void UIMainForm::GrantSpeedUp() {
    dataPlayer->AddSpeedUpTime();
    GameEntry::Event()->Fire(this, LevelSpeedUpEventArgs::Create());
    StartCoroutine(RefreshLater(0.2f));
}

// If the form closes during the wait and the routine still resumes, RefreshUI sees the null
// parameter and returns.
Engine::Routine UIMainForm::RefreshLater(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    RefreshUI();
}

void UIMainForm::DisplayAdNotReadyMessage(bool isReady) {
    banner.DisplayAdNotReadyMessage(isReady);
}

void UIMainForm::OnAddGoldBtnClick() {
    dataPlayer->AddCoin(1000000000, "", true, false);
    RefreshUI();
}

void UIMainForm::OnAddGemBtnClick() {
    dataPlayer->AddGem(1000, "Test", "Add", true, false);
    RefreshUI();
}

// The arguments are not read. The amounts come from the player data, so that must already be
// updated when the event is handled.
void UIMainForm::OnPlayerCurrencyChange(void*, GameFramework::GameEventArgs&) {
    RefreshUI();
}
void UIMainForm::OnRefreshMainForm(void*, RefreshMainFormEventArgs&) {
    RefreshUI();
}
// Only flips the toggle. The listener bound in OnOpen then does the rest, from the tab's look to
// opening the battle page.
void UIMainForm::OnResetMainForm(void*, ResetMainFormEventArgs&) {
    ScreenUI::SetIsOn(PageOf(MainFormToggleType::Battle).toggle, true);
}
void UIMainForm::OnPlayerTicketSkipAdChange(void*, PlayerTicketSkipAdChangeEventArgs&) {
    RefreshAdTicket();
}

// Tries the cases in order: shop, battle, single title, double title. The single and double titles
// replace each other, so each case hides the one it does not use, and an event that fits no case
// is logged as an error.
void UIMainForm::OnFormTitleChange(void*, MainFormTitleChangeEventArgs& e) {
    auto hideDouble = [&] {
        ScreenUI::Show(doubleTitleObj, false);
        ScreenUI::SetText(doubleTitleMain, "");
        ScreenUI::SetText(doubleTitleSub, "");
    };
    // The shop has a title label of its own. Every other page hides that label first, before its
    // own case is looked at.
    if (e.MainFormPageType() == MainFormToggleType::Shop) {
        ScreenUI::SetText(singleTitleShop, ScreenUI::Word("UIMainForm_ShopTitle"));
        ScreenUI::Show(singleTitleShop, true);
        ScreenUI::Show(singleTitle, false);
        ScreenUI::Show(doubleTitleObj, false);
        return;
    }
    ScreenUI::Show(singleTitleShop, false);
    if (e.MainFormPageType() == MainFormToggleType::Battle) {
        // For the battle page the sent title is only a signal and its text is not shown. An empty
        // one leaves the present title as it is; otherwise the title is built from the battle word
        // and the enemy age, so age 3 gives the word followed by 3. Without player data the age
        // falls back to 1.
        if (e.SingleTitle().empty()) return;
        ScreenUI::SetText(singleTitle, GameFramework::Text::Format("{0} {1}", ScreenUI::Word("UIMainForm_BattleTitle"),
                                                                   dataPlayer ? dataPlayer->CurrentEnemyAge : 1));
        ScreenUI::Show(singleTitle, true);
        hideDouble();
        return;
    }
    if (!e.SingleTitle().empty()) {
        ScreenUI::SetText(singleTitle, ScreenUI::Word(e.SingleTitle()));
        ScreenUI::Show(singleTitle, true);
        hideDouble();
        return;
    }
    // Both halves must be filled. The first is a text key that gets looked up, while the second is
    // shown exactly as sent, so the sender has to supply finished text there.
    if (!e.DoubleTitle1().empty() && !e.DoubleTitle2().empty()) {
        ScreenUI::SetText(doubleTitleMain, ScreenUI::Word(e.DoubleTitle1()));
        ScreenUI::SetText(doubleTitleSub, e.DoubleTitle2());
        ScreenUI::Show(singleTitle, false);
        ScreenUI::SetText(singleTitle, "");
        ScreenUI::Show(doubleTitleObj, true);
        return;
    }
    GameFramework::Log::Error("标题显示错误,param1 = {0},param2 = {1},param3 = {2}", e.SingleTitle(), e.DoubleTitle1(),
                              e.DoubleTitle2());
}

// Only the upgrade and improve points can be changed from outside. Events for other points are
// dropped without a message.
void UIMainForm::OnRefreshMainFormRedPoint(void*, RefreshMainFormRedPointEventArgs& e) {
    MainFormToggleType type;
    if (e.RedPointType() == RedPointTypeEnum::MainFormUpgrade)
        type = MainFormToggleType::Upgrade;
    else if (e.RedPointType() == RedPointTypeEnum::MainFormImprove)
        type = MainFormToggleType::Improve;
    else
        return;
    switch (e.Rule()) {
        case RefreshRedPointRule::Open:
            ScreenUI::Show(PageOf(type).redPoint, true);
            break;
        case RefreshRedPointRule::Close:
            ScreenUI::Show(PageOf(type).redPoint, false);
            break;
        // Open and Close force the point, while this rule lets the player data decide.
        case RefreshRedPointRule::ByData:
            SetRedPointByRule(type, e.RedPointType());
            break;
    }
}

// The first step shows the amount the count starts from and later steps show the amount reached.
// Going from 100 to 150, the first step shows 100 and the next one shows its own target.
void UIMainForm::OnCoinUIChange(void*, CoinUIChangeEventArgs& e) {
    ScreenUI::CounterStep(
        coinInfoObj, coinInfoAnimObj, coinAnimNum, e.IsFirst(), e.IsLast(),
        IntStringUtility::BigIntegerToString3(BigInteger(e.IsFirst() ? e.FromCoinCount() : e.ToCoinCount())));
}

// Works like the coin counter, with its own pair of panels and the shorter number format.
void UIMainForm::OnGemUIChange(void*, GemUIChangeEventArgs& e) {
    ScreenUI::CounterStep(gemInfoObj, gemInfoAnimObj, gemAnimNum, e.IsFirst(), e.IsLast(),
                          IntStringUtility::IntToString(e.IsFirst() ? e.FromGemCount() : e.ToGemCount()));
}

// Adds up the drops of the running battle even while the panel is hidden, so the total is ready
// when the settlement shows it.
void UIMainForm::OnCoinDrop(void*, CoinDropEventArgs& e) {
    collectedCoinNum = DataPlayer::SaturatingAdd32(collectedCoinNum, e.CoinNum());
    ScreenUI::SetText(collected_coin_desc, ScreenUI::Word("UIMainForm_collected_coin_collected_coin_desc"));
    ScreenUI::SetText(collectedCoinNumText, IntStringUtility::BigIntegerToString3(BigInteger(collectedCoinNum)));
}

// Turns the opening of a page form into a toggle event for its tab. Forms that are not tab pages
// are ignored, so popups opened over a page do not announce a tab change.
void UIMainForm::OnUIFormOpened(void*, UIFormOpenedEventArgs& e) {
    MainFormToggleType type;
    switch (e.OpenedUIForm()) {
        case EnumUIForm::UIBattlePrepareForm:
            type = MainFormToggleType::Battle;
            break;
        case EnumUIForm::UIBattleUpgradeForm:
            type = MainFormToggleType::Upgrade;
            break;
        case EnumUIForm::UIImproveForm:
            type = MainFormToggleType::Improve;
            break;
        case EnumUIForm::UIDungeonsForm:
            type = MainFormToggleType::Dungeon;
            break;
        case EnumUIForm::UIShopForm:
            type = MainFormToggleType::Shop;
            break;
        default:
            return;
    }
    GameEntry::Event()->Fire(this, MainFormTogglesEventArgs::Create(type));
}

// Follows a battle through three states: Battling clears the screen, Settlement shows the coins
// and Stop returns to the right page. Player data is used unchecked in the Stop case, which holds
// because OnOpen subscribes this handler only after finding it.
void UIMainForm::OnBattleStateChanged(void*, BattleStateChangedEventArgs& e) {
    switch (e.StateAfterChange()) {
        case BattleState::Battling: {
            ScreenUI::Show(bottomToggles, false);
            // The daily tasks belong to the battle page, which the battle covers: never over the lane.
            if (UGuiForm* tasks = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIDailyTaskForm)) tasks->Close();
            // The HUD shows the battle's coins while it is open: one coin panel at a time.
            ScreenUI::Show(collectedCoin, false);
            // Each battle counts from zero, so the label is reset together with the number.
            collectedCoinNum = 0;
            ScreenUI::SetText(collected_coin_desc, ScreenUI::Word("UIMainForm_collected_coin_collected_coin_desc"));
            ScreenUI::SetText(collectedCoinNumText, "0");
            break;
        }
        case BattleState::Settlement: {
            // Only main line battles show the collected coins. Without a level control the answer
            // is false and the panel stays hidden.
            bool mainLine = levelControl && levelControl->levelInitData.currentLevelType == LevelType::MainLine;
            ScreenUI::Show(collectedCoin, mainLine);
            break;
        }
        case BattleState::Stop:
            ScreenUI::Show(collectedCoin, false);
            collectedCoinNum = 0;
            // The tabs hidden at the start of the battle come back before any page is opened or
            // any finger points at a tab.
            ScreenUI::Show(bottomToggles, true);
            // Returns the player to where the battle was started. For the two dungeon types the
            // dungeons page is opened first and the prepare form after it.
            switch (dataPlayer->LastBattleType) {
                case LevelType::Legends:
                    OpenPage(EnumUIForm::UIDungeonsForm);
                    OpenPage(EnumUIForm::UILegendsPrepareForm);
                    break;
                case LevelType::ZombieRush:
                    OpenPage(EnumUIForm::UIDungeonsForm);
                    OpenPage(EnumUIForm::UIZombieRushPrepareForm);
                    break;
                case LevelType::MainLine:
                    // Both upgrade hints point at the same tab, but the evolution hint also needs
                    // its function unlocked. These checks run here because a battle just finished
                    // may have made a new guide step due.
                    if (dataPlayer->CheckGuideShouldBeShow(GuideStep::UpgradeFoodSpeed))
                        ShowPageFinger(MainFormToggleType::Upgrade);
                    if (dataPlayer->CheckFunctionUnlocked(EnumFunction::Evolution_Unlock) &&
                        dataPlayer->CheckGuideShouldBeShow(GuideStep::Evolution))
                        ShowPageFinger(MainFormToggleType::Upgrade);
                    if (dataPlayer->CheckFunctionUnlocked(EnumFunction::Gacha_Unlock)) {
                        // May repeat the call made in RefreshUI. The stored flag keeps the gift
                        // from being given twice.
                        TryGiftGem();
                        if (dataPlayer->CheckGuideShouldBeShow(GuideStep::SummonCard))
                            ShowPageFinger(MainFormToggleType::Improve);
                    }
                    OpenPage(EnumUIForm::UIBattlePrepareForm);
                    TryOpenUIDailyTaskForm();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace Quillo
