// Front of the state-machine module.
#pragma once
#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/Fsm/FsmManager.h"

namespace GameFramework {

// Keeps no machines of its own: every call is forwarded to the one FsmManager module.
class FsmComponent : public GameFrameworkComponent {
public:
    int Count() const { return Manager()->Count(); }
    template <class TOwner>
    Fsm<TOwner>* CreateFsm(const std::string& name, TOwner* owner,
                           std::vector<std::unique_ptr<FsmState<TOwner>>> states) {
        // The states are moved into the manager, so the caller's vector no longer owns them after
        // the call.
        return Manager()->CreateFsm<TOwner>(name, owner, std::move(states));
    }
    bool DestroyFsm(FsmBase* fsm) { return Manager()->DestroyFsm(fsm); }

private:
    static FsmManager* Manager() { return GameFrameworkEntry::GetModule<FsmManager>(); }
};

}  // namespace GameFramework
