/*
 * Swaps one scene for another and then starts the procedure that belongs to the new one. OnEnter
 * clears the old scenes and forms, looks up the row for "NextSceneId" and requests its scene; the
 * load events report back, and OnUpdate waits for the success flag before it changes state. The
 * object passes itself as user data with the request, and each handler ignores events that carry
 * another value. That way loads started elsewhere cannot end the wait.
 */
#include "GameMain/Scripts/Procedure/ProcedureLoadingScene.h"

#include "Extensions/DataManager/DataComponent.h"
#include "Framework/ClassRegistry.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/ProcedureComponent.h"
#include "Framework/Components/SceneComponent.h"
#include "Framework/Components/UIComponent.h"
#include "Framework/LoadFailure.h"
#include "Framework/Log.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Scene/DataScene.h"
#include "GameMain/Scripts/Extension/UIExtension.h"

namespace Quillo {
using namespace GameFramework;

void ProcedureLoadingScene::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    // Results of an earlier visit are cleared before anything is requested. A loadSceneCompleted
    // left true would let the first OnUpdate leave before the new scene is there.
    loadingSceneId = -1;
    loadSceneCompleted = false;
    sceneData = nullptr;
    // Comes before LoadScene, so that even an immediate success or failure is heard.
    Subscribe(true);
    SceneComponent* scenes = GameEntry::Scene();
    if (scenes)
        for (const std::string& name : scenes->GetLoadedSceneAssetNames()) scenes->UnloadScene(name);
    if (UIComponent* ui = GameEntry::UI()) {
        UIExtension::CloseDownloadForm(ui);
        ui->CloseAllLoadedUIForms();
    }
    auto* next = owner.GetData<VarInt32>("NextSceneId");
    // With no value stored the id is 0, which is EnumScene::None.
    loadingSceneId = next ? next->Value() : 0;
    DataComponent* data = GameEntry::Data();
    DataScene* dataScene = data && data->HasData<DataScene>() ? data->GetData<DataScene>() : nullptr;
    sceneData = dataScene ? dataScene->GetSceneData(loadingSceneId) : nullptr;
    // Without a row no load is requested, and OnUpdate keeps returning early because sceneData is
    // null.
    if (!sceneData) {
        Log::Warning("Can not can scene data id :'{0}'.", loadingSceneId);
        return;
    }
    // The last argument comes back as UserData in the load events, where the handlers compare it
    // with this object.
    if (scenes) scenes->LoadScene(sceneData->AssetPath(), 0, this);
}

void ProcedureLoadingScene::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (!loadSceneCompleted || !sceneData) return;
    // Procedures are looked up by namespace and class name, so a row holding "ProcedureLevel"
    // gives "Quillo.ProcedureLevel". The row must not include the namespace itself.
    std::string fullName = "Quillo." + sceneData->Procedure();
    ProcedureComponent* procedures = GameEntry::Procedure();
    ProcedureBase* target = procedures ? procedures->GetProcedure(fullName) : nullptr;
    // An empty name would leave just "Quillo.", so it is refused along with a name that finds no
    // procedure. The state does not change and the warning repeats on each update.
    if (!target || sceneData->Procedure().empty()) {
        Log::Warning("Can not change state,scene procedure '{0}' error, from scene '{1}.{2}'.", sceneData->Procedure(),
                     sceneData->Id(), sceneData->AssetPath());
        return;
    }
    // The target is known only at run time, so the state is chosen by the object's dynamic type
    // and not by a template argument.
    ChangeState(owner, std::type_index(typeid(*target)));
}

void ProcedureLoadingScene::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    // LoadingSceneId() therefore reports -1 whenever no scene is being loaded.
    loadingSceneId = -1;
    Subscribe(false);
}

void ProcedureLoadingScene::Subscribe(bool on) {
    // Does nothing when the handlers are already in the wanted state, which keeps each of the four
    // from being registered twice.
    if (on == m_Subscribed) return;
    EventComponent* events = GameEntry::Event();
    if (!events) return;
    m_Subscribed = on;
    auto ok = EventHandler::Bind(this, &ProcedureLoadingScene::OnLoadSceneSuccess);
    auto fail = EventHandler::Bind(this, &ProcedureLoadingScene::OnLoadSceneFailure);
    auto update = EventHandler::Bind(this, &ProcedureLoadingScene::OnLoadSceneUpdate);
    auto dep = EventHandler::Bind(this, &ProcedureLoadingScene::OnLoadSceneDependencyAsset);
    if (on) {
        events->Subscribe(LoadSceneSuccessEventArgs::EventId, ok);
        events->Subscribe(LoadSceneFailureEventArgs::EventId, fail);
        events->Subscribe(LoadSceneUpdateEventArgs::EventId, update);
        events->Subscribe(LoadSceneDependencyAssetEventArgs::EventId, dep);
    } else {
        events->Unsubscribe(LoadSceneSuccessEventArgs::EventId, ok);
        events->Unsubscribe(LoadSceneFailureEventArgs::EventId, fail);
        events->Unsubscribe(LoadSceneUpdateEventArgs::EventId, update);
        events->Unsubscribe(LoadSceneDependencyAssetEventArgs::EventId, dep);
    }
}

void ProcedureLoadingScene::OnLoadSceneSuccess(void*, GameEventArgs& args) {
    auto& e = static_cast<LoadSceneSuccessEventArgs&>(args);
    if (e.UserData() != this) return;
    // Only the flag is set here; OnUpdate makes the state change outside the event dispatch.
    loadSceneCompleted = true;
    Log::Info("Load scene '{0}' OK.", e.SceneAssetName());
}

void ProcedureLoadingScene::OnLoadSceneFailure(void*, GameEventArgs& args) {
    auto& e = static_cast<LoadSceneFailureEventArgs&>(args);
    if (e.UserData() != this) return;
    // There is no retry: loadSceneCompleted stays false, so OnUpdate does not go on to the row's
    // procedure.
    LoadFailure::ReportFatal(
        Text::Format("the scene '{0}' can not be loaded ({1})", e.SceneAssetName(), e.ErrorMessage()));
}

void ProcedureLoadingScene::OnLoadSceneUpdate(void*, GameEventArgs& args) {
    auto& e = static_cast<LoadSceneUpdateEventArgs&>(args);
    if (e.UserData() != this) return;
    Log::Info("Load scene '{0}' update, progress '{1}'.", e.SceneAssetName(), Text::Format("{0:P2}", e.Progress()));
}

void ProcedureLoadingScene::OnLoadSceneDependencyAsset(void*, GameEventArgs& args) {
    auto& e = static_cast<LoadSceneDependencyAssetEventArgs&>(args);
    if (e.UserData() != this) return;
    Log::Info("Load scene '{0}' dependency asset '{1}', count '{2}/{3}'.", e.SceneAssetName(), e.DependencyAssetName(),
              e.LoadedCount(), e.TotalCount());
}

}  // namespace Quillo
