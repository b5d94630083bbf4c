// Preload. For now it only marks that start-up has reached it; the tables, caches and the
// agreement form come with the game data.
#pragma once
#include "Framework/Procedure/ProcedureManager.h"

namespace Quillo {

class ProcedurePreload : public GameFramework::ProcedureBase {
protected:
    void OnEnter(GameFramework::ProcedureOwner& owner) override;
};

}  // namespace Quillo
