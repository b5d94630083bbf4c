// Base of form behaviours: the logic component on a form's root object. The form calls the
// hooks: init once per object, open and close per opening, and the group's pause, resume,
// cover, reveal, refocus and depth changes while it is open.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Framework/LogicBase.h"
#include "Framework/ReferencePool.h"

namespace GameFramework {

class UIForm;

class UIFormLogic : public LogicBase {
public:
    UIFormLogic() : LogicBase("UI form") {}
    GameFramework::UIForm* UIForm() const { return m_UIForm; }

    virtual void OnInit(IReference* userData);
    virtual void OnOpen(IReference* userData);
    virtual void OnClose(bool isShutdown, IReference* userData);
    virtual void OnPause() { SetVisible(false); }
    virtual void OnResume() { SetVisible(true); }
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(IReference* /*userData*/) {}
    virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}

private:
    GameFramework::UIForm* m_UIForm = nullptr;
};

}  // namespace GameFramework
