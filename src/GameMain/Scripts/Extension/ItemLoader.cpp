/*
 * Tracks one owner's item shows from request to hide. ShowItem files the callback under a new
 * serial id and asks the item component for the item; the success event later files the item under
 * the same id and runs the callback. A callback entry without an item therefore marks a show still
 * on its way, and the hide methods rely on that to choose between hiding and cancelling. Create
 * subscribes to the events and Clear unsubscribes.
 */
#include "GameMain/Scripts/Extension/ItemLoader.h"

#include "Framework/Components/EventComponent.h"
#include "Framework/Event/EventManager.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace Quillo {
using namespace GameFramework;

ItemLoader* ItemLoader::Create(void* owner, std::string ownerName) {
    auto* l = ReferencePool::Acquire<ItemLoader>();
    l->m_Owner = owner;
    // An owner without a name is logged by its address.
    l->m_OwnerName = ownerName.empty() ? Text::Format("{0}", reinterpret_cast<uintptr_t>(owner)) : std::move(ownerName);
    if (EventComponent* events = GameEntry::Event()) {
        events->Subscribe(ShowItemSuccessEventArgs::EventId, EventHandler::Bind(l, &ItemLoader::OnShowItemSuccess));
        events->Subscribe(ShowItemFailureEventArgs::EventId, EventHandler::Bind(l, &ItemLoader::OnShowItemFail));
        l->m_Subscribed = true;
    }
    return l;
}

int ItemLoader::ShowItem(int itemId, ItemLogicType type, Callback onShowSuccess, IReference* userData) {
    int serialId = ItemExtension::GenerateSerialId(GameEntry::Item());
    // Filed before the show is issued, so the success event finds its entry however early it
    // comes.
    dicCallback[serialId] = std::move(onShowSuccess);
    if (GameEntry::Item())
        ItemExtension::ShowItem(GameEntry::Item(), serialId, itemId, type, userData);
    else if (userData)
        ReferencePool::Release(userData);
    return serialId;
}

Item* ItemLoader::GetItem(int serialId) const {
    auto it = dicSerial2Item.find(serialId);
    return it == dicSerial2Item.end() ? nullptr : it->second;
}

void ItemLoader::OnShowItemSuccess(void*, ShowItemSuccessEventArgs& e) {
    ItemComponent* items = GameEntry::Item();
    if (!items || items->GetItem(e.ItemId()) != e.Item()) return;  // hidden since the event was queued
    auto it = dicCallback.find(e.ItemId());
    // The events also report items that other owners show; a serial without an entry here is not
    // this loader's, or was hidden already.
    if (it == dicCallback.end()) return;
    dicSerial2Item[e.ItemId()] = e.Item();
    // Called through a copy, because the callback may hide this very item, and that erases the map
    // entry holding the function.
    Callback cb = it->second;
    if (cb) cb(e.Item());
}

void ItemLoader::OnShowItemFail(void*, ShowItemFailureEventArgs& e) {
    // The erase count doubles as the ownership test: a failure of someone else's show removes
    // nothing and logs nothing.
    if (dicCallback.erase(e.ItemId()))
        Log::Warning("{0} Show item failure with error message '{1}'.", m_OwnerName, e.ErrorMessage());
}

void ItemLoader::CancelPending(int serialId) {
    ItemComponent* items = GameEntry::Item();
    if (!items) return;
    // Covers both halves of a pending show: still loading, or already shown with its success event
    // not yet handled.
    if (items->IsLoadingItem(serialId) || items->HasItem(serialId)) items->HideItem(serialId);
}

void ItemLoader::HideItem(int serialId) {
    Item* item = GetItem(serialId);
    // The callback entry outlives the arrival, so it proves a pending show only when there is no
    // item. With serial 5 loading, only dicCallback holds 5; once it has arrived, both maps do.
    bool pending = !item && dicCallback.count(serialId) > 0;
    if (!item && !pending) Log::Error("Can find item('serial id:{0}') ", serialId);
    // Both entries go before the component is asked to hide, so code that runs during the hide
    // already finds the serial gone.
    dicSerial2Item.erase(serialId);
    dicCallback.erase(serialId);
    if (pending) {
        CancelPending(serialId);
        return;
    }
    if (!item) return;
    if (ItemComponent* items = GameEntry::Item(); items && items->HasItem(serialId)) items->HideItem(serialId);
}

void ItemLoader::HideAllItem() {
    tempList.clear();
    // The ids are copied first, since HideItem erases from the map being walked.
    for (auto& [serial, i] : dicSerial2Item) tempList.push_back(serial);
    for (int serial : tempList) HideItem(serial);
    tempList.clear();
    // HideItem has removed the callbacks of the arrived items, so those left are pending. With 3
    // and 4 arrived and 5 loading, the first pass hides 3 and 4 and this one cancels 5.
    for (auto& [serial, cb] : dicCallback) tempList.push_back(serial);
    for (int serial : tempList) CancelPending(serial);
    dicSerial2Item.clear();
    dicCallback.clear();
}

void ItemLoader::Clear() {
    if (m_Subscribed) {
        if (auto* events = GameFrameworkEntry::FindModule<EventManager>()) {
            // Bound again from the same object and method, to name the handler that Create
            // subscribed.
            auto ok = EventHandler::Bind(this, &ItemLoader::OnShowItemSuccess);
            if (events->Check(ShowItemSuccessEventArgs::EventId, ok))
                events->Unsubscribe(ShowItemSuccessEventArgs::EventId, ok);
            auto fail = EventHandler::Bind(this, &ItemLoader::OnShowItemFail);
            if (events->Check(ShowItemFailureEventArgs::EventId, fail))
                events->Unsubscribe(ShowItemFailureEventArgs::EventId, fail);
        }
        m_Subscribed = false;
    }
    m_Owner = nullptr;
    m_OwnerName.clear();
    dicCallback.clear();
    dicSerial2Item.clear();
    tempList.clear();
}

}  // namespace Quillo
