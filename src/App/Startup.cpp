/*
 * Builds the game's launch scene in code: the framework components, then the game's entry with its
 * data, templates and services. Everything is hung under an inactive root and configured there,
 * and switching the root on at the end wakes it all together. Texts and layouts are read from the
 * content root, which has to be set beforehand. A missing one does not stop the build.
 */
#include "App/Startup.h"

#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Device.h"
#include "Engine/Object.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Extensions/Item/ItemComponent.h"
#include "Framework/AtomicFile.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/ConfigComponent.h"
#include "Framework/Components/DataNodeComponent.h"
#include "Framework/Components/DataTableComponent.h"
#include "Framework/Components/DebuggerComponent.h"
#include "Framework/Components/DownloadComponent.h"
#include "Framework/Components/EntityComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/FileSystemComponent.h"
#include "Framework/Components/FsmComponent.h"
#include "Framework/Components/LocalizationComponent.h"
#include "Framework/Components/NetworkComponent.h"
#include "Framework/Components/ObjectPoolComponent.h"
#include "Framework/Components/ProcedureComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Components/SceneComponent.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Components/SoundComponent.h"
#include "Framework/Components/UIComponent.h"
#include "Framework/Components/WebRequestComponent.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Localization/JsonLocallizationHelper.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/Managers/ServiceBridgeSetup.h"
#include "GameMain/Scripts/Procedure/GameClasses.h"
#include "GameMain/Scripts/UI/UGuiGroupHelper.h"
#include "GameMain/Scripts/UI/UIAgreementForm.h"
#include "GameMain/Scripts/UI/UIUpdateResourceForm.h"
#include "GameMain/Scripts/Utility/NetUtility.h"

