/*
 * Updates machines in creation order and frees the destroyed ones at the start of the next update,
 * so a state may destroy its own machine while running.
 */
#include "Framework/Fsm/FsmManager.h"

#include <algorithm>

namespace GameFramework {

void FsmManager::Update(float elapseSeconds, float realElapseSeconds) {
    std::erase_if(m_Fsms, [](auto& f) { return f->IsDestroyed(); });
    // Indexed, since a state may create a machine here and reallocate the vector.
    for (size_t i = 0; i < m_Fsms.size(); ++i) {
        FsmBase* f = m_Fsms[i].get();
        if (!f->IsDestroyed()) f->Update(elapseSeconds, realElapseSeconds);
    }
}

void FsmManager::Shutdown() {
    for (auto it = m_Fsms.rbegin(); it != m_Fsms.rend(); ++it) (*it)->Shutdown();
    m_Fsms.clear();
}

bool FsmManager::DestroyFsm(FsmBase* fsm) {
    for (auto& f : m_Fsms)
        if (f.get() == fsm) {
            f->Shutdown();
            return true;
        }
    return false;
}

}  // namespace GameFramework
