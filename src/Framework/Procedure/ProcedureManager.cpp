/*
 * Runs the procedures as states of a single state machine that the FSM manager creates and this
 * manager owns by name only. Initialize has to come before StartProcedure; until then the queries
 * answer null or 0 instead of throwing.
 */
#include "Framework/Procedure/ProcedureManager.h"

namespace GameFramework {

void ProcedureManager::Shutdown() {
    // The machine belongs to the FSM manager, so it is destroyed there; clearing both pointers
    // makes a second call do nothing.
    if (m_FsmManager && m_Fsm) m_FsmManager->DestroyFsm(m_Fsm);
    m_Fsm = nullptr;
    m_FsmManager = nullptr;
}

void ProcedureManager::Initialize(FsmManager* fsmManager, std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    if (!fsmManager) throw GameFrameworkException("FSM manager is invalid.");
    m_FsmManager = fsmManager;
    // A vector of base-class pointers is a different type, so each procedure is moved over singly;
    // the passed vector keeps only nulls.
    std::vector<std::unique_ptr<FsmState<ProcedureManager>>> states;
    for (auto& p : procedures) states.push_back(std::move(p));
    m_Fsm = fsmManager->CreateFsm<ProcedureManager>("", this, std::move(states));
}

void ProcedureManager::StartProcedure(std::type_index type) {
    if (!m_Fsm) throw GameFrameworkException("You must initialize procedure first.");
    m_Fsm->Start(type);
}

ProcedureBase* ProcedureManager::GetProcedure(std::type_index type) const {
    if (!m_Fsm) return nullptr;
    return static_cast<ProcedureBase*>(m_Fsm->GetState(type));
}

ProcedureBase* ProcedureManager::GetProcedure(const std::string& fullName) const {
    if (!m_Fsm) return nullptr;
    for (auto* s : m_Fsm->GetAllStates()) {
        // The cast holds because Initialize accepts nothing but ProcedureBase states.
        auto* p = static_cast<ProcedureBase*>(s);
        if (p->FullName() == fullName) return p;
    }
    return nullptr;
}

ProcedureBase* ProcedureManager::CurrentProcedure() const {
    if (!m_Fsm) return nullptr;
    return static_cast<ProcedureBase*>(m_Fsm->CurrentState());
}

float ProcedureManager::CurrentProcedureTime() const {
    return m_Fsm ? m_Fsm->CurrentStateTime() : 0;
}

}  // namespace GameFramework
