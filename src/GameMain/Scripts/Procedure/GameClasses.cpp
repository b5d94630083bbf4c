/*
 * Ties class names to C++ types so the framework can build procedures, data managers, scene
 * components and forms from text. RegisterGameClasses fills the registries, and the two name lists
 * say which registered classes are created and in what order. A name must therefore be spelled the
 * same in the registry and in its list. ConfigureEngine is separate and hands the engine its
 * settings.
 */
#include "GameMain/Scripts/Procedure/GameClasses.h"

#include "Engine/EngineSettings.h"
#include "Engine/Render/Camera.h"
#include "Framework/ClassRegistry.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Procedure/ProcedureManager.h"
#include "GameMain/Scripts/Camera/CameraControl.h"
#include "GameMain/Scripts/Data/AssetsPath/DataAssetsPath.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Dialogue/DataDialogue.h"
#include "GameMain/Scripts/Data/Entity/DataEntity.h"
#include "GameMain/Scripts/Data/Function/DataFunction.h"
#include "GameMain/Scripts/Data/Gacha/DataGacha.h"
#include "GameMain/Scripts/Data/Guide/DataGuide.h"
#include "GameMain/Scripts/Data/Item/DataItem.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/PiggyBank/DataPiggyBank.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/PoolParam/DataPoolParam.h"
#include "GameMain/Scripts/Data/Privilege/DataPrivilege.h"
#include "GameMain/Scripts/Data/Rune/DataRune.h"
#include "GameMain/Scripts/Data/Scene/DataScene.h"
#include "GameMain/Scripts/Data/Setting/DataSetting.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Data/Sound/DataSound.h"
#include "GameMain/Scripts/Data/StarterPackage/DataStarterPackage.h"
#include "GameMain/Scripts/Data/Task/DataTask.h"
#include "GameMain/Scripts/Data/UI/DataUI.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Level/LevelManager.h"
#include "GameMain/Scripts/Procedure/Procedures.h"
#include "GameMain/Scripts/UI/ImproveForms.h"
#include "GameMain/Scripts/UI/MetaForms.h"
#include "GameMain/Scripts/UI/OfferForms.h"
#include "GameMain/Scripts/UI/ScreenForms.h"
#include "GameMain/Scripts/UI/UIClasses.h"
#include "GameMain/Scripts/UI/UpgradeForms.h"

#ifdef QUILLO_DEVELOPER_TOOLS
#include "GameMain/Scripts/DevTools/GM.h"
#endif
#include "Platform/LocalizationPackage.h"

