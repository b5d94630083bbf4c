/*
 * Tracks the assets a data manager asks for and tells when they have all arrived. Preload binds
 * the load-event handlers and lets the derived class make its requests; each request enters a
 * false flag in loadedFlag, which the matching success event turns true. Load unbinds those
 * handlers before the derived class builds its data. Events a derived class subscribes to for
 * itself go through a separate subscriber, which lives until Unload or destruction.
 */
#include "GameMain/Scripts/Data/Base/DataBase.h"

#include "Framework/Components/ConfigComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/LocalizationComponent.h"
#include "Framework/Event/EventManager.h"
#include "Framework/GameFrameworkModule.h"
#include "Framework/LoadFailure.h"
#include "Framework/Log.h"
#include "Framework/ReferencePool.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"
#include "GameMain/Scripts/Event/EventSubscriber.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"

namespace Quillo {

std::string DataBase::Name() const {
    std::string name = GameFramework::Data::Name();
    const std::string game = "Quillo.";
    // "Quillo.DataPlayer" has no further dot after the prefix and becomes
    // "Quillo.Data.DataPlayer"; a name that already has a deeper namespace, or lies outside
    // "Quillo.", is returned unchanged.
    if (name.compare(0, game.size(), game) == 0 && name.find('.', game.size()) == std::string::npos)
        name.insert(game.size(), "Data.");
    return name;
}
using namespace GameFramework;

DataBase::DataBase() = default;

DataBase::~DataBase() {
    // A manager freed before its Load must not leave handlers bound to it behind.
    UnsubscribeLoadEvents();
    if (eventSubscriber) {
        ReferencePool::Release(eventSubscriber);
        eventSubscriber = nullptr;
    }
}

void DataBase::Init() {
    OnInit();
}

void DataBase::Preload() {
    // The handlers must be bound before OnPreload makes its requests, so that no result can be
    // reported while nobody is listening.
    SubscribeLoadEvents();
    OnPreload();
}

void DataBase::Load() {
    // From here on load results no longer reach this manager, so requests belong in OnPreload; one
    // made in OnLoad would never have its flag set.
    UnsubscribeLoadEvents();
    OnLoad();
}

void DataBase::Unload() {
    // The derived class's own event handlers are removed before OnUnload frees its data, so none
    // of them can run on data that is gone.
    if (eventSubscriber) {
        eventSubscriber->UnSubscribeAll();
        ReferencePool::Release(eventSubscriber);
        eventSubscriber = nullptr;
    }
    OnUnload();
}

void DataBase::Shutdown() {
    OnShutdown();
}

bool DataBase::IsPreloadReady() const {
    // A failed load leaves its flag false, so one failure is enough to keep the manager from
    // becoming ready.
    for (const auto& [name, loaded] : loadedFlag)
        if (!loaded) return false;
    return true;
}

namespace {
// Handler keys for the six load events, so each (manager, handler) pair is found again.
template <class E, class C>
EventHandler Handler(C* owner, void (C::*method)(void*, E&)) {
    return EventHandler::Bind(owner, method);
}
}  // namespace

void DataBase::SubscribeLoadEvents() {
    // Makes a repeated call harmless: each handler is bound once until UnsubscribeLoadEvents
    // lowers the flag.
    if (m_LoadEventsSubscribed) return;
    EventComponent* events = GameEntry::Event();
    if (!events) throw GameFrameworkException("Event component is invalid.");
    events->Subscribe(LoadConfigSuccessEventArgs::EventId, Handler(this, &DataBase::OnLoadConfigSuccess));
    events->Subscribe(LoadConfigFailureEventArgs::EventId, Handler(this, &DataBase::OnLoadConfigFailure));
    events->Subscribe(LoadDataTableSuccessEventArgs::EventId, Handler(this, &DataBase::OnLoadDataTableSuccess));
    events->Subscribe(LoadDataTableFailureEventArgs::EventId, Handler(this, &DataBase::OnLoadDataTableFailure));
    events->Subscribe(LoadDictionarySuccessEventArgs::EventId, Handler(this, &DataBase::OnLoadDictionarySuccess));
    events->Subscribe(LoadDictionaryFailureEventArgs::EventId, Handler(this, &DataBase::OnLoadDictionaryFailure));
    m_LoadEventsSubscribed = true;
}

void DataBase::UnsubscribeLoadEvents() {
    if (!m_LoadEventsSubscribed) return;
    // Lowered before the module look-up, so the manager counts as unsubscribed even when the event
    // module no longer exists and there is nothing left to remove.
    m_LoadEventsSubscribed = false;
    // Straight to the module: this also runs while the scene is torn down.
    auto* events = GameFrameworkEntry::FindModule<EventManager>();
    if (!events) return;
    const auto drop = [events](int id, const EventHandler& h) {
        // A handler that is no longer registered is passed over, which lets the remaining ones
        // still be dropped.
        if (events->Check(id, h)) events->Unsubscribe(id, h);
    };
    drop(LoadConfigSuccessEventArgs::EventId, Handler(this, &DataBase::OnLoadConfigSuccess));
    drop(LoadConfigFailureEventArgs::EventId, Handler(this, &DataBase::OnLoadConfigFailure));
    drop(LoadDataTableSuccessEventArgs::EventId, Handler(this, &DataBase::OnLoadDataTableSuccess));
    drop(LoadDataTableFailureEventArgs::EventId, Handler(this, &DataBase::OnLoadDataTableFailure));
    drop(LoadDictionarySuccessEventArgs::EventId, Handler(this, &DataBase::OnLoadDictionarySuccess));
    drop(LoadDictionaryFailureEventArgs::EventId, Handler(this, &DataBase::OnLoadDictionaryFailure));
}

void DataBase::AddFlag(const std::string& assetName) {
    // emplace leaves an existing entry untouched and reports false, so a duplicate request throws
    // without resetting a flag that may already be true.
    if (!loadedFlag.emplace(assetName, false).second) {
        throw GameFrameworkException("An item with the same key has already been added. Key: " + assetName);
    }
}

void DataBase::LoadDataTable(const std::string& dataTableName) {
    // The flag is keyed by the asset name, not the table name, because the asset name is what the
    // load events carry back.
    const std::string assetName = AssetUtility::GetDataTableAsset(dataTableName, true);
    // The flag must exist before the request starts. If a load finished at once, its success
    // handler would create the entry itself, and adding the flag afterwards would throw as a
    // duplicate.
    AddFlag(assetName);
    DataTableComponent* component = GameEntry::DataTable();
    if (!component) throw GameFrameworkException("Data table component is invalid.");
    // Passing this as user data is what lets the handlers below tell their own requests from those
    // of other managers.
    DataTableExtension::LoadDataTable(*component, dataTableName, assetName, this);
}

void DataBase::LoadConfig(const std::string& configName) {
    const std::string assetName = AssetUtility::GetConfigAsset(configName, false);
    // Same order as in LoadDataTable: flag first, request second.
    AddFlag(assetName);
    ConfigComponent* component = GameEntry::Config();
    if (!component) throw GameFrameworkException("Config component is invalid.");
    component->ReadData(assetName, this);
}

void DataBase::LoadDictionary(const std::string& dictionaryName) {
    const std::string assetName = AssetUtility::GetDictionaryAsset(dictionaryName, false);
    AddFlag(assetName);
    LocalizationComponent* component = GameEntry::Localization();
    if (!component) throw GameFrameworkException("Localization component is invalid.");
    component->ReadData(assetName, this);
}

void DataBase::Subscribe(int id, EventHandler handler) {
    // Created at the first subscription, so a manager that listens to nothing of its own never
    // holds a subscriber.
    if (!eventSubscriber) eventSubscriber = EventSubscriber::Create(this);
    eventSubscriber->Subscribe(id, std::move(handler));
}

void DataBase::UnSubscribe(int id, const EventHandler& handler) {
    if (eventSubscriber) eventSubscriber->UnSubscribe(id, handler);
}

void DataBase::OnLoadConfigSuccess(void*, LoadConfigSuccessEventArgs& e) {
    // Load events reach every subscribed manager; without this test, a config requested elsewhere
    // would add a foreign entry to loadedFlag.
    if (e.UserData() != this) return;
    loadedFlag[e.ConfigAssetName()] = true;
    Log::Info("Load config '{0}' OK.", e.ConfigAssetName());
}

void DataBase::OnLoadConfigFailure(void*, LoadConfigFailureEventArgs& e) {
    if (e.UserData() != this) return;
    // The flag is left alone, so IsPreloadReady keeps answering false after the report.
    LoadFailure::ReportFatal(
        Text::Format("the config '{0}' can not be loaded ({1})", e.ConfigAssetName(), e.ErrorMessage()));
}

void DataBase::OnLoadDataTableSuccess(void*, LoadDataTableSuccessEventArgs& e) {
    if (e.UserData() != this) return;
    loadedFlag[e.DataTableAssetName()] = true;
    Log::Info("Load data table '{0}' OK.", e.DataTableAssetName());
}

void DataBase::OnLoadDataTableFailure(void*, LoadDataTableFailureEventArgs& e) {
    if (e.UserData() != this) return;
    LoadFailure::ReportFatal(
        Text::Format("the data table '{0}' can not be loaded ({1})", e.DataTableAssetName(), e.ErrorMessage()));
}

void DataBase::OnLoadDictionarySuccess(void*, LoadDictionarySuccessEventArgs& e) {
    if (e.UserData() != this) return;
    loadedFlag[e.DictionaryAssetName()] = true;
    Log::Info("Load dictionary '{0}' OK.", e.DictionaryAssetName());
}

void DataBase::OnLoadDictionaryFailure(void*, LoadDictionaryFailureEventArgs& e) {
    if (e.UserData() != this) return;
    LoadFailure::ReportFatal(
        Text::Format("the dictionary '{0}' can not be loaded ({1})", e.DictionaryAssetName(), e.ErrorMessage()));
}

}  // namespace Quillo
