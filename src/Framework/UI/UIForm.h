// The form component on every form's root object: serial id, asset, group, depth in the group,
// and the logic it passes the hooks to (logic exceptions are logged, never passed on).
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Framework/UI/UIFormLogic.h"

namespace GameFramework {

class UIGroup;

class UIForm : public Engine::Component {
public:
    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_UIFormAssetName; }
    Engine::GameObject* Handle() const { return gameObject(); }
    GameFramework::UIGroup* UIGroup() const { return m_UIGroup; }
    int DepthInUIGroup() const { return m_DepthInUIGroup; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
    UIFormLogic* Logic() const { return m_UIFormLogic; }

    void OnInit(int serialId, const std::string& assetName, GameFramework::UIGroup* group, bool pauseCoveredUIForm,
                bool isNewInstance, IReference* userData);
    void OnRecycle();
    void OnOpen(IReference* userData);
    void OnClose(bool isShutdown, IReference* userData);
    void OnPause();
    void OnResume();
    void OnCover();
    void OnReveal();
    void OnRefocus(IReference* userData);
    void OnUpdate(float elapseSeconds, float realElapseSeconds);
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

private:
    template <class F>
    void Guard(const char* hook, F&& f);
    int m_SerialId = 0;
    std::string m_UIFormAssetName;
    GameFramework::UIGroup* m_UIGroup = nullptr;
    int m_DepthInUIGroup = 0;
    bool m_PauseCoveredUIForm = true;
    UIFormLogic* m_UIFormLogic = nullptr;
};

}  // namespace GameFramework
