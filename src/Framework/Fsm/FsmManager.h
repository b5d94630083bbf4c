// Owns every state machine and updates them each frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Framework/Fsm/Fsm.h"
#include "Framework/GameFrameworkModule.h"

namespace GameFramework {

class FsmManager : public GameFrameworkModule {
public:
    int Priority() const override { return ModulePriority::Fsm; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    template <class TOwner>
    Fsm<TOwner>* CreateFsm(const std::string& name, TOwner* owner,
                           std::vector<std::unique_ptr<FsmState<TOwner>>> states) {
        auto fsm = std::make_unique<Fsm<TOwner>>(name, owner, std::move(states));
        Fsm<TOwner>* raw = fsm.get();
        m_Fsms.push_back(std::move(fsm));
        return raw;
    }
    // Shuts the machine down now; it is freed at the next update.
    bool DestroyFsm(FsmBase* fsm);
    int Count() const { return static_cast<int>(m_Fsms.size()); }

private:
    std::vector<std::unique_ptr<FsmBase>> m_Fsms;
};

}  // namespace GameFramework
