// Updatable mode: checks which resources of group "0" are on the device already.
#pragma once
#include <cstdint>

#include "Framework/Procedure/ProcedureManager.h"

namespace Quillo {

class ProcedureCheckResources : public GameFramework::ProcedureBase {
protected:
    void OnEnter(GameFramework::ProcedureOwner& owner) override;
    void OnUpdate(GameFramework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

private:
    void OnCheckResourcesComplete();

    bool m_CheckResourcesComplete = false;
    bool m_NeedUpdateResources = false;
    int32_t m_UpdateResourceCount = 0;
    int64_t m_UpdateResourceTotalZipLength = 0;
};

}  // namespace Quillo
