/*
 * Joins each Sound row with its group, its play parameters and its asset path, so one lookup by
 * sound id reaches the rest. The joined records live in maps of their own, and a SoundData only
 * points at them. OnLoad therefore needs the three sound tables and the DataAssetsPath manager at
 * hand before it starts joining.
 */
#include "GameMain/Scripts/Data/Sound/DataSound.h"

#include "GameMain/Scripts/Data/AssetsPath/DataAssetsPath.h"
#include "GameMain/Scripts/Data/Base/DataLookup.h"
#include "GameMain/Scripts/Data/Base/GroupJoin.h"

namespace Quillo {

// Goes through the sound record instead of searching the group map, since the id is a sound's; an
// unknown sound gives null.
const Quillo::SoundGroupData* DataSound::GetSoundGroupDataBySoundId(int soundId) const {
    const SoundData* sound = dicSoundData.Find(soundId);
    return sound ? sound->SoundGroupData() : nullptr;
}

const Quillo::SoundPlayParamData* DataSound::GetSoundPlayParamDataBySoundId(int soundId) const {
    const SoundData* sound = dicSoundData.Find(soundId);
    return sound ? sound->SoundPlayParam() : nullptr;
}

void DataSound::OnPreload() {
    LoadDataTable("Sound");
    LoadDataTable("SoundGroup");
    LoadDataTable("SoundPlayParam");
}

void DataSound::OnLoad() {
    dtSound = RequireDataTable<DRSound>("Sound");
    dtSoundGroup = RequireDataTable<DRSoundGroup>("SoundGroup");
    dtSoundPlayParam = RequireDataTable<DRSoundPlayParam>("SoundPlayParam");
    const DataAssetsPath& assets = RequireData<DataAssetsPath>();
    // The three maps are emptied together because sound records point into the other two; clearing
    // just one of those would leave stale pointers.
    dicSoundData.Clear();
    dicSoundGroupData.Clear();
    dicSoundPlayParamData.Clear();
    for (const DRSound* row : dtSound->GetAllDataRows()) {
        // The group and play-parameter maps have no fill loop of their own; they are passed to
        // JoinGroup for each sound, with a lambda that makes a record from a row.
        const auto* group = JoinGroup(dicSoundGroupData, *dtSoundGroup, row->SoundGroupId(),
                                      "Can not find SoundGroup id :", [](const DRSoundGroup* r) {
                                          return std::make_unique<Quillo::SoundGroupData>(r);
                                      });
        const auto* setting = JoinGroup(dicSoundPlayParamData, *dtSoundPlayParam, row->SoundPlayParamId(),
                                        "Can not find SoundPlayParam id :", [](const DRSoundPlayParam* r) {
                                            return std::make_unique<Quillo::SoundPlayParamData>(r);
                                        });
        const DRAssetsPath& asset = assets.GetDRAssetsPathByAssetsId(row->AssetId());
        // Built last, since it takes the addresses of the asset row and both joined records and
        // owns none of them.
        dicSoundData.Add(row->Id(), std::make_unique<SoundData>(row, &asset, group, setting));
    }
}

void DataSound::OnUnload() {
    if (auto* component = GameEntry::DataTable()) {
        component->DestroyDataTable<DRSound>();
        component->DestroyDataTable<DRSoundGroup>();
        component->DestroyDataTable<DRSoundPlayParam>();
    }
    // Done outside the component check, so the manager ends up empty even when the table component
    // no longer exists.
    dtSound = nullptr;
    dtSoundGroup = nullptr;
    dtSoundPlayParam = nullptr;
    dicSoundData.Clear();
    dicSoundGroupData.Clear();
    dicSoundPlayParamData.Clear();
}

}  // namespace Quillo
