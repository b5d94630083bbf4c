// The items one owner shows: the item side of the entity loader, with its own serial counter.
// A hide reaches shows still loading: they are cancelled and never appear.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Extensions/Item/ItemComponent.h"
#include "GameMain/Scripts/Extension/ItemExtension.h"

namespace Quillo {

// Instances come from the reference pool through Create, so a used loader is made ready for its
// next owner by Clear, not by a destructor.
class ItemLoader final : public GameFramework::IReference {
public:
    using Callback = std::function<void(GameFramework::Item*)>;

    static ItemLoader* Create(void* owner, std::string ownerName = "");

    // Without a logic type, a default-constructed ItemLogicType is passed on.
    int ShowItem(int itemId, Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        return ShowItem(itemId, GameFramework::ItemLogicType{}, std::move(onShowSuccess), userData);
    }
    int ShowItem(EnumItem enumItem, Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        return ShowItem(static_cast<int>(enumItem), std::move(onShowSuccess), userData);
    }
    template <class T>
    int ShowItem(int itemId, Callback onShowSuccess, GameFramework::IReference* userData = nullptr) {
        return ShowItem(itemId, GameFramework::ItemLogicType::Of<T>(), std::move(onShowSuccess), userData);
    }
    // The other overloads end here. The serial id returned is the handle for HasItem, GetItem and
    // HideItem.
    int ShowItem(int itemId, GameFramework::ItemLogicType type, Callback onShowSuccess,
                 GameFramework::IReference* userData);

    // False while the item is still loading, so it does not tell whether a show was requested.
    bool HasItem(int serialId) const { return GetItem(serialId) != nullptr; }
    // Null until the success event has been handled, and again after the hide.
    GameFramework::Item* GetItem(int serialId) const;
    void HideItem(int serialId);
    void HideItem(GameFramework::Item* item) {
        if (item) HideItem(item->Id());
    }
    void HideAllItem();

    // Forgets the items without hiding them; an owner that wants them gone calls HideAllItem
    // first.
    void Clear() override;

private:
    void OnShowItemSuccess(void* sender, GameFramework::ShowItemSuccessEventArgs& e);
    void OnShowItemFail(void* sender, GameFramework::ShowItemFailureEventArgs& e);
    void CancelPending(int serialId);

    // Keyed by serial id. An entry stays after the item arrives, until a hide, a failure or Clear
    // removes it.
    std::map<int, Callback> dicCallback;
    std::map<int, GameFramework::Item*> dicSerial2Item;
    // Scratch list of ids for HideAllItem, kept as a member so its storage is reused.
    std::vector<int> tempList;
    void* m_Owner = nullptr;
    std::string m_OwnerName;
    bool m_Subscribed = false;
};

}  // namespace Quillo
