// The sounds by sound id, with the groups and play settings the sounds use.
#pragma once
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Sound/SoundData.h"

namespace Quillo {

class DataSound : public DataBase {
public:
    // Null when the sound id is absent.
    const SoundData* GetSoundDataBySoundId(int soundId) const { return dicSoundData.Find(soundId); }
    const Quillo::SoundGroupData* GetSoundGroupDataBySoundId(int soundId) const;
    const Quillo::SoundPlayParamData* GetSoundPlayParamDataBySoundId(int soundId) const;
    const Quillo::SoundGroupData* GetSoundGroupDataById(int id) const { return dicSoundGroupData.Find(id); }
    const Quillo::SoundPlayParamData* GetSoundPlayParamDataById(int id) const { return dicSoundPlayParamData.Find(id); }
    std::vector<const SoundData*> GetAllSoundData() const { return dicSoundData.Values(); }
    // Only the groups and settings some sound uses, in the order of first use.
    std::vector<const Quillo::SoundGroupData*> GetAllSoundGroupData() const { return dicSoundGroupData.Values(); }
    std::vector<const Quillo::SoundPlayParamData*> GetAllSoundPlayParamData() const {
        return dicSoundPlayParamData.Values();
    }

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRSound>* dtSound = nullptr;
    GameFramework::DataTable<DRSoundGroup>* dtSoundGroup = nullptr;
    GameFramework::DataTable<DRSoundPlayParam>* dtSoundPlayParam = nullptr;
    RecordMap<SoundData> dicSoundData;
    RecordMap<Quillo::SoundGroupData> dicSoundGroupData;
    RecordMap<Quillo::SoundPlayParamData> dicSoundPlayParamData;
};

}  // namespace Quillo
