// Base of form behaviours: the logic component on a form's root object. The form calls the
// hooks: init once per object, open and close per opening, and the group's pause, resume,
// cover, reveal, refocus and depth changes while it is open.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Framework/ReferencePool.h"

namespace GameFramework {

class UIForm;

class UIFormLogic : public Engine::Component {
public:
    GameFramework::UIForm* UIForm() const { return m_UIForm; }
    const std::string& Name() const { return gameObject()->name(); }
    void SetName(std::string name) { gameObject()->SetName(std::move(name)); }
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    void SetVisible(bool visible);
    Engine::Transform* CachedTransform() const { return m_CachedTransform; }

    virtual void OnInit(IReference* userData);
    virtual void OnRecycle() {}
    virtual void OnOpen(IReference* userData);
    virtual void OnClose(bool isShutdown, IReference* userData);
    virtual void OnPause() { SetVisible(false); }
    virtual void OnResume() { SetVisible(true); }
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(IReference* /*userData*/) {}
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}

protected:
    virtual void InternalSetVisible(bool visible) { gameObject()->SetActive(visible); }

private:
    bool m_Available = false;
    bool m_Visible = false;
    GameFramework::UIForm* m_UIForm = nullptr;
    Engine::Transform* m_CachedTransform = nullptr;
};

}  // namespace GameFramework
