/*
 * Looks up each framework and game component once, when the entry object starts, and keeps the
 * pointers in static members that the header's accessors return. A component that is not found is
 * logged and left null, and the rest are still collected. The entry that started last is the
 * owner, and only its destruction resets the pointers.
 */
#include "GameMain/Scripts/Base/GameEntry.h"

#include "Extensions/DataManager/DataComponent.h"
#include "Extensions/Item/ItemComponent.h"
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
#include "Framework/Log.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"

namespace Quillo {
namespace {
// A missing component is named in the log instead of surfacing later as a null accessor.
template <class T>
T* Collect(const char* name) {
    // Asked only once per start: a component that registers after this point stays null here until
    // another entry starts.
    T* c = GameFramework::ComponentRegistry::Get<T>();
    if (!c) GameFramework::Log::Error("Game entry can not find the component '{0}'.", name);
    return c;
}
}  // namespace

// Components must already be in the registry by now. Ownership is taken first, so from here on the
// destruction of an earlier entry no longer clears the pointers.
void GameEntry::Start() {
    s_Owner = this;
    InitBuiltinComponents();
    InitCustomComponents();
}

// With entries A and B started in that order, B is the owner: destroying A changes nothing, while
// destroying B sets every accessor back to null. This matters when a new scene's entry starts
// before the old one is destroyed.
void GameEntry::OnDestroy() {
    // The components go with the scene; accessors must not outlive them.
    if (s_Owner == this) ClearAll();
}

// Fills the twenty framework pointers. The lookup goes by the template type; the string serves
// only the log message, so a wrong string would mislead the reader of the log but not the search.
void GameEntry::InitBuiltinComponents() {
    using namespace GameFramework;
    s_Base = Collect<BaseComponent>("Base");
    s_Config = Collect<ConfigComponent>("Config");
    s_DataNode = Collect<DataNodeComponent>("DataNode");
    s_DataTable = Collect<DataTableComponent>("DataTable");
    s_Debugger = Collect<DebuggerComponent>("Debugger");
    s_Download = Collect<DownloadComponent>("Download");
    s_Entity = Collect<EntityComponent>("Entity");
    s_Event = Collect<EventComponent>("Event");
    s_FileSystem = Collect<FileSystemComponent>("FileSystem");
    s_Fsm = Collect<FsmComponent>("Fsm");
    s_Localization = Collect<LocalizationComponent>("Localization");
    s_Network = Collect<NetworkComponent>("Network");
    s_ObjectPool = Collect<ObjectPoolComponent>("ObjectPool");
    s_Procedure = Collect<ProcedureComponent>("Procedure");
    s_Resource = Collect<ResourceComponent>("Resource");
    s_Scene = Collect<SceneComponent>("Scene");
    s_Setting = Collect<SettingComponent>("Setting");
    s_Sound = Collect<SoundComponent>("Sound");
    s_UI = Collect<UIComponent>("UI");
    s_WebRequest = Collect<WebRequestComponent>("WebRequest");
}

void GameEntry::InitCustomComponents() {
    // Overwrites whatever SetBuiltinDataForTests stored earlier, with null if the scene has no
    // such component; a test has to set its own after the entry has started.
    s_BuiltinData = Collect<BuiltinDataComponent>("BuiltinData");
    s_Item = Collect<GameFramework::ItemComponent>("Item");
    s_Data = Collect<GameFramework::DataComponent>("Data");
}

// Must name every static pointer of the class. One added to the Init methods but forgotten here
// would keep pointing at a destroyed component after the scene is gone.
void GameEntry::ClearAll() {
    s_Owner = nullptr;
    s_Base = nullptr;
    s_Config = nullptr;
    s_DataNode = nullptr;
    s_DataTable = nullptr;
    s_Debugger = nullptr;
    s_Download = nullptr;
    s_Entity = nullptr;
    s_Event = nullptr;
    s_FileSystem = nullptr;
    s_Fsm = nullptr;
    s_Localization = nullptr;
    s_Network = nullptr;
    s_ObjectPool = nullptr;
    s_Procedure = nullptr;
    s_Resource = nullptr;
    s_Scene = nullptr;
    s_Setting = nullptr;
    s_Sound = nullptr;
    s_UI = nullptr;
    s_WebRequest = nullptr;
    s_BuiltinData = nullptr;
    s_Item = nullptr;
    s_Data = nullptr;
}

}  // namespace Quillo
