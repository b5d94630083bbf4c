// The component every item instance carries: id, asset, group and the transform it had when
// shown (restored at recycle), and the logic it passes the hooks to. Logic exceptions become
// error log entries and never leave the item.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Extensions/Item/ItemInterfaces.h"
#include "Extensions/Item/ItemLogic.h"

namespace GameFramework {

class Item : public Engine::Component, public ItemCore::IItem {
public:
    int Id() const override { return m_Id; }
    const std::string& ItemAssetName() const override { return m_ItemAssetName; }
    void* Handle() const override { return gameObject(); }
    ItemCore::IItemGroup* ItemGroup() const override { return m_ItemGroup; }
    ItemLogic* Logic() const { return m_ItemLogic; }

    void OnInit(int itemId, const std::string& itemAssetName, ItemCore::IItemGroup* itemGroup, bool isNewInstance,
                IReference* userData) override;
    void OnRecycle() override;
    void OnShow(IReference* userData) override;
    void OnHide(bool isShutdown, IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    template <class F>
    void Guard(const char* hook, F&& f);
    int m_Id = 0;
    std::string m_ItemAssetName;
    ItemCore::IItemGroup* m_ItemGroup = nullptr;
    ItemLogic* m_ItemLogic = nullptr;
    Engine::Transform* initRoot = nullptr;
    Engine::Vector3 initPosition{};
    Engine::Vector3 initRotation{};
    Engine::Vector3 initScale{1, 1, 1};
};

}  // namespace GameFramework
