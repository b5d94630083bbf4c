// A UI group: a stack of open forms (the first is on top) with a depth. Refresh walks the stack
// from the top, telling each form its depth and whether it is paused or covered.
#pragma once
#include <list>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Framework/ReferencePool.h"

namespace GameFramework {

class UIForm;

// The component on a group's object; the game's helper orders the group's drawing by depth.
class UIGroupHelperBase : public Engine::Component {
public:
    virtual void SetDepth(int depth) = 0;
};

class DefaultUIGroupHelper : public UIGroupHelperBase {
public:
    void SetDepth(int) override {}
};

class UIGroup {
public:
    UIGroup(std::string name, int depth, UIGroupHelperBase* helper);

    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    void SetDepth(int depth);
    bool Pause() const { return m_Pause; }
    void SetPause(bool pause);
    int UIFormCount() const { return static_cast<int>(m_UIFormInfos.size()); }
    UIForm* CurrentUIForm() const { return m_UIFormInfos.empty() ? nullptr : m_UIFormInfos.front().form; }
    UIGroupHelperBase* Helper() const { return m_Helper; }

    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(const std::string& assetName) const;
    std::vector<UIForm*> GetUIForms(const std::string& assetName) const;
    std::vector<UIForm*> GetAllUIForms() const;

    void AddUIForm(UIForm* form);
    void RemoveUIForm(UIForm* form);
    void RefocusUIForm(UIForm* form);
    void Refresh();
    void Update(float elapseSeconds, float realElapseSeconds);

private:
    struct Info {
        UIForm* form;
        bool paused = true;
        bool covered = true;
    };
    Info* Find(UIForm* form);

    std::string m_Name;
    int m_Depth;
    bool m_Pause = false;
    UIGroupHelperBase* m_Helper;
    std::list<Info> m_UIFormInfos;
    std::list<Info> m_SpareInfos;
    std::vector<UIForm*> updateScratch_;
    std::vector<UIForm*> refreshScratch_;
};

}  // namespace GameFramework
