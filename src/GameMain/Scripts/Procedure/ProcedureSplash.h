// Chooses the resource road by the resource mode.
#pragma once
#include "Framework/Procedure/ProcedureManager.h"

namespace Quillo {

class ProcedureSplash : public GameFramework::ProcedureBase {
protected:
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Quillo
