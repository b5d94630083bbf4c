// The game's entry component. When it starts it collects the framework's components and the
// three the game adds; from then on every service is reached through these static accessors.
#pragma once
#include "Engine/Object.h"

namespace GameFramework {
// Declarations are enough because the accessors only pass pointers along. Code that calls into a
// component has to include that component's own header as well.
class BaseComponent;
class ConfigComponent;
class DataNodeComponent;
class DataTableComponent;
class DebuggerComponent;
class DownloadComponent;
class EntityComponent;
class EventComponent;
class FileSystemComponent;
class FsmComponent;
class LocalizationComponent;
class NetworkComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
class WebRequestComponent;
// These two are collected with the game's own components, although they live in the framework's
// namespace.
class ItemComponent;
class DataComponent;
}  // namespace GameFramework

namespace Quillo {

// The only collected component that belongs to the game's namespace.
class BuiltinDataComponent;

// All state is static, so the accessors need no instance; an instance exists to receive Start and
// OnDestroy from the engine. The pointers are borrowed: nothing here deletes a component.
class GameEntry : public Engine::Component {
public:
    // Null before the entry object has started, or when the scene has no such component.
    static GameFramework::BaseComponent* Base() { return s_Base; }
    // Like the other accessors this only reads a stored pointer, with no lookup and no check, so
    // it is cheap to call often, but the caller must handle null where the component may be
    // absent. Do not keep the result beyond the scene, because clearing the static does not reach
    // copies.
    static GameFramework::ConfigComponent* Config() { return s_Config; }
    static GameFramework::DataNodeComponent* DataNode() { return s_DataNode; }
    static GameFramework::DataTableComponent* DataTable() { return s_DataTable; }
    static GameFramework::DebuggerComponent* Debugger() { return s_Debugger; }
    static GameFramework::DownloadComponent* Download() { return s_Download; }
    static GameFramework::EntityComponent* Entity() { return s_Entity; }
    static GameFramework::EventComponent* Event() { return s_Event; }
    static GameFramework::FileSystemComponent* FileSystem() { return s_FileSystem; }
    static GameFramework::FsmComponent* Fsm() { return s_Fsm; }
    static GameFramework::LocalizationComponent* Localization() { return s_Localization; }
    static GameFramework::NetworkComponent* Network() { return s_Network; }
    static GameFramework::ObjectPoolComponent* ObjectPool() { return s_ObjectPool; }
    static GameFramework::ProcedureComponent* Procedure() { return s_Procedure; }
    static GameFramework::ResourceComponent* Resource() { return s_Resource; }
    static GameFramework::SceneComponent* Scene() { return s_Scene; }
    static GameFramework::SettingComponent* Setting() { return s_Setting; }
    static GameFramework::SoundComponent* Sound() { return s_Sound; }
    static GameFramework::UIComponent* UI() { return s_UI; }
    static GameFramework::WebRequestComponent* WebRequest() { return s_WebRequest; }
    // Comes from the scene at Start or from the test setter below, whichever ran last.
    static BuiltinDataComponent* BuiltinData() { return s_BuiltinData; }
    // Tests that build a partial scene supply the built-in data component themselves.
    static void SetBuiltinDataForTests(BuiltinDataComponent* c) { s_BuiltinData = c; }
    static GameFramework::ItemComponent* Item() { return s_Item; }
    static GameFramework::DataComponent* Data() { return s_Data; }

protected:
    // Takes ownership of the statics and fills them; before the first call all accessors return
    // null, apart from built-in data supplied by a test.
    void Start() override;
    // Clears the statics only if this instance is still the owner, so an old entry cannot wipe
    // what a newer one collected.
    void OnDestroy() override;

private:
    // Adding a component takes a forward declaration, an accessor, a static pointer, a Collect
    // line in one of these two methods and a reset in ClearAll.
    static void InitBuiltinComponents();
    static void InitCustomComponents();
    // Also drops the owner, so a later OnDestroy from any entry does nothing until one starts
    // again.
    static void ClearAll();

    // The entry whose Start ran last, null when none is active. It is compared with this in
    // OnDestroy and is not exposed.
    static inline GameEntry* s_Owner = nullptr;
    // Being inline, these statics are defined right here and shared by every source file that
    // includes the header, with no separate definition in the .cpp. They start as null before any
    // dynamic initialisation, so even early calls read null and not garbage.
    static inline GameFramework::BaseComponent* s_Base = nullptr;
    static inline GameFramework::ConfigComponent* s_Config = nullptr;
    static inline GameFramework::DataNodeComponent* s_DataNode = nullptr;
    static inline GameFramework::DataTableComponent* s_DataTable = nullptr;
    static inline GameFramework::DebuggerComponent* s_Debugger = nullptr;
    static inline GameFramework::DownloadComponent* s_Download = nullptr;
    static inline GameFramework::EntityComponent* s_Entity = nullptr;
    static inline GameFramework::EventComponent* s_Event = nullptr;
    static inline GameFramework::FileSystemComponent* s_FileSystem = nullptr;
    static inline GameFramework::FsmComponent* s_Fsm = nullptr;
    static inline GameFramework::LocalizationComponent* s_Localization = nullptr;
    static inline GameFramework::NetworkComponent* s_Network = nullptr;
    static inline GameFramework::ObjectPoolComponent* s_ObjectPool = nullptr;
    static inline GameFramework::ProcedureComponent* s_Procedure = nullptr;
    static inline GameFramework::ResourceComponent* s_Resource = nullptr;
    static inline GameFramework::SceneComponent* s_Scene = nullptr;
    static inline GameFramework::SettingComponent* s_Setting = nullptr;
    static inline GameFramework::SoundComponent* s_Sound = nullptr;
    static inline GameFramework::UIComponent* s_UI = nullptr;
    static inline GameFramework::WebRequestComponent* s_WebRequest = nullptr;
    // The one pointer that can be set from outside the class, through SetBuiltinDataForTests;
    // ClearAll resets it too, but only when the owning entry is destroyed.
    static inline BuiltinDataComponent* s_BuiltinData = nullptr;
    static inline GameFramework::ItemComponent* s_Item = nullptr;
    static inline GameFramework::DataComponent* s_Data = nullptr;
};

}  // namespace Quillo
