/*
 * Runs tutorial groups step by step on the object that carries this component. CheckGuideGroup or
 * TriggerGuideGroup sets GroupId, StartGuide loads that group's step ids, and Execute looks up the
 * current step and runs it at once or after a delay counted down in Update. A handler ends its
 * step through NextGuide, which records progress and then runs the next step or looks for another
 * group. InitData has to come first, because the data pointers stay null without it.
 */
#include "GameMain/Scripts/UI/UIGuideBase.h"

#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/UIComponent.h"
#include "Framework/TypeName.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Guide/DataGuide.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"

namespace Quillo {

void UIGuideBase::InitData() {
    auto* data = GameEntry::Data();
    dataPlayer = data ? data->GetData<DataPlayer>() : nullptr;
    dataGuide = data ? data->GetData<DataGuide>() : nullptr;
    dicGuideLog.clear();
    IsGuiding = false;
}

void UIGuideBase::CheckGuideGroup() {
    if (!dataPlayer || !dataGuide) return;
    if (GroupId >= 1 && !dataPlayer->GuideGroupIsFinish(GroupId) &&
        std::find(GuideGroups.begin(), GuideGroups.end(), GroupId) == GuideGroups.end())
        return;  // a triggered group keeps running
    GroupId = 0;
    // Only the first unfinished group is considered. With groups 1, 2, 3 and 1 finished, 2 starts
    // if its predecessor is finished or below 1; otherwise GroupId stays 0 and 3 is not tried.
    for (int g : GuideGroups) {
        if (dataPlayer->GuideGroupIsFinish(g)) continue;
        int prev = dataGuide->GetPrevGroup(g);
        if (prev < 1 || dataPlayer->GuideGroupIsFinish(prev)) GroupId = g;
        break;
    }
    if (GroupId >= 1) StartGuide();
}

void UIGuideBase::TriggerGuideGroup(int groupId) {
    if (!dataPlayer) return;
    if (std::find(TriggerGroups.begin(), TriggerGroups.end(), groupId) == TriggerGroups.end()) return;
    if (dataPlayer->GuideGroupIsFinish(groupId)) return;
    GroupId = groupId;
    StartGuide();
}

void UIGuideBase::StartGuide() {
    const std::vector<int>* group = dataGuide ? dataGuide->GetGroup(GroupId) : nullptr;
    ids = group ? *group : std::vector<int>{};
    auto it = dicGuideLog.find(GroupId);
    index = it == dicGuideLog.end() ? 0 : it->second;
    if (ids.empty() || index >= static_cast<int>(ids.size())) return;  // nothing to run for this group
    Execute();
}

void UIGuideBase::Execute() {
    if (index < 0 || index >= static_cast<int>(ids.size())) return;
    guideData = dataGuide ? dataGuide->GetGuideData(ids[index]) : nullptr;
    if (!guideData) {
        Engine::Debug::LogError("guide data is nil , configId " + std::to_string(ids[index]));
        return;
    }
    bool forThisScreen = false;
    // The table may name the screen by its full type name or by the part after the last dot, so
    // both are compared with each live component.
    for (auto& c : gameObject()->components()) {
        if (c->IsDestroyed()) continue;
        std::string full = GameFramework::TypeFullName(typeid(*c));
        std::string shortName = full.substr(full.rfind('.') == std::string::npos ? 0 : full.rfind('.') + 1);
        if (shortName == guideData->Form() || full == guideData->Form()) forThisScreen = true;
    }
    if (forThisScreen) {
        IsGuiding = true;
        if (guideData->DelayTime() > 0)
            delayTime = guideData->DelayTime();
        else
            DelayExecute();
    } else if (guideData->ToNext() == 1) {
        NextGuide();
    }
}

void UIGuideBase::Update() {
    if (delayTime <= 0) return;
    // A delay of 0.5 with 0.2-second frames leaves 0.3, 0.1, then -0.1, so the step runs on the
    // third frame, and once only because later frames return above.
    delayTime -= Engine::Time::deltaTime();
    if (delayTime <= 0) DelayExecute();
}

void UIGuideBase::DelayExecute() {
    if (!guideData) return;
    if (guideData->GuideType() != 1) {
        auto it = handlers.find("Execute" + std::to_string(guideData->FuncId()));
        if (it != handlers.end() && it->second) it->second();
    }
    if (GuideMaskFormSerialId) {
        auto* ui = GameEntry::UI();
        if (ui && ui->HasUIForm(*GuideMaskFormSerialId)) ui->CloseUIForm(*GuideMaskFormSerialId);
        GuideMaskFormSerialId.reset();
    }
}

void UIGuideBase::NextGuide() {
    if (!dataPlayer || index < 0 || index >= static_cast<int>(ids.size())) return;
    IsGuiding = false;
    dicGuideLog[GroupId] = index;
    dataPlayer->GuideLog(GroupId, ids[index]);
    // FinishMark finishes the group early, but its remaining steps still run. It is read before
    // Execute, which replaces guideData.
    if (guideData && guideData->FinishMark() == 1) dataPlayer->AddGuideGroupFinish(GroupId);
    ++index;
    if (index < static_cast<int>(ids.size())) {
        Execute();
    } else {
        dataPlayer->AddGuideGroupFinish(GroupId);
        CheckGuideGroup();
    }
}

void UIGuideBase::SkipGuide() {
    IsGuiding = false;
    if (dataPlayer && GroupId >= 1) dataPlayer->AddGuideGroupFinish(GroupId);
}

UIGuideMainForm::UIGuideMainForm() {
    handlers["Execute1"] = [this] { Execute1(); };
    for (int n : {3, 8, 12, 30, 31, 32, 37, 39, 43}) handlers["Execute" + std::to_string(n)] = [] {};
}

// The handlers capture this, so a copied map would call into the source object. Delegating rebinds
// them, and only the group lists carry over.
UIGuideMainForm::UIGuideMainForm(const UIGuideMainForm& o) : UIGuideMainForm() {
    GuideGroups = o.GuideGroups;
    TriggerGroups = o.TriggerGroups;
}

}  // namespace Quillo
