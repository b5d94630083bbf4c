#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"

namespace Quillo {

// The resource data managers are not part of the build yet: without an installed lookup every
// id reads as an id without a row.
std::optional<UIFormRecord> ResourceRecordLookup::UIForm(int id) { return s_UIForm ? s_UIForm(id) : std::nullopt; }
std::optional<SoundRecord> ResourceRecordLookup::Sound(int id) { return s_Sound ? s_Sound(id) : std::nullopt; }
std::optional<EntityRecord> ResourceRecordLookup::Entity(int id) { return s_Entity ? s_Entity(id) : std::nullopt; }
std::optional<ItemRecord> ResourceRecordLookup::Item(int id) { return s_Item ? s_Item(id) : std::nullopt; }

void ResourceRecordLookup::Reset() {
    s_UIForm = nullptr;
    s_Sound = nullptr;
    s_Entity = nullptr;
    s_Item = nullptr;
}

}  // namespace Quillo