namespace Quillo {

// Must run before the framework creates anything by name. Registration only records how to build a
// type; no procedure or data manager is constructed here.
void RegisterGameClasses() {
    RegisterUIClasses();
    using GameFramework::ClassRegistry;
    using GameFramework::ProcedureBase;
    // These eleven names match AvailableProcedureNames() entry for entry. A new procedure needs a
    // line in both places: registered only here it is not in the list of those to create, and
    // listed only there its name has no type behind it.
    ClassRegistry<ProcedureBase>::Register<ProcedureLaunch>("Quillo.ProcedureLaunch");
    ClassRegistry<ProcedureBase>::Register<ProcedureSplash>("Quillo.ProcedureSplash");
    ClassRegistry<ProcedureBase>::Register<ProcedureInitResources>("Quillo.ProcedureInitResources");
    ClassRegistry<ProcedureBase>::Register<ProcedureCheckVersion>("Quillo.ProcedureCheckVersion");
    ClassRegistry<ProcedureBase>::Register<ProcedureUpdateVersion>("Quillo.ProcedureUpdateVersion");
    ClassRegistry<ProcedureBase>::Register<ProcedureCheckResources>("Quillo.ProcedureCheckResources");
    ClassRegistry<ProcedureBase>::Register<ProcedureUpdateResources>("Quillo.ProcedureUpdateResources");
    ClassRegistry<ProcedureBase>::Register<ProcedurePreload>("Quillo.ProcedurePreload");
    ClassRegistry<ProcedureBase>::Register<ProcedureLoadingScene>("Quillo.ProcedureLoadingScene");
    ClassRegistry<ProcedureBase>::Register<ProcedureMenu>("Quillo.ProcedureMenu");
    ClassRegistry<ProcedureBase>::Register<ProcedureLevel>("Quillo.ProcedureLevel");
    // Scene components the game scene's description names.
    GameFramework::Layout::SetWordSource(
        [](const std::string& key) { return Platform::LocalizationPackage::GetText(key); });
    // Registered under the bare type name, without the Quillo prefix that procedures and data
    // managers carry, so scene descriptions must use the short form.
    GameFramework::Layout::RegisterComponent<LevelManager>("LevelManager");
    GameFramework::Layout::RegisterComponent<CameraControl>("CameraControl");
    // Registers Camera only when the name is still free, so a builder registered earlier stays in
    // force.
    if (!GameFramework::Layout::HasComponent("Camera"))
        GameFramework::Layout::RegisterComponent(
            "Camera", [](Engine::GameObject& node, const nlohmann::json& d) -> Engine::Component* {
                auto* camera = node.AddComponent<Engine::Camera>();
                // The camera's own value is the fallback: a description with orthographicSize 7.5
                // sets 7.5, and one without the key leaves the engine's default untouched.
                camera->orthographicSize = d.value("orthographicSize", camera->orthographicSize);
                return camera;
            });
    // Data managers, under the names DataManagerNames() lists.
    using GameFramework::Data;
    // The order of these lines does not set the load order; DataManagerNames() does. The same 23
    // names appear in both, and keeping the two in the same sequence makes a forgotten entry easy
    // to spot.
    ClassRegistry<Data>::Register<DataAssetsPath>("Quillo.Data.DataAssetsPath");
    ClassRegistry<Data>::Register<DataPoolParam>("Quillo.Data.DataPoolParam");
    ClassRegistry<Data>::Register<DataScene>("Quillo.Data.DataScene");
    ClassRegistry<Data>::Register<DataSetting>("Quillo.Data.DataSetting");
    ClassRegistry<Data>::Register<DataSound>("Quillo.Data.DataSound");
    ClassRegistry<Data>::Register<DataUI>("Quillo.Data.DataUI");
    ClassRegistry<Data>::Register<DataEntity>("Quillo.Data.DataEntity");
    ClassRegistry<Data>::Register<DataItem>("Quillo.Data.DataItem");
    ClassRegistry<Data>::Register<DataLevel>("Quillo.Data.DataLevel");
    ClassRegistry<Data>::Register<DataUnit>("Quillo.Data.DataUnit");
    ClassRegistry<Data>::Register<DataSkill>("Quillo.Data.DataSkill");
    ClassRegistry<Data>::Register<DataCard>("Quillo.Data.DataCard");
    ClassRegistry<Data>::Register<DataGacha>("Quillo.Data.DataGacha");
    ClassRegistry<Data>::Register<DataRune>("Quillo.Data.DataRune");
    ClassRegistry<Data>::Register<DataShop>("Quillo.Data.DataShop");
    ClassRegistry<Data>::Register<DataPrivilege>("Quillo.Data.DataPrivilege");
    ClassRegistry<Data>::Register<DataStarterPackage>("Quillo.Data.DataStarterPackage");
    ClassRegistry<Data>::Register<DataPiggyBank>("Quillo.Data.DataPiggyBank");
    ClassRegistry<Data>::Register<DataFunction>("Quillo.Data.DataFunction");
    ClassRegistry<Data>::Register<DataGuide>("Quillo.Data.DataGuide");
    ClassRegistry<Data>::Register<DataDialogue>("Quillo.Data.DataDialogue");
    ClassRegistry<Data>::Register<DataPlayer>("Quillo.Data.DataPlayer");
    ClassRegistry<Data>::Register<DataTask>("Quillo.Data.DataTask");
    RegisterScreenForms();
#ifdef QUILLO_DEVELOPER_TOOLS
    // Compiled only when QUILLO_DEVELOPER_TOOLS is defined, the same condition that includes its
    // header above; other builds have no developer tool classes to create by name.
    RegisterDevToolClasses();
#endif
    RegisterOfferForms();
    RegisterMetaForms();
    RegisterUpgradeForms();
    RegisterImproveForms();
}

// Fills a local settings object and moves it into the engine in one call, so the engine receives
// the complete set at once. Fields not assigned here keep the defaults of EngineSettings.
void ConfigureEngine() {
    Engine::EngineSettings settings;
    settings.applicationName = "quillo";
    // Both this path and the physics one below are relative and start at Assets, so they depend on
    // the root the engine resolves content against.
    settings.atlasDirectory = "Assets/GameMain/Res/Atlas";
    settings.physicsLayerSettings = "Assets/GameMain/Configs/PhysicsLayers.json";
    // The position in this list is the layer's rank, so inserting a name in the middle shifts
    // those after it: Effect is at index 3 now and would move to 4. Content refers to layers by
    // these spellings, so renaming one here means renaming it there.
    settings.sortingLayers = {"Background", "Ground", "Unit", "Effect", "Room", "UI"};
    Engine::EngineSettings::Configure(std::move(settings));
}

// Being listed makes a procedure available, not active; the running procedure picks its successor
// with ChangeState. ProcedureCheckVersion, for example, goes to ProcedureUpdateVersion or skips it
// for ProcedureCheckResources, so the list is not the path taken at run time.
const std::vector<std::string>& AvailableProcedureNames() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the returned reference.
    static const std::vector<std::string> names = {
        "Quillo.ProcedureLaunch",          "Quillo.ProcedureSplash",
        "Quillo.ProcedureInitResources",   "Quillo.ProcedureCheckVersion",
        "Quillo.ProcedureUpdateVersion",   "Quillo.ProcedureCheckResources",
        "Quillo.ProcedureUpdateResources", "Quillo.ProcedurePreload",
        "Quillo.ProcedureLoadingScene",    "Quillo.ProcedureMenu",
        "Quillo.ProcedureLevel",
    };
    return names;
}

