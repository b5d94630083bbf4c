// Package mode: initialises resources from the package manifest, then preload.
#pragma once
#include "Framework/Procedure/ProcedureManager.h"

namespace Quillo {

class ProcedureInitResources : public GameFramework::ProcedureBase {
protected:
    void OnEnter(GameFramework::ProcedureOwner& owner) override;
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

private:
    void OnInitResourcesComplete();
    bool initResourceComplete = false;
};

}  // namespace Quillo
