// The base of every game data manager: tables are requested in Preload, the manager is ready
// once every requested asset has arrived, and Load builds the records from the loaded tables.
#pragma once
#include <map>
#include <string>

#include "Extensions/DataManager/Data.h"
#include "Framework/Components/DataTableComponent.h"
#include "Framework/Event/EventHandler.h"
#include "Framework/Event/LoadEventArgs.h"
#include "Framework/GameFrameworkException.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace Quillo {

class EventSubscriber;

class DataBase : public GameFramework::Data {
public:
    DataBase();
    ~DataBase() override;

    // The game's data managers are named in its data namespace ("Quillo.Data.DataPlayer"), the
    // names the configured list and the class registry use.
    std::string Name() const override;

    void Init() final;
    void Preload() final;
    void Load() final;
    void Unload() final;
    void Shutdown() final;

    // True when every requested asset has loaded; true also when nothing was requested.
    bool IsPreloadReady() const;

protected:
    virtual void OnInit() {}
    virtual void OnPreload() {}
    virtual void OnLoad() {}
    virtual void OnUnload() {}
    virtual void OnShutdown() {}

    // Requests the table's binary asset with this manager as the request's user data.
    // Requesting the same asset twice throws.
    void LoadDataTable(const std::string& dataTableName);
    void LoadConfig(const std::string& configName);
    void LoadDictionary(const std::string& dictionaryName);

    void Subscribe(int id, GameFramework::EventHandler handler);
    void UnSubscribe(int id, const GameFramework::EventHandler& handler);

    // The loaded table of row class T, or null when the data-table component has none.
    template <class T>
    static GameFramework::DataTable<T>* GetDataTable() {
        auto* component = GameEntry::DataTable();
        return component ? component->GetDataTable<T>() : nullptr;
    }
    // The loaded table of row class T; throws "Can not get data table <tableName>" when missing.
    template <class T>
    static GameFramework::DataTable<T>* RequireDataTable(const std::string& tableName) {
        auto* table = GetDataTable<T>();
        if (!table) throw GameFramework::GameFrameworkException("Can not get data table " + tableName);
        return table;
    }
    template <class T>
    static GameFramework::DataTable<T>* RequireDataTable() {
        return RequireDataTable<T>(T::kTableName);
    }

    const std::map<std::string, bool>& LoadedFlag() const { return loadedFlag; }

private:
    void OnLoadConfigSuccess(void* sender, GameFramework::LoadConfigSuccessEventArgs& e);
    void OnLoadConfigFailure(void* sender, GameFramework::LoadConfigFailureEventArgs& e);
    void OnLoadDataTableSuccess(void* sender, GameFramework::LoadDataTableSuccessEventArgs& e);
    void OnLoadDataTableFailure(void* sender, GameFramework::LoadDataTableFailureEventArgs& e);
    void OnLoadDictionarySuccess(void* sender, GameFramework::LoadDictionarySuccessEventArgs& e);
    void OnLoadDictionaryFailure(void* sender, GameFramework::LoadDictionaryFailureEventArgs& e);

    void AddFlag(const std::string& assetName);
    void SubscribeLoadEvents();
    void UnsubscribeLoadEvents();

    std::map<std::string, bool> loadedFlag;
    EventSubscriber* eventSubscriber = nullptr;
    bool m_LoadEventsSubscribed = false;
};

}  // namespace Quillo
