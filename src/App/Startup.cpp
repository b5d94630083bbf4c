#include "App/Startup.h"

#include "Engine/Object.h"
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

namespace App {
using namespace GameFramework;

template <class T>
static T* Child(Engine::GameObject* root, const char* name) {
    return Engine::GameObject::Create(name, root)->AddComponent<T>();
}

Engine::GameObject* BuildStartupScene(Engine::Scene& scene) {
    // Created inactive and switched on at the end, so every component is awake before any starts.
    Engine::GameObject* root = Engine::GameObject::CreateIn(&scene, "GameFramework");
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
    root->SetActive(true);
    return root;
}

}  // namespace App
