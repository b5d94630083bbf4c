/*
 * Shows the open stage of the day's task chain and lets the player claim its reward. OnOpen and
 * the task update event copy that stage into currentTaskStage, and both the drawing in RefreshUI
 * and the claim test read the copy, so they agree. A claim marks the copy paid and then asks the
 * chain to pay; an update event loads the following stage or closes the form when the day is
 * complete. If the tasks or their data cannot be found, the form closes itself after a short
 * delay.
 */
#include "GameMain/Scripts/UI/UIDailyTaskForm.h"

#include <charconv>

#include "Engine/Debug.h"
#include "Engine/UI/Animator.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Task/DailyTask.h"
#include "GameMain/Scripts/Data/Task/DataTask.h"
#include "GameMain/Scripts/Data/Task/TaskManager.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/MetaForms.h"

namespace Quillo {

namespace {
// Resumes the search behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, because an empty one is found at every
// position and the loop would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
}  // namespace

// Looks the widgets up once by name and keeps the pointers for later openings. Without a
// UIBehavior they all stay null.
void UIDailyTaskForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        taskTitle = uiBehavior->FindTextMeshProUGUI("taskTitle");
        taskDesc = uiBehavior->FindTextMeshProUGUI("taskDesc");
        rewardIcon = uiBehavior->FindImage("rewardIcon");
        rewardValue = uiBehavior->FindTextMeshProUGUI("rewardCount");
        receiveBtn = uiBehavior->FindButton("receiveBtn");
        receiveText = uiBehavior->FindTextMeshProUGUI("receive_text");
        normalBg = uiBehavior->FindGameObject("bg_normal");
        highLightBg = uiBehavior->FindGameObject("bg_highLight");
        if (auto* root = uiBehavior->FindGameObject("Root")) rootAnimator = root->GetComponent<Engine::Animator>();
        flyOriginPoint = uiBehavior->FindTransForm("FlyOriginPoint");
    }
    // The jump animation stays off until RefreshUI finds a stage that can be claimed.
    if (rootAnimator) rootAnimator->SetBool("jump", false);
    auto* data = GameEntry::Data();
    dataPlayer = data->GetData<DataPlayer>();
    dataTask = data->GetData<DataTask>();
    dataLevel = data->GetData<DataLevel>();
    dataUnit = data->GetData<DataUnit>();
}

void UIDailyTaskForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    closing = false;
    // A failure to get the tasks does not stop the opening: dailyTask stays null, and RefreshUI at
    // the end of this method then schedules the close.
    try {
        dailyTask = TaskManager::Instance().GetDailyTask();
    } catch (const std::exception& e) {
        GameFramework::Log::Error("UIDailyTaskForm: no daily tasks ({0}).", e.what());
        dailyTask = nullptr;
    }
    if (dailyTask) dailyTask->CurrentTaskStageIndex();  // makes the first unpaid stage the open one
    const TaskStage* stage = dailyTask ? dailyTask->CurrentTaskStage() : nullptr;
    hasStage = stage != nullptr;
    // When there is no stage the previous copy is left in place, so currentTaskStage may be read
    // only while hasStage is true.
    if (stage) currentTaskStage = *stage;
    using GameFramework::EventHandler;
    Subscribe(DailyTaskUpdateEventArgs::EventId, EventHandler::Bind(this, &UIDailyTaskForm::OnTaskUpdata));
    Subscribe(MainFormTogglesEventArgs::EventId,
              EventHandler::Bind(this, &UIDailyTaskForm::OnMainFormToggleValueChanged));
    Subscribe(LanguageChangeEventArgs::EventId, EventHandler::Bind(this, &UIDailyTaskForm::OnLanguageChange));
    ScreenUI::OnClick(receiveBtn, [this] { OnClickReceiveReward(); });
    RefreshUI();
}

void UIDailyTaskForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    ScreenUI::ClearClicks(receiveBtn);
    // With this null, a late task update or a press on the claim button returns early until the
    // next OnOpen.
    dailyTask = nullptr;
}

