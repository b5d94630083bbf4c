/*
 * Builds every listed procedure, hands them to the procedure manager together with the
 * state-machine module, and starts the entrance one from a coroutine.
 */
#include "Framework/Components/ProcedureComponent.h"

#include "Framework/ClassRegistry.h"
#include "Framework/Log.h"

namespace GameFramework {

void ProcedureComponent::Start() {
    std::vector<std::unique_ptr<ProcedureBase>> procedures;
    ProcedureBase* entrance = nullptr;
    for (auto& name : m_AvailableProcedureTypeNames) {
        auto p = ClassRegistry<ProcedureBase>::Create(name);
        if (!p) {
            // One unknown name stops the whole startup; the procedures built so far are freed on
            // return.
            Log::Error("Can not create procedure instance '{0}'.", name);
            return;
        }
        p->SetFullName(name);
        if (name == m_EntranceProcedureTypeName) entrance = p.get();
        procedures.push_back(std::move(p));
    }
    if (!entrance) {
        Log::Error("Entrance procedure is invalid.");
        return;
    }
    // Taken before the move below, after which the manager owns the procedures. The dereference
    // yields the concrete class, not ProcedureBase.
    std::type_index entranceType = typeid(*entrance);
    Manager()->Initialize(GameFrameworkEntry::GetModule<FsmManager>(), std::move(procedures));
    StartCoroutine(EnterEntrance(entranceType));
}

Engine::Routine ProcedureComponent::EnterEntrance(std::type_index entrance) {
    co_await Engine::WaitForEndOfFrame{};
    Manager()->StartProcedure(entrance);
}

}  // namespace GameFramework
