// One login day of the starter-package popup, and one reward slot of a day.
#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Quillo {

class DataPlayer;
class DataStarterPackage;
class StarterPackageData;
class UIBehavior;

// Holds plain pointers to widgets and data found by Find and deletes none of them.
class UIStarterPackageItemCell : public Engine::CloneableComponent<UIStarterPackageItemCell> {
public:
    UIStarterPackageItemCell() = default;
    // Passes only the base to the copy, so all pointers start null and a clone finds its own
    // widgets. Copying them would make the clone draw into the source's slot.
    UIStarterPackageItemCell(const UIStarterPackageItemCell& o)
        : Engine::CloneableComponent<UIStarterPackageItemCell>(o) {}

    // Slot itemId (from 0) of login day dayIndex (from 1).
    void ConfigureCell(int32_t dayIndex, int32_t itemId);
    // Reports the object's own active flag, so it can be true while a parent is hidden. It is
    // false if the widget was not found.
    bool RedPointShown() const;
    bool ClaimMaskShown() const;
    Engine::Text* NumText() const { return rewardNumText; }

protected:
    void Awake() override;

private:
    void Find();
    UIBehavior* uiBehavior = nullptr;
    Engine::Image* rewardBg = nullptr;
    Engine::Image* iconImg = nullptr;
    Engine::GameObject* redPoint = nullptr;
    Engine::GameObject* claimMask = nullptr;
    Engine::Text* rewardNumText = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataStarterPackage* dataStarterPackage = nullptr;
    // Replaced by each ConfigureCell call and null when the day has no row.
    const StarterPackageData* starterPackageData = nullptr;
};

class UIStarterPackageCell : public Engine::CloneableComponent<UIStarterPackageCell> {
public:
    UIStarterPackageCell() = default;
    // As with the slot, a cloned day starts with null pointers and looks up its own children.
    UIStarterPackageCell(const UIStarterPackageCell& o) : Engine::CloneableComponent<UIStarterPackageCell>(o) {}

    // Takes the day counted from 1 and configures the child slots too, so callers need not touch
    // them.
    void ConfigureCell(int32_t dayIndex);
    // The reward slots of the day in layout order (hidden ones included).
    std::vector<UIStarterPackageItemCell*> Slots() const;
    Engine::Text* DayText() const { return dayIndexText; }

protected:
    void Awake() override;

private:
    void Find();
    UIBehavior* uiBehavior = nullptr;
    Engine::Text* dayIndexText = nullptr;
    Engine::Transform* rewards = nullptr;
    DataPlayer* dataPlayer = nullptr;
    DataStarterPackage* dataStarterPackage = nullptr;
};

}  // namespace Quillo