// Progress beyond the target counts as done: 12 of 10 can be claimed just as 10 of 10 can, as long
// as the stage is unpaid.
bool UIDailyTaskForm::CanGetRewardFromCurrentTaskStage() const {
    return hasStage && currentTaskStage.progressValue >= currentTaskStage.targetValue &&
           !currentTaskStage.isRewardSended;
}

std::string UIDailyTaskForm::TaskText(const std::string& text, int32_t type, const std::vector<int32_t>& value,
                                      const TaskStage& stage) const {
    std::string desc = text;
    ReplaceAll(desc, "{0}", GameFramework::Text::Format("{0}/{1}", stage.progressValue, stage.targetValue));
    // The second value is a slot counted from 1, so 2 reads Units()[1]. A value of -1 names no
    // slot and skips the lookup without a warning, while 0 becomes slot -1 and fails the range
    // test below.
    if (type == 5 && value.size() > 1 && value[1] != -1) {
        const UserData& user = dataPlayer->userData;
        const LevelData* level = dataLevel ? dataLevel->GetLevelData(user.CurrentTimeline, user.CurrentAge) : nullptr;
        const int slot = value[1] - 1;
        const UnitData* unit = nullptr;
        if (level && slot >= 0 && slot < static_cast<int>(level->Units().size()) && dataUnit)
            unit = dataUnit->GetUnitData(level->Units()[slot]);
        // A missing level row, a slot out of range and an unknown unit all arrive here as null and
        // end in the same warning.
        if (unit)
            ReplaceAll(desc, "{1}", unit->NameKey());
        else
            GameFramework::Log::Warning("UIDailyTaskForm: task {0} names unit slot {1}, which the age does not have.",
                                        stage.configId, value[1]);
    }
    return desc;
}

void UIDailyTaskForm::RefreshUI() {
    if (!dailyTask || !dataPlayer) {
        // The delay keeps Close from running inside OnOpen, which calls this method. Once
        // CloseLater has set closing, further refreshes do not start another delayed close.
        if (!closing) StartCoroutine(CloseLater(0.1f));
        return;
    }
    ScreenUI::SetText(taskTitle,
                      GameFramework::Text::Format(ScreenUI::Word("UIDailyTaskForm_Root_taskTitle"),
                                                  dailyTask->CurrentTaskStageIndex(), dailyTask->MaxStageCount()));
    ScreenUI::SetText(receiveText, ScreenUI::Word("UIDailyTaskForm_receiveBtn_text"));
    // Null both when no stage is open and when the stage's configId has no task row; either way
    // there is nothing to draw.
    const TaskData* task = hasStage && dataTask ? dataTask->GetTaskDataById(currentTaskStage.configId) : nullptr;
    if (!task) {
        Engine::Debug::LogError("UIDailyTaskForm: the day's task chain has no open stage to show.");
        if (!closing) StartCoroutine(CloseLater(0.1f));
        return;
    }
    ScreenUI::SetText(taskDesc, TaskText(task->Desc(), task->Type(), task->Value(), currentTaskStage));
    ScreenUI::SetSprite(rewardIcon, "Icons", "icon_baoshi_xiao");
    ScreenUI::SetText(rewardValue, std::to_string(task->Reward()));
    // One value drives the backgrounds, the animation and the button, so the form cannot look
    // claimable while the button is dead.
    const bool claimable = CanGetRewardFromCurrentTaskStage();
    ScreenUI::Show(normalBg, !claimable);
    ScreenUI::Show(highLightBg, claimable);
    if (rootAnimator) rootAnimator->SetBool("jump", claimable);
    SetPressable(receiveBtn, claimable);
}

Engine::Routine UIDailyTaskForm::CloseLater(float seconds) {
    closing = true;
    co_await Engine::WaitForSeconds{seconds};
    Close();
}

void UIDailyTaskForm::OnClickReceiveReward() {
    if (!CanGetRewardFromCurrentTaskStage() || !dailyTask) return;
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    // The shown stage is paid once: a second press before the chain's update finds it paid.
    currentTaskStage.isRewardSended = true;
    // The copy is marked before this call because an update raised during it would load the next
    // stage into currentTaskStage, and a mark set afterwards would land on that one.
    dailyTask->ReceiveTaskReward();
    FlyGem();
}

