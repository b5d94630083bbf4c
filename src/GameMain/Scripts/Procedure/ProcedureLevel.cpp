/*
 * Runs a level for as long as its scene is active. OnEnter finds the scene's LevelManager and
 * camera, builds a LevelControl from them and subscribes to the game events; the handlers then
 * pass each request on to that controller, and OnUpdate drives it every frame. A scene-change
 * event only stores the target and raises a flag, which the next OnUpdate turns into a change to
 * ProcedureLoadingScene. OnLeave saves the player, unsubscribes and gives the controller back to
 * the reference pool.
 */
#include "GameMain/Scripts/Procedure/ProcedureLevel.h"

#include "Engine/Object.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "Framework/ReferencePool.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Camera/CameraControl.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/Level/LevelManager.h"
#include "GameMain/Scripts/Procedure/ProcedureLoadingScene.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/UIUpdateResourceForm.h"

#ifdef QUILLO_DEVELOPER_TOOLS
#include "GameMain/Scripts/DevTools/GM.h"
#endif

namespace Quillo {
using namespace GameFramework;

void ProcedureLevel::OnInit(ProcedureOwner& owner) {
    ProcedureBase::OnInit(owner);
}

void ProcedureLevel::OnDestroy(ProcedureOwner& owner) {
    ProcedureBase::OnDestroy(owner);
}

void ProcedureLevel::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    Engine::GameObject* managerObject = Engine::GameObject::Find("LevelManager");
    LevelManager* levelManager = managerObject ? managerObject->GetComponent<LevelManager>() : nullptr;
    // Without a manager nothing is created or subscribed. levelControl stays null, which OnUpdate,
    // OnLeave and the handlers all test for, so the procedure stays current but runs no level.
    if (!levelManager) {
        Log::Error("Can not find LevelPathManager instance in scene");
        return;
    }
    Engine::GameObject* cameraObject = Engine::GameObject::Find("GameCamera");
    CameraControl* cameraControl = cameraObject ? cameraObject->GetComponent<CameraControl>() : nullptr;
    // The camera is optional: Create receives null for it and the level still starts.
    if (!cameraControl)
        Log::Warning("The game scene has no GameCamera with a CameraControl; the camera will not shake.");
    levelControl = LevelControl::Create(levelManager, cameraControl);
    // Subscribed before levelControl->OnEnter, so that an event raised while the level starts
    // already reaches the handlers.
    Subscribe(true);
    procedureOwner = &owner;
    changeScene = false;
    levelControl->OnEnter();
#ifdef QUILLO_DEVELOPER_TOOLS
    AttachDebugConsole();
#endif
}

void ProcedureLevel::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // The change is made here and not in the event handler, so the state is not switched in the
    // middle of event dispatch. Returning at once spares the level a further update, since leaving
    // this procedure releases its controller.
    if (changeScene) {
        ChangeState<ProcedureLoadingScene>(owner);
        return;
    }
    if (levelControl) levelControl->Update(elapseSeconds, realElapseSeconds);
}

void ProcedureLevel::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    // The player data is saved first, while the level and its subscriptions still exist.
    if (auto* data = GameEntry::Data(); data && data->HasData<DataPlayer>()) data->GetData<DataPlayer>()->SaveData();
    // Unsubscribing comes before Quick, so that events raised while the level shuts down do not
    // call back into it.
    Subscribe(false);
    if (levelControl) levelControl->Quick();
    if (auto* sound = GameEntry::Sound()) SoundExtension::StopMusic(sound);
    if (levelControl) {
        // The pool may hand this object out again after Release, so the pointer is cleared at
        // once; Level() and the handlers then see null.
        ReferencePool::Release(levelControl);
        levelControl = nullptr;
    }
}