namespace App {
using namespace GameFramework;

// Built-in texts of the content tree; a missing file is an absent text asset.
static std::optional<std::string> ReadBuiltinText(const char* assetName) {
    auto path = std::filesystem::path(Engine::Device::ContentRoot()) / assetName;
    return AtomicFile::ReadAll(path.string());
}

// Gives the component an object of its own under root. The object owns it; the returned pointer is
// only for setting it up.
template <class T>
static T* Child(Engine::GameObject* root, const char* name) {
    return Engine::GameObject::Create(name, root)->AddComponent<T>();
}

// A built-in template from its layout file; a missing or broken layout leaves a bare object
// with the component, so start-up still runs (with the error logged).
template <class T>
static T* BuiltinTemplate(Engine::GameObject* holder, const char* assetName) {
    // Three outcomes lead to the bare object at the end: no file, a layout that yields no object,
    // and one whose top object lacks T. The result is therefore always a component that can be
    // used as a template.
    std::optional<std::string> text = ReadBuiltinText(assetName);
    Engine::GameObject* go = text ? Layout::Instantiate(*text, holder->transform(), assetName) : nullptr;
    if (!text) Log::Error("Built-in layout '{0}' is missing.", assetName);
    if (go) {
        if (T* c = go->GetComponent<T>()) return c;
        Log::Error("Built-in layout '{0}' has no {1} component.", assetName, go->name());
        // The rejected object already hangs under the holder, so it is removed before the bare one
        // takes its place.
        Engine::GameObject::DestroyImmediate(go);
    }
    // The file name without its extension names the object: ".../UIAgreementForm.json" gives
    // "UIAgreementForm".
    std::string name = std::filesystem::path(assetName).stem().string();
    return Engine::GameObject::Create(name, holder)->AddComponent<T>();
}

// Call it after the content root is set and before the first step of the loop.
Engine::GameObject* BuildStartupScene(Engine::Scene& scene) {
    // Created inactive and switched on at the end, so every component is awake before any starts.
    Engine::GameObject* root = Engine::GameObject::CreateIn(&scene, "GameFramework");
    // Has to come before the first child is added, or components would wake one by one while
    // others are still missing.
    root->SetActive(false);
    Engine::GameObject* builtin = Engine::GameObject::Create("Builtin", root);
    Child<BaseComponent>(builtin, "Base");
    Child<ConfigComponent>(builtin, "Config");
    Child<DataNodeComponent>(builtin, "Data Node");
    Child<DataTableComponent>(builtin, "Data Table");
    Child<DebuggerComponent>(builtin, "Debugger");
    Child<DownloadComponent>(builtin, "Download");
    Child<EntityComponent>(builtin, "Entity");
    Child<EventComponent>(builtin, "Event");
    Child<FileSystemComponent>(builtin, "File System");
    Child<FsmComponent>(builtin, "FSM");
    Child<LocalizationComponent>(builtin, "Localization");
    Child<NetworkComponent>(builtin, "Network");
    Child<ObjectPoolComponent>(builtin, "Object Pool");
    Child<ProcedureComponent>(builtin, "Procedure");
    Child<ResourceComponent>(builtin, "Resource");
    Child<SceneComponent>(builtin, "Scene");
    Child<SettingComponent>(builtin, "Setting");
    Child<SoundComponent>(builtin, "Sound");
    Child<UIComponent>(builtin, "UI");
    Child<WebRequestComponent>(builtin, "Web Request");

    // The procedures and data modules are handed over below as names, so the classes behind them
    // are registered first.
    Quillo::RegisterGameClasses();
    // The true makes the search include inactive objects. The root is still off here, so without
    // it the components just added would not be found.
    auto* procedure = builtin->GetComponentInChildren<ProcedureComponent>(true);
    procedure->SetAvailableProcedureTypeNames(Quillo::AvailableProcedureNames());
    // The start procedure is given by its full name, namespace included.
    procedure->SetEntranceProcedureTypeName("Quillo.ProcedureLaunch");
    auto* localization = builtin->GetComponentInChildren<LocalizationComponent>(true);
    // The component takes ownership of the helper.
    localization->SetLocalizationHelper(std::make_unique<Quillo::JsonLocallizationHelper>());
    // The factory may run long after this function has returned; it captures nothing, so it
    // depends on no local here.
    builtin->GetComponentInChildren<UIComponent>(true)->SetUIGroupHelperFactory(
        [](Engine::GameObject* group) { return group->AddComponent<Quillo::UGuiGroupHelper>(); });

    // The game's entry: it comes first on its object so it has collected every component
    // before the added components start.
    Engine::GameObject* customs = Engine::GameObject::Create("Customs", root);
    Engine::GameObject* entry = Engine::GameObject::Create("Game Entry", customs);
    entry->AddComponent<Quillo::GameEntry>();
    auto* builtinData = entry->AddComponent<Quillo::BuiltinDataComponent>();
    entry->AddComponent<ItemComponent>();
    auto* data = entry->AddComponent<DataComponent>();
    // The modules keep the order in which DataManagerNames lists them.
    std::vector<DataModuleEntry> items;
    for (auto& name : Quillo::DataManagerNames()) items.push_back({true, name});
    data->SetDataItems(std::move(items));

    // An absent file is passed on as an empty optional. Unlike a missing layout, it is not logged
    // here.
    builtinData->SetBuildInfoTextAsset(ReadBuiltinText("Assets/GameMain/Configs/BuildInfo.json"));
    builtinData->SetDefaultDictionaryTextAsset(ReadBuiltinText("Assets/GameMain/Localization/DefaultDictionary.json"));
    // Templates sit under an inactive holder; their copies start active.
    Engine::GameObject* templates = Engine::GameObject::Create("Templates", entry);
    // Switched off before the layouts are built into it, and it stays off when the root is
    // switched on, so the templates themselves do not wake with the rest.
    templates->SetActive(false);
    builtinData->SetUpdateResourceFormTemplate(BuiltinTemplate<Quillo::UIUpdateResourceForm>(
        templates, "Assets/GameMain/UI/UIForms/UIUpdateResourceForm.json"));
    builtinData->SetAgreementFormTemplate(
        BuiltinTemplate<Quillo::UIAgreementForm>(templates, "Assets/GameMain/UI/UIForms/UIAgreementForm.json"));

    // Scene services: the network-time probe and the analytics facade.
    Engine::GameObject::Create("NetUtility", customs)->AddComponent<NetUtility>();
    // Like NetUtility, it hangs under Customs and so wakes with the root.
    Engine::GameObject::Create("GameAnalyticsManager", customs)->AddComponent<GameAnalyticsManager>();

    // From here on components wake, so the names, helpers, texts and templates they read must all
    // be set above this line. A new component that needs set-up belongs before it too.
    root->SetActive(true);
    // The publisher's service bridge (simulated on the desktop) lives in objects of its own.
    Quillo::ServiceBridgeSetup::Create();
    return root;
}

}  // namespace App