// The start point is taken in the form's local space and scaled by 0.01, so (200, 100, 0) is
// passed on as (2, 1, 0). Without an origin point the gems start at the form's own origin.
void UIDailyTaskForm::FlyGem() {
    Engine::Vector3 start{};
    if (flyOriginPoint) start = transform()->InverseTransformPoint(flyOriginPoint->position());
    UIExtension::OpenUIForm(
        GameEntry::UI(), EnumUIForm::UIItemsFlyForm,
        UIItemsFlyParam::Create(UIItemsFlyParam::ItemType::GEM, UIItemsFlyParam::FlyTrackType::PointExplosion_PointBack,
                                6, nullptr, {start * 0.01f}));
}

void UIDailyTaskForm::OnTaskUpdata(void*, DailyTaskUpdateEventArgs&) {
    if (!dailyTask) return;
    dailyTask->CurrentTaskStageIndex();
    const TaskStage* stage = dailyTask->CurrentTaskStage();
    hasStage = stage != nullptr;
    if (stage) currentTaskStage = *stage;
    // Tested before the refresh, since RefreshUI treats a chain without an open stage as an error
    // and would log it.
    if (dailyTask->IsDailyTaskCompleted()) {
        Close();
        return;
    }
    RefreshUI();
}

void UIDailyTaskForm::OnMainFormToggleValueChanged(void*, MainFormTogglesEventArgs& e) {
    if (e.ToggleType() != MainFormToggleType::Battle) Close();
}

void UIDailyTaskForm::OnLanguageChange(void*, LanguageChangeEventArgs&) {
    RefreshUI();
}

#if defined(QUILLO_DEBUG_BUILD)
// The whole text must be a number: "12a" stops early and an empty text fails to parse, so both
// give 0. Leading spaces, a plus sign and values too large for an int are refused as well.
int UIDailyTaskForm::ParseDebugCount(const std::string& typed) {
    int n = 0;
    auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), n);
    if (ec != std::errc() || end != typed.data() + typed.size() || n < 0 || n > 10000) {
        GameFramework::Log::Warning("UIDailyTaskForm: '{0}' is not a count from 0 to 10000.", typed);
        return 0;
    }
    return n;
}

void UIDailyTaskForm::OnClickAddCoint(const std::string& typed) {
    if (dataPlayer) dataPlayer->AddCoin(ParseDebugCount(typed), "", true, false);
}

// Fires one event for each coin, all at the form's own position, so a count of 10000 means 10000
// events within this call.
void UIDailyTaskForm::OnClickKillEnemy(const std::string& typed) {
    Engine::Vector3 p = transform()->position();
    for (int i = 0, n = ParseDebugCount(typed); i < n; ++i)
        GameEntry::Event()->Fire(this, CoinDropEventArgs::Create(1, Engine::Vector2{p.x, p.y}));
}

void UIDailyTaskForm::OnClickProduceFood(const std::string& typed) {
    for (int i = 0, n = ParseDebugCount(typed); i < n; ++i)
        GameEntry::Event()->Fire(this, ProduceFoodEventArgs::Create());
}

// Raises only the success event, so listeners react as if a video had been watched although none
// is shown.
void UIDailyTaskForm::OnWatchAd(const std::string& typed) {
    for (int i = 0, n = ParseDebugCount(typed); i < n; ++i)
        GameEntry::Event()->Fire(this, WatchAdSucceedEventArgs::Create());
}

void UIDailyTaskForm::OnClickProduceSolider(const std::string& typed) {
    for (int i = 0, n = ParseDebugCount(typed); i < n; ++i)
        GameEntry::Event()->Fire(this, SendTroopEventArgs::Create(10101));
}

void UIDailyTaskForm::GM_FinishCurrentTaskStage() {
    if (dailyTask) dailyTask->GM_FinishCurrentTaskStage();
}
#endif

}  // namespace Quillo
