#include "GameMain/Scripts/Base/GameClasses.h"

#include "Framework/ClassRegistry.h"
#include "Framework/Procedure/ProcedureManager.h"
#include "GameMain/Scripts/Procedure/Procedures.h"

namespace Quillo {

void RegisterGameClasses() {
    using GameFramework::ClassRegistry;
    using GameFramework::ProcedureBase;
    ClassRegistry<ProcedureBase>::Register<ProcedureLaunch>("Quillo.ProcedureLaunch");
    ClassRegistry<ProcedureBase>::Register<ProcedureSplash>("Quillo.ProcedureSplash");
    ClassRegistry<ProcedureBase>::Register<ProcedureInitResources>("Quillo.ProcedureInitResources");
    ClassRegistry<ProcedureBase>::Register<ProcedureCheckVersion>("Quillo.ProcedureCheckVersion");
    ClassRegistry<ProcedureBase>::Register<ProcedureUpdateVersion>("Quillo.ProcedureUpdateVersion");
    ClassRegistry<ProcedureBase>::Register<ProcedureCheckResources>("Quillo.ProcedureCheckResources");
    ClassRegistry<ProcedureBase>::Register<ProcedureUpdateResources>("Quillo.ProcedureUpdateResources");
    ClassRegistry<ProcedureBase>::Register<ProcedurePreload>("Quillo.ProcedurePreload");
    // Data managers register here as they are written:
    // ClassRegistry<GameFramework::Data>::Register<Data::DataPlayer>("Quillo.Data.DataPlayer");
}

const std::vector<std::string>& AvailableProcedureNames() {
    static const std::vector<std::string> names = {
        "Quillo.ProcedureLaunch",         "Quillo.ProcedureSplash",          "Quillo.ProcedureInitResources",
        "Quillo.ProcedureCheckVersion",   "Quillo.ProcedureUpdateVersion",   "Quillo.ProcedureCheckResources",
        "Quillo.ProcedureUpdateResources", "Quillo.ProcedurePreload",
    };
    return names;
}

const std::vector<std::string>& DataManagerNames() {
    // DataAssetsPath and DataPoolParam first: the scene, sound, UI, entity and item managers
    // read them while they load.
    static const std::vector<std::string> names = {};
    return names;
}

}  // namespace Quillo
