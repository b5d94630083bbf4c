/*
 * Holds the game at the loading form until everything needed for the first scene is ready. OnEnter
 * subscribes, collects the data managers and starts the loads; OnUpdate then passes a row of gates
 * in order: loads done, agreement given, waiting time over. Any gate that is still closed ends the
 * update, and the next one tests them all again. When all are open, SetComponents registers the
 * groups from the loaded data and the player's start-up steps run, before the change to
 * ProcedureLoadingScene. Load failures are reported as fatal.
 */
#include "GameMain/Scripts/Procedure/ProcedurePreload.h"

#include <typeinfo>

#include "Engine/Object.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Extensions/Item/ItemComponent.h"
#include "Framework/Components/ConfigComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Components/SoundComponent.h"
#include "Framework/Components/UIComponent.h"
#include "Framework/Event/LoadEventArgs.h"
#include "Framework/GameFrameworkException.h"
#include "Framework/LoadFailure.h"
#include "Framework/Log.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Item/DataItem.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Sound/DataSound.h"
#include "GameMain/Scripts/Data/UI/DataUI.h"
#include "GameMain/Scripts/Procedure/ProcedureLoadingScene.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/UIAgreementForm.h"
#include "GameMain/Scripts/UI/UIUpdateResourceForm.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "GameMain/Scripts/Utility/LoadManage.h"

namespace Quillo {
using namespace GameFramework;

void ProcedurePreload::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    Log::Info("Enter preload procedure.");
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    // The copy is not destroyed in OnLeave, so it still covers the screen during scene loading.
    // ProcedureLevel removes it when the main form has opened.
    if (builtin && builtin->UpdateResourceFormTemplate())
        m_UpdateResourceForm = Engine::GameObject::Instantiate(builtin->UpdateResourceFormTemplate()->gameObject());
    // Must precede PreloadResources, or a config result that arrives at once would be missed and
    // its flag would stay false.
    Subscribe(true);
    datas.clear();
    if (auto* data = GameEntry::Data()) {
        for (Data* d : data->GetAllData()) {
            auto* db = dynamic_cast<DataBase*>(d);
            // OnUpdate needs IsPreloadReady from each manager, so one that is not a DataBase stops
            // the start-up here instead of being left out of the wait.
            if (!db)
                throw GameFrameworkException(Text::Format("Data {0} is not derive form DataBase", typeid(*d).name()));
            datas.push_back(db);
        }
    }
    PreloadResources();
}

void ProcedurePreload::PreloadResources() {
    std::string config = AssetUtility::GetConfigAsset("DefaultConfig", false);
    // The entry is made before the read starts. In the other order, a read that finishes at once
    // would have its true overwritten with false and OnUpdate would wait for good.
    m_LoadedFlag[config] = false;
    if (auto* configs = GameEntry::Config()) configs->ReadData(config, this);
    if (auto* data = GameEntry::Data()) data->PreLoadAllData();
    SpriteLoadManage::LoadDefaultAtlas();
    MaterialLoadManage::LoadDefaultMaterial();
    SpineLoadManage::LoadDefaultSKData();
    PrefabLoadManage::LoadDefaultPrefab();
}

void ProcedurePreload::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // Covers the assets tracked by name; the data managers and the four load caches answer for
    // themselves through IsPreloadReady.
    for (auto& [name, loaded] : m_LoadedFlag)
        if (!loaded) return;
    for (DataBase* d : datas)
        if (!d->IsPreloadReady()) return;
    if (!SpriteLoadManage::IsPreloadReady() || !MaterialLoadManage::IsPreloadReady() ||
        !SpineLoadManage::IsPreloadReady() || !PrefabLoadManage::IsPreloadReady())
        return;
    SettingComponent* setting = GameEntry::Setting();
    // Read again on each update, so the wait ends as soon as the setting turns true. Without a
    // setting component the answer counts as not agreed.
    bool agreed = setting && setting->GetBool("Agreement", false);
    if (!agreed) {
        // The form is created once, although this branch runs on every update until the player
        // agrees.
        if (!m_UIAgreementForm) {
            BuiltinDataComponent* builtin = GameEntry::BuiltinData();
            if (builtin && builtin->AgreementFormTemplate())
                m_UIAgreementForm = Engine::GameObject::Instantiate(builtin->AgreementFormTemplate()->gameObject());
        }
        return;
    }
    DestroyAgreementForm();
    // Time counts only while all earlier gates are open. With updates of 0.5 s, the first five
    // raise duration to 2.5 and return, and the sixth finds 2.5 < 2.5 false and goes on.
    if (duration < kWaitSeconds) {
        duration += elapseSeconds;
        return;
    }
    // Runs before RunStartupSteps because it calls LoadAllData, so the player's steps find the
    // data loaded.
    SetComponents();
    if (auto* data = GameEntry::Data(); data && data->HasData<DataPlayer>())
        data->GetData<DataPlayer>()->RunStartupSteps();
    // The number is EnumScene::GameScene; ProcedureLoadingScene::OnEnter reads it from the owner.
    owner.SetData<VarInt32>("NextSceneId", 2);
    ChangeState<ProcedureLoadingScene>(owner);
}

