// Preload: shows the loading form, requests the default configuration, every data manager's
// tables and the load caches' default assets, asks for the first-start agreement, waits 2.5 s,
// then builds the records and the UI, item and sound groups, finishes the profile's start-up
// and hands over to scene loading with the game scene.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Framework/Event/GameEventArgs.h"
#include "Framework/Procedure/ProcedureManager.h"

namespace Engine {
class GameObject;
}

namespace Quillo {

class DataBase;

class ProcedurePreload : public GameFramework::ProcedureBase {
public:
    // Game seconds waited once everything is ready and agreed.
    static constexpr float kWaitSeconds = 2.5f;

    float Duration() const { return duration; }
    Engine::GameObject* AgreementForm() const { return m_UIAgreementForm; }

protected:
    void OnEnter(GameFramework::ProcedureOwner& owner) override;
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(GameFramework::ProcedureOwner& owner, bool isShutdown) override;

private:
    void Subscribe(bool on);
    void OnLoadConfigSuccess(void* sender, GameFramework::GameEventArgs& e);
    void OnLoadConfigFailure(void* sender, GameFramework::GameEventArgs& e);
    void OnLoadDictionarySuccess(void* sender, GameFramework::GameEventArgs& e);
    void OnLoadDictionaryFailure(void* sender, GameFramework::GameEventArgs& e);
    void PreloadResources();
    void SetComponents();
    void DestroyAgreementForm();

    std::vector<DataBase*> datas;
    std::map<std::string, bool> m_LoadedFlag;
    Engine::GameObject* m_UpdateResourceForm = nullptr;
    Engine::GameObject* m_UIAgreementForm = nullptr;
    float duration = 0;
    bool m_Subscribed = false;
};

}  // namespace Quillo
