// A menu procedure no scene row reaches: a scene-change request sends it to scene loading.
#pragma once
#include "Framework/Event/GameEventArgs.h"
#include "Framework/Procedure/ProcedureManager.h"

namespace Quillo {

class ProcedureMenu : public GameFramework::ProcedureBase {
protected:
    void OnEnter(GameFramework::ProcedureOwner& owner) override;
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(GameFramework::ProcedureOwner& owner, bool isShutdown) override;

private:
    void OnChangeScene(void* sender, GameFramework::GameEventArgs& e);
    GameFramework::ProcedureOwner* procedureOwner = nullptr;
    bool changeScene = false;
    bool m_Subscribed = false;
};

}  // namespace Quillo
