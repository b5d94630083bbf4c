/*
 * Ties class names, as strings, to the game's procedure and data classes, so that they can be
 * created by name. RegisterGameClasses fills two registries, one per base class, and the two list
 * functions return the names in use. The strings are written out separately in each place, and
 * nothing checks at compile time that they agree.
 */
#include "GameMain/Scripts/Base/GameClasses.h"

#include "Framework/ClassRegistry.h"
#include "Framework/Procedure/ProcedureManager.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Task/DataTask.h"
#include "GameMain/Scripts/Procedure/Procedures.h"

namespace Quillo {

// Has to run before anything looks one of these names up in a registry.
void RegisterGameClasses() {
    using GameFramework::ClassRegistry;
    using GameFramework::ProcedureBase;
    // The string is the lookup key and must match the entry in AvailableProcedureNames letter for
    // letter; a new procedure needs a line in both.
    ClassRegistry<ProcedureBase>::Register<ProcedureLaunch>("Quillo.ProcedureLaunch");
    ClassRegistry<ProcedureBase>::Register<ProcedureSplash>("Quillo.ProcedureSplash");
    ClassRegistry<ProcedureBase>::Register<ProcedureInitResources>("Quillo.ProcedureInitResources");
    ClassRegistry<ProcedureBase>::Register<ProcedureCheckVersion>("Quillo.ProcedureCheckVersion");
    ClassRegistry<ProcedureBase>::Register<ProcedureUpdateVersion>("Quillo.ProcedureUpdateVersion");
    ClassRegistry<ProcedureBase>::Register<ProcedureCheckResources>("Quillo.ProcedureCheckResources");
    ClassRegistry<ProcedureBase>::Register<ProcedureUpdateResources>("Quillo.ProcedureUpdateResources");
    ClassRegistry<ProcedureBase>::Register<ProcedurePreload>("Quillo.ProcedurePreload");
    // Data classes go into their own registry, since ClassRegistry is keyed by the base type;
    // their names are repeated in DataManagerNames.
    ClassRegistry<GameFramework::Data>::Register<DataPlayer>("Quillo.DataPlayer");
    ClassRegistry<GameFramework::Data>::Register<DataTask>("Quillo.DataTask");
}

// Lists the same eight names that are registered above under ProcedureBase. The vector is built on
// the first call and shared afterwards, so callers may keep the reference.
const std::vector<std::string>& AvailableProcedureNames() {
    static const std::vector<std::string> names = {
        "Quillo.ProcedureLaunch",         "Quillo.ProcedureSplash",          "Quillo.ProcedureInitResources",
        "Quillo.ProcedureCheckVersion",   "Quillo.ProcedureUpdateVersion",   "Quillo.ProcedureCheckResources",
        "Quillo.ProcedureUpdateResources", "Quillo.ProcedurePreload",
    };
    return names;
}

// Each name here needs a registration under GameFramework::Data; order in the list matters.
const std::vector<std::string>& DataManagerNames() {
    // DataAssetsPath and DataPoolParam first: the scene, sound, UI, entity and item managers
    // read them while they load.
    // The profile and the daily tasks last: they read the static tables' managers.
    static const std::vector<std::string> names = {"Quillo.DataPlayer", "Quillo.DataTask"};
    return names;
}

}  // namespace Quillo
