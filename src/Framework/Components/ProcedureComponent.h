// Creates the available procedures by full name and enters the entrance procedure at the end
// of the first frame, after every object of the scene has started.
#pragma once
#include <string>
#include <vector>

#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/Procedure/ProcedureManager.h"

namespace GameFramework {

class ProcedureComponent : public GameFrameworkComponent {
public:
    void SetAvailableProcedureTypeNames(std::vector<std::string> names) {
        m_AvailableProcedureTypeNames = std::move(names);
    }
    void SetEntranceProcedureTypeName(std::string name) { m_EntranceProcedureTypeName = std::move(name); }
    ProcedureBase* CurrentProcedure() const { return Manager()->CurrentProcedure(); }
    float CurrentProcedureTime() const { return Manager()->CurrentProcedureTime(); }
    template <class T>
    bool HasProcedure() const {
        return Manager()->HasProcedure<T>();
    }
    ProcedureBase* GetProcedure(std::type_index t) const { return Manager()->GetProcedure(t); }
    ProcedureBase* GetProcedure(const std::string& fullName) const { return Manager()->GetProcedure(fullName); }
    ProcedureOwner* Owner() const { return Manager()->Fsm(); }

protected:
    void Start() override;

private:
    Engine::Routine EnterEntrance(std::type_index entrance);
    static ProcedureManager* Manager() { return GameFrameworkEntry::GetModule<ProcedureManager>(); }
    std::vector<std::string> m_AvailableProcedureTypeNames;
    std::string m_EntranceProcedureTypeName;
};

}  // namespace GameFramework
