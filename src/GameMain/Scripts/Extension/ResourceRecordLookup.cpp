/*
 * Answers each look-up from one of two sources. An installed function, when there is one, decides
 * alone, and its empty answer does not fall through to the tables. Otherwise the data manager's
 * row and its linked rows are flattened into a plain record. Sound and Entity are thin wrappers
 * over their Into forms, so both ways of asking give the same result.
 */
#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"

#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Base/DataLookup.h"
#include "GameMain/Scripts/Data/Entity/DataEntity.h"
#include "GameMain/Scripts/Data/Item/DataItem.h"
#include "GameMain/Scripts/Data/Sound/DataSound.h"
#include "GameMain/Scripts/Data/UI/DataUI.h"

namespace Quillo {
namespace {
template <class T>
const T* Manager() {
    return FindData<T>();
}

// A missing row gives an empty optional, not a PoolRecord with its defaults of 60, 16, 60 and 0,
// so a caller can tell "no settings" from real ones.
std::optional<PoolRecord> Pool(const PoolParamData* p) {
    if (!p) return std::nullopt;
    return PoolRecord{p->InstanceAutoReleaseInterval(), p->InstanceCapacity(), p->InstanceExpireTime(),
                      p->InstancePriority()};
}
}  // namespace

std::optional<UIFormRecord> ResourceRecordLookup::UIForm(int id) {
    if (s_UIForm) return s_UIForm(id);
    const auto* m = Manager<DataUI>();
    const UIData* d = m ? m->GetUIData(id) : nullptr;
    // A form without a group row counts as having no row at all, as the group's name and depth are
    // needed for the record.
    if (!d || !d->UIGroupData()) return std::nullopt;
    return UIFormRecord{d->AssetPath(), d->UIGroupData()->Name(), d->UIGroupData()->Depth(), d->AllowMultiInstance(),
                        d->PauseCoveredUIForm()};
}

std::optional<SoundRecord> ResourceRecordLookup::Sound(int id) {
    // Starts out holding a blank record for SoundInto to fill, and is emptied again if no row is
    // found.
    std::optional<SoundRecord> r(std::in_place);
    if (!SoundInto(id, *r)) r.reset();
    return r;
}

bool ResourceRecordLookup::SoundInto(int id, SoundRecord& out) {
    if (s_Sound) {
        auto r = s_Sound(id);
        // Moved only when there is an answer, so a miss leaves the caller's record as it was.
        if (r) out = std::move(*r);
        return r.has_value();
    }
    const auto* m = Manager<DataSound>();
    const SoundData* d = m ? m->GetSoundDataBySoundId(id) : nullptr;
    // The checks all stand before the first write to out; a missing group or parameter row must
    // not leave the record half filled.
    if (!d || !d->SoundGroupData() || !d->SoundPlayParam()) return false;
    const SoundPlayParamData* p = d->SoundPlayParam();
    // Assigned into the caller's record, whose text storage a repeated look-up reuses.
    out.AssetPath = d->AssetPath();
    out.SoundGroupName = d->SoundGroupData()->Name();
    GameFramework::PlaySoundParams& q = out.PlayParams;
    // Back to the defaults first, so a field not set below keeps nothing from the sound this
    // record held before.
    q = {};
    q.Time = p->Time();
    q.MuteInSoundGroup = p->Mute();
    q.Loop = p->Loop();
    q.Priority = p->Priority();
    q.VolumeInSoundGroup = p->Volume();
    q.FadeInSeconds = p->FadeInSeconds();
    q.Pitch = p->Pitch();
    q.PanStereo = p->PanStereo();
    q.SpatialBlend = p->SpatialBlend();
    q.MaxDistance = p->MaxDistance();
    q.DopplerLevel = p->DopplerLevel();
    return true;
}

std::optional<EntityRecord> ResourceRecordLookup::Entity(int id) {
    std::optional<EntityRecord> r(std::in_place);
    if (!EntityInto(id, *r)) r.reset();
    return r;
}

bool ResourceRecordLookup::EntityInto(int id, EntityRecord& out) {
    if (s_Entity) {
        auto r = s_Entity(id);
        if (r) out = std::move(*r);
        return r.has_value();
    }
    const auto* m = Manager<DataEntity>();
    const EntityAssetData* d = m ? m->GetEntityData(id) : nullptr;
    if (!d || !d->EntityGroupData()) return false;
    out.AssetPath = d->AssetPath();
    out.EntityGroupName = d->EntityGroupData()->Name();
    // Assigned even when the group names no pool row, which clears settings left in a reused
    // record by an earlier entity.
    out.PoolParam = Pool(d->EntityGroupData()->PoolParamData());
    return true;
}

std::optional<ItemRecord> ResourceRecordLookup::Item(int id) {
    if (s_Item) return s_Item(id);
    const auto* m = Manager<DataItem>();
    const ItemData* d = m ? m->GetItemData(id) : nullptr;
    if (!d || !d->ItemGroupData()) return std::nullopt;
    return ItemRecord{d->AssetPath(), d->ItemGroupData()->Name()};
}

// Empties the installed functions; an empty std::function tests false, which sends the next
// look-up to the data managers.
void ResourceRecordLookup::Reset() {
    s_UIForm = nullptr;
    s_Sound = nullptr;
    s_Entity = nullptr;
    s_Item = nullptr;
}

}  // namespace Quillo
