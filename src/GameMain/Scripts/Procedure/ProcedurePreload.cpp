#include "GameMain/Scripts/Procedure/ProcedurePreload.h"

#include "Framework/Log.h"

namespace Quillo {

void ProcedurePreload::OnEnter(GameFramework::ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    GameFramework::Log::Info("Enter preload procedure.");
}

}  // namespace Quillo