// The sequence is a dependency order: a manager must stand after those it reads while loading.
// Moving DataPlayer above DataLevel, for instance, would let the profile load before the static
// tables it reads. A new static table belongs before DataPlayer, and it also needs a registration
// in RegisterGameClasses().
const std::vector<std::string>& DataManagerNames() {
    // DataAssetsPath and DataPoolParam first: the scene, sound, UI, entity and item managers
    // read them while they load.
    // Further managers are appended after the resource managers.
    static const std::vector<std::string> names = {
        "Quillo.Data.DataAssetsPath",
        "Quillo.Data.DataPoolParam",
        "Quillo.Data.DataScene",
        "Quillo.Data.DataSetting",
        "Quillo.Data.DataSound",
        "Quillo.Data.DataUI",
        "Quillo.Data.DataEntity",
        "Quillo.Data.DataItem",
        // The game's static tables; none reads another manager while it loads.
        "Quillo.Data.DataLevel",
        "Quillo.Data.DataUnit",
        "Quillo.Data.DataSkill",
        "Quillo.Data.DataCard",
        "Quillo.Data.DataGacha",
        "Quillo.Data.DataRune",
        "Quillo.Data.DataShop",
        "Quillo.Data.DataPrivilege",
        "Quillo.Data.DataStarterPackage",
        "Quillo.Data.DataPiggyBank",
        "Quillo.Data.DataFunction",
        "Quillo.Data.DataGuide",
        "Quillo.Data.DataDialogue",
        // The profile and the daily tasks last: they read the static managers.
        "Quillo.Data.DataPlayer",
        "Quillo.Data.DataTask",
    };
    // Returned by const reference, so callers share the one list and cannot reorder it.
    return names;
}

}  // namespace Quillo
