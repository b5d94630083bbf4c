// The game procedure: hosts the level controller for the main screen and every battle, and
// forwards the ten game events that drive it.
#pragma once
#include "Framework/Event/GameEventArgs.h"
#include "Framework/Procedure/ProcedureManager.h"

namespace Quillo {

class LevelControl;

// The object outlives a single level: each OnEnter builds a new controller and OnLeave releases
// it, so the fields below describe the current visit only.
class ProcedureLevel : public GameFramework::ProcedureBase {
public:
    // Null before the first level, after OnLeave, and when the scene had no LevelManager. Do not
    // keep the pointer past OnLeave, as the controller goes back to a pool.
    LevelControl* Level() const { return levelControl; }

protected:
    void OnInit(GameFramework::ProcedureOwner& owner) override;
    void OnEnter(GameFramework::ProcedureOwner& owner) override;
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(GameFramework::ProcedureOwner& owner, bool isShutdown) override;
    void OnDestroy(GameFramework::ProcedureOwner& owner) override;

private:
    void Subscribe(bool on);
    void OnChangeScene(void* sender, GameFramework::GameEventArgs& e);
    void OnLevelUp(void* sender, GameFramework::GameEventArgs& e);
    void OnChangeBattleState(void* sender, GameFramework::GameEventArgs& e);
    void OnSendTroop(void* sender, GameFramework::GameEventArgs& e);
    void OnUseSkill(void* sender, GameFramework::GameEventArgs& e);
    void OnChangeLevel(void* sender, GameFramework::GameEventArgs& e);
    void OnReloadLevel(void* sender, GameFramework::GameEventArgs& e);
    void OnSpeedUp(void* sender, GameFramework::GameEventArgs& e);
    void OnPauseSettleLevel(void* sender, GameFramework::GameEventArgs& e);
    void OnMainFormOpenSuccess(void* sender, GameFramework::GameEventArgs& e);

    // Borrowed from OnEnter so that OnChangeScene, which gets no owner, can store "NextSceneId".
    GameFramework::ProcedureOwner* procedureOwner = nullptr;
    // Raised by OnChangeScene and acted on by the next OnUpdate.
    bool changeScene = false;
    LevelControl* levelControl = nullptr;
    // Keeps Subscribe from adding or removing the handlers twice.
    bool m_Subscribed = false;
};

}  // namespace Quillo