void ProcedurePreload::SetComponents() {
    DataComponent* data = GameEntry::Data();
    // Has to come first: the UI, item and sound groups below are all read from the data loaded
    // here.
    if (data) data->LoadAllData();
    if (!data) return;
    if (auto* dataUI = data->HasData<DataUI>() ? data->GetData<DataUI>() : nullptr; dataUI && GameEntry::UI())
        for (const UIGroupData* g : dataUI->GetAllUIGroupData()) GameEntry::UI()->AddUIGroup(g->Name(), g->Depth());
    if (auto* dataItem = data->HasData<DataItem>() ? data->GetData<DataItem>() : nullptr; dataItem && GameEntry::Item())
        for (const ItemGroupData* g : dataItem->GetAllItemGroupData()) {
            // The four pool settings come from a separate parameter record that the group refers
            // to, not from the group row itself.
            const PoolParamData* p = g->PoolParamData();
            GameEntry::Item()->AddItemGroup(g->Name(), p->InstanceAutoReleaseInterval(), p->InstanceCapacity(),
                                            p->InstanceExpireTime(), p->InstancePriority());
        }
    SoundComponent* sound = GameEntry::Sound();
    SettingComponent* setting = GameEntry::Setting();
    if (auto* dataSound = data->HasData<DataSound>() ? data->GetData<DataSound>() : nullptr; dataSound && sound)
        for (const SoundGroupData* g : dataSound->GetAllSoundGroupData()) {
            // The group must exist before SetVolume names it. The row's own volume is only the
            // starting value and is replaced just below.
            sound->AddSoundGroup(g->Name(), g->AvoidBeingReplacedBySamePriority(), g->Mute(), g->Volume(),
                                 g->SoundAgentCount());
            // The key is built from the group name: a group called "Music" reads
            // "Setting.MusicVolume". A player who never changed it gets 1.0, whatever volume the
            // row holds.
            float stored = setting ? setting->GetFloat(Text::Format("Setting.{0}Volume", g->Name()), 1.0f) : 1.0f;
            SoundExtension::SetVolume(sound, g->Name(), stored);
        }
}

void ProcedurePreload::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
    // Covers leaving while the agreement is still on screen, such as at shutdown; otherwise
    // OnUpdate has already removed the form and this does nothing.
    DestroyAgreementForm();
    Subscribe(false);
}

void ProcedurePreload::DestroyAgreementForm() {
    if (!m_UIAgreementForm) return;
    Engine::GameObject::Destroy(m_UIAgreementForm);
    // Cleared so that a repeated call returns early; OnUpdate calls this on every update once the
    // player has agreed.
    m_UIAgreementForm = nullptr;
}

void ProcedurePreload::Subscribe(bool on) {
    // Makes repeated calls harmless and keeps the four subscriptions in step with the flag.
    if (on == m_Subscribed) return;
    EventComponent* events = GameEntry::Event();
    if (!events) return;
    m_Subscribed = on;
    auto configOk = EventHandler::Bind(this, &ProcedurePreload::OnLoadConfigSuccess);
    auto configFail = EventHandler::Bind(this, &ProcedurePreload::OnLoadConfigFailure);
    auto dictOk = EventHandler::Bind(this, &ProcedurePreload::OnLoadDictionarySuccess);
    auto dictFail = EventHandler::Bind(this, &ProcedurePreload::OnLoadDictionaryFailure);
    if (on) {
        events->Subscribe(LoadConfigSuccessEventArgs::EventId, configOk);
        events->Subscribe(LoadConfigFailureEventArgs::EventId, configFail);
        events->Subscribe(LoadDictionarySuccessEventArgs::EventId, dictOk);
        events->Subscribe(LoadDictionaryFailureEventArgs::EventId, dictFail);
    } else {
        events->Unsubscribe(LoadConfigSuccessEventArgs::EventId, configOk);
        events->Unsubscribe(LoadConfigFailureEventArgs::EventId, configFail);
        events->Unsubscribe(LoadDictionarySuccessEventArgs::EventId, dictOk);
        events->Unsubscribe(LoadDictionaryFailureEventArgs::EventId, dictFail);
    }
}

void ProcedurePreload::OnLoadConfigSuccess(void*, GameEventArgs& args) {
    auto& e = static_cast<LoadConfigSuccessEventArgs&>(args);
    if (e.UserData() != this) return;
    // The name in the event must equal the path used as key in PreloadResources. A different
    // spelling would add a second entry and leave the first one false.
    m_LoadedFlag[e.ConfigAssetName()] = true;
    Log::Info("Load config '{0}' OK.", e.ConfigAssetName());
}

void ProcedurePreload::OnLoadConfigFailure(void*, GameEventArgs& args) {
    auto& e = static_cast<LoadConfigFailureEventArgs&>(args);
    if (e.UserData() != this) return;
    // The flag stays false after the report, so preload does not continue without its
    // configuration.
    LoadFailure::ReportFatal(
        Text::Format("the config '{0}' can not be loaded ({1})", e.ConfigAssetName(), e.ErrorMessage()));
}

void ProcedurePreload::OnLoadDictionarySuccess(void*, GameEventArgs& args) {
    auto& e = static_cast<LoadDictionarySuccessEventArgs&>(args);
    if (e.UserData() != this) return;
    // PreloadResources makes no entry for a dictionary, so this may add one. It is true from the
    // start and cannot hold OnUpdate back.
    m_LoadedFlag[e.DictionaryAssetName()] = true;
    Log::Info("Load dictionary '{0}' OK.", e.DictionaryAssetName());
}

void ProcedurePreload::OnLoadDictionaryFailure(void*, GameEventArgs& args) {
    auto& e = static_cast<LoadDictionaryFailureEventArgs&>(args);
    if (e.UserData() != this) return;
    LoadFailure::ReportFatal(
        Text::Format("the dictionary '{0}' can not be loaded ({1})", e.DictionaryAssetName(), e.ErrorMessage()));
}

}  // namespace Quillo
