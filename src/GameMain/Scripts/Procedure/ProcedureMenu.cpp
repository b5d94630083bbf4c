/*
 * Waits in a menu until a scene change is requested. The event handler stores the scene id with
 * the procedure owner and sets a flag, and the next OnUpdate changes to ProcedureLoadingScene,
 * which reads that id. The subscription lasts from OnEnter to OnLeave.
 */
#include "GameMain/Scripts/Procedure/ProcedureMenu.h"

#include "Framework/Components/EventComponent.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Procedure/ProcedureLoadingScene.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"

namespace Quillo {
using namespace GameFramework;

void ProcedureMenu::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    procedureOwner = &owner;
    // Cleared on each visit, or the request that ended the last one would end this one too.
    changeScene = false;
    if (auto* events = GameEntry::Event(); events && !m_Subscribed) {
        events->Subscribe(ChangeSceneEventArgs::EventId, EventHandler::Bind(this, &ProcedureMenu::OnChangeScene));
        m_Subscribed = true;
    }
}

void ProcedureMenu::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (changeScene) ChangeState<ProcedureLoadingScene>(owner);
}

void ProcedureMenu::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    if (auto* events = GameEntry::Event(); events && m_Subscribed) {
        events->Unsubscribe(ChangeSceneEventArgs::EventId, EventHandler::Bind(this, &ProcedureMenu::OnChangeScene));
        // Cleared only after a real Unsubscribe, so OnEnter subscribes again on the next visit
        // without doubling the handler.
        m_Subscribed = false;
    }
    if (auto* sound = GameEntry::Sound()) SoundExtension::StopMusic(sound);
}

void ProcedureMenu::OnChangeScene(void*, GameEventArgs& args) {
    auto& e = static_cast<ChangeSceneEventArgs&>(args);
    changeScene = true;
    // Stored under the key that ProcedureLoadingScene::OnEnter reads; a later request replaces an
    // earlier one.
    if (procedureOwner) procedureOwner->SetData<VarInt32>("NextSceneId", e.SceneId());
}

}  // namespace Quillo
