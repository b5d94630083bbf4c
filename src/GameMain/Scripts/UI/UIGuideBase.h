// The table-driven tutorial runner on a screen's object: walks the guide groups it may start,
// runs each step's numbered handler ("Execute<FuncId>") when the step is for this screen, and
// moves on as handlers call NextGuide. UIGuideMainForm is the main screen's runner.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Object.h"

namespace Quillo {

class DataPlayer;
class DataGuide;
class GuideData;

class UIGuideBase : public Engine::Component {
public:
    DataPlayer* dataPlayer = nullptr;
    DataGuide* dataGuide = nullptr;
    int GroupId = 0;
    int index = 0;
    const GuideData* guideData = nullptr;
    std::vector<int> ids;
    std::vector<int> GuideGroups;
    std::vector<int> TriggerGroups;
    float delayTime = 0;
    std::optional<int> GuideMaskFormSerialId;
    static inline bool IsGuiding = false;
    std::map<int, int> dicGuideLog;

    void InitData();
    void CheckGuideGroup();
    void TriggerGuideGroup(int groupId);
    void StartGuide();
    void Execute();
    void DelayExecute();
    void NextGuide();
    void SkipGuide();
    void OpenDialogue(int) {}
    void OpenGuideForm(Engine::Transform*) {}
    void OpenGuideDragForm(Engine::Transform*, Engine::Vector3, std::function<void()>) {}
    void OpenGuideHintForm(Engine::Transform*) {}

protected:
    void Update() override;
    // Numbered step handlers by name ("Execute1"); a step whose handler is missing waits.
    std::map<std::string, std::function<void()>> handlers;
};

class UIGuideMainForm : public Engine::CloneableComponent<UIGuideMainForm, UIGuideBase> {
public:
    UIGuideMainForm();
    UIGuideMainForm(const UIGuideMainForm& o);
    void Execute1() { NextGuide(); }
};

}  // namespace Quillo