void ProcedureLevel::Subscribe(bool on) {
    // Repeated calls with the same value do nothing, so no handler is added twice and OnLeave may
    // call this even when OnEnter returned early.
    if (on == m_Subscribed) return;
    EventComponent* events = GameEntry::Event();
    if (!events) return;
    // Set only once the event component is known to exist; if it is absent, the flag keeps its
    // value and a later call can try again.
    m_Subscribed = on;
    // One table serves both directions, so an event added here is subscribed and unsubscribed
    // together. The handlers are bound anew on each call, so Unsubscribe must recognise an equal
    // binding, not the same object.
    const std::pair<int, EventHandler> handlers[] = {
        {ChangeSceneEventArgs::EventId, EventHandler::Bind(this, &ProcedureLevel::OnChangeScene)},
        {LevelUpEventArgs::EventId, EventHandler::Bind(this, &ProcedureLevel::OnLevelUp)},
        {ChangeBattleStateEventArgs::EventId, EventHandler::Bind(this, &ProcedureLevel::OnChangeBattleState)},
        {SendTroopEventArgs::EventId, EventHandler::Bind(this, &ProcedureLevel::OnSendTroop)},
        {UseSkillEventArgs::EventId, EventHandler::Bind(this, &ProcedureLevel::OnUseSkill)},
        {ChangeLevelEventArgs::EventId, EventHandler::Bind(this, &ProcedureLevel::OnChangeLevel)},
        {ReloadLevelEventArgs::EventId, EventHandler::Bind(this, &ProcedureLevel::OnReloadLevel)},
        {LevelSpeedUpEventArgs::EventId, EventHandler::Bind(this, &ProcedureLevel::OnSpeedUp)},
        {PauseSettleLevelEventArgs::EventId, EventHandler::Bind(this, &ProcedureLevel::OnPauseSettleLevel)},
        {OpenMainFormSuccessEventArgs::EventId, EventHandler::Bind(this, &ProcedureLevel::OnMainFormOpenSuccess)},
    };
    for (const auto& [id, handler] : handlers) {
        if (on)
            events->Subscribe(id, handler);
        else
            events->Unsubscribe(id, handler);
    }
}

void ProcedureLevel::OnChangeScene(void*, GameEventArgs& args) {
    auto& e = static_cast<ChangeSceneEventArgs&>(args);
    changeScene = true;
    // ProcedureLoadingScene::OnEnter reads this value. If two requests arrive before the next
    // OnUpdate, the later scene id wins.
    if (procedureOwner) procedureOwner->SetData<VarInt32>("NextSceneId", e.SceneId());
}

void ProcedureLevel::OnLevelUp(void*, GameEventArgs&) {
    if (levelControl) levelControl->OnLevelUp();
}

void ProcedureLevel::OnChangeBattleState(void*, GameEventArgs& args) {
    if (levelControl) levelControl->ChangeBattleState(static_cast<ChangeBattleStateEventArgs&>(args).TargetState());
}

void ProcedureLevel::OnSendTroop(void*, GameEventArgs& args) {
    if (levelControl) levelControl->CreateOurUnit(static_cast<SendTroopEventArgs&>(args).UnitId());
}

void ProcedureLevel::OnUseSkill(void*, GameEventArgs& args) {
    if (levelControl) levelControl->UseSkill(static_cast<UseSkillEventArgs&>(args).SkillIndex());
}

void ProcedureLevel::OnChangeLevel(void*, GameEventArgs&) {
    if (levelControl) levelControl->ChangeLevel();
}

void ProcedureLevel::OnReloadLevel(void*, GameEventArgs& args) {
    if (!levelControl) return;
    auto& e = static_cast<ReloadLevelEventArgs&>(args);
    // A level whose rows are missing is not fought: the battle stays where it was.
    if (!levelControl->SetLevelInfo(e.LevelType(), e.Timeline(), e.LevelNum())) return;
    // Reached only after SetLevelInfo accepted the new level, so the battle state never starts on
    // a level that was refused.
    levelControl->ChangeBattleState(BattleState::Battling);
}

void ProcedureLevel::OnSpeedUp(void*, GameEventArgs&) {
    if (levelControl) levelControl->SpeedUp(1.5f);
}

void ProcedureLevel::OnPauseSettleLevel(void*, GameEventArgs&) {
    if (levelControl) levelControl->PauseSettleLevel();
}

// Removes the loading form once the main form is open. ProcedurePreload makes that form as a copy
// of the built-in template and leaves it alive across the scene change, so it is searched for in
// every scene.
void ProcedureLevel::OnMainFormOpenSuccess(void*, GameEventArgs&) {
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    const UIUpdateResourceForm* templ = builtin ? builtin->UpdateResourceFormTemplate() : nullptr;
    for (Engine::Scene* s : Engine::World::Instance().Scenes())
        for (auto& root : s->roots()) {
            if (root->IsDestroyed()) continue;
            for (UIUpdateResourceForm* form : root->GetComponentsInChildren<UIUpdateResourceForm>(false)) {
                // The template itself is skipped because later copies are made from it, and a form
                // already marked as destroyed is not destroyed again.
                if (form == templ || form->gameObject()->IsDestroyed()) continue;
                Engine::GameObject::Destroy(form->gameObject());
                // One form is removed per event; leaving here also avoids walking on through the
                // hierarchy after the Destroy.
                return;
            }
        }
}

}  // namespace Quillo
