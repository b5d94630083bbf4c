/*
 * Connects an item instance to its logic component: OnInit finds or adds the logic named by the
 * ShowItemInfo, and the later hooks are passed on to it through Guard. OnInit also saves the
 * transform, which OnRecycle puts back before disabling the logic. A reused instance keeps its
 * logic when the requested class is the same and swaps it otherwise.
 */
#include "Extensions/Item/Item.h"

#include "Extensions/Item/ItemEvents.h"
#include "Framework/Log.h"

namespace GameFramework {

void ItemLogic::OnInit(IReference*) {
    CacheTransform();
    m_Item = gameObject()->GetComponent<GameFramework::Item>();
    m_OriginalTransform = transform()->parent();
}

void ItemLogic::OnShow(IReference*) {
    BecomeAvailable();
}

void ItemLogic::OnHide(bool, IReference*) {
    BecomeUnavailable();
    // Returns to the parent seen in OnInit; the true flag keeps the world pose.
    if (m_OriginalTransform) transform()->SetParent(m_OriginalTransform, true);
}

template <class F>
void Item::Guard(const char* hook, F&& f) {
    // An item without logic is valid, and its hooks do nothing.
    if (!m_ItemLogic) return;
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Error("Item '[{0}]{1}' {2} with exception '{3}'.", m_Id, m_ItemAssetName, hook, ex.what());
    }
}

void Item::OnInit(int itemId, const std::string& assetName, ItemCore::IItemGroup* group, bool isNewInstance,
                  IReference* userData) {
    m_Id = itemId;
    m_ItemAssetName = assetName;
    if (isNewInstance) {
        m_ItemGroup = group;
    } else if (m_ItemGroup != group) {
        Log::Error("Item group is inconsistent for non-new-instance item.");
        return;
    }
    initRoot = transform()->parent();
    initPosition = transform()->localPosition();
    initRotation = transform()->rotation().eulerAngles();
    initScale = transform()->localScale();

    auto* info = dynamic_cast<ShowItemInfo*>(userData);
    ItemLogicType type = info ? info->ItemLogicType() : ItemLogicType{};
    if (m_ItemLogic) {
        // Same class as last time: the logic that OnRecycle disabled is enabled again and its
        // OnInit is not repeated.
        if (type && std::type_index(typeid(*m_ItemLogic)) == type.type) {
            m_ItemLogic->SetEnabled(true);
            return;
        }
        Engine::GameObject::Destroy(m_ItemLogic);
        m_ItemLogic = nullptr;
    }
    if (!type) return;
    m_ItemLogic = type.FindOn(gameObject());
    if (!m_ItemLogic) m_ItemLogic = type.add(gameObject());
    if (!m_ItemLogic) {
        Log::Error("Item '{0}' can not add item logic.", assetName);
        return;
    }
    // info needs no null check here, because a usable type can only have come from it.
    IReference* inner = info->UserData();
    Guard("OnInit", [&] { m_ItemLogic->OnInit(inner); });
}

void Item::OnRecycle() {
    // The parent comes first, since the saved position and scale are local to initRoot.
    transform()->SetParent(initRoot, false);
    transform()->SetLocalPosition(initPosition);
    transform()->SetRotation(Engine::Quaternion::Euler(initRotation));
    transform()->SetLocalScale(initScale);
    if (m_ItemLogic) {
        Guard("OnRecycle", [&] { m_ItemLogic->OnRecycle(); });
        m_ItemLogic->SetEnabled(false);
        m_Id = 0;
    }
}

void Item::OnShow(IReference* userData) {
    auto* info = dynamic_cast<ShowItemInfo*>(userData);
    IReference* inner = info ? info->UserData() : nullptr;
    Guard("OnShow", [&] { m_ItemLogic->OnShow(inner); });
}

// Hide data arrives as the caller passed it, with no ShowItemInfo around it to unwrap.
void Item::OnHide(bool isShutdown, IReference* userData) {
    Guard("OnHide", [&] { m_ItemLogic->OnHide(isShutdown, userData); });
}
void Item::OnUpdate(float e, float r) {
    Guard("OnUpdate", [&] { m_ItemLogic->OnUpdate(e, r); });
}

}  // namespace GameFramework
