// Procedures: the states of one state machine whose owner is the procedure manager.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Framework/Fsm/FsmManager.h"

namespace GameFramework {

class ProcedureManager;
using ProcedureOwner = Fsm<ProcedureManager>;

class ProcedureBase : public FsmState<ProcedureManager> {
public:
    // The full name the procedure was created under ("Quillo.ProcedureLaunch").
    const std::string& FullName() const { return m_FullName; }
    void SetFullName(std::string name) { m_FullName = std::move(name); }

private:
    std::string m_FullName;
};

class ProcedureManager : public GameFrameworkModule {
public:
    int Priority() const override { return ModulePriority::Procedure; }
    void Update(float, float) override {}
    void Shutdown() override;

    void Initialize(FsmManager* fsmManager, std::vector<std::unique_ptr<ProcedureBase>> procedures);
    template <class T>
    void StartProcedure() {
        StartProcedure(typeid(T));
    }
    void StartProcedure(std::type_index type);
    template <class T>
    bool HasProcedure() const {
        return GetProcedure(typeid(T)) != nullptr;
    }
    ProcedureBase* GetProcedure(std::type_index type) const;
    // By full name; null when there is none.
    ProcedureBase* GetProcedure(const std::string& fullName) const;
    ProcedureBase* CurrentProcedure() const;
    float CurrentProcedureTime() const;
    ProcedureOwner* Fsm() const { return m_Fsm; }

private:
    FsmManager* m_FsmManager = nullptr;
    ProcedureOwner* m_Fsm = nullptr;
};

}  // namespace GameFramework
