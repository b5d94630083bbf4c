// A sound: its Sound row joined with its asset, its group and its play settings.
#pragma once
#include <string>

#include "GameMain/Scripts/Data/Sound/SoundGroupData.h"
#include "GameMain/Scripts/Data/Sound/SoundPlayParamData.h"
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

// Joins four borrowed pointers into one view of a sound: the Sound row, its asset row, its group
// and its play settings. It copies and frees none of them, so all four must outlive it. The id and
// path are read through the rows on each call, without a null check; the group and settings are
// handed back as the pointers given at construction.
class SoundData {
public:
    SoundData(const DRSound* dRSound, const DRAssetsPath* dRAssetsPath, const Quillo::SoundGroupData* soundGroupData,
              const Quillo::SoundPlayParamData* soundPlayParam)
        : dRSound(dRSound), dRAssetsPath(dRAssetsPath) {
        SetSoundGroupData(soundGroupData);
        SetSoundPlayParam(soundPlayParam);
    }

    int id() const { return dRSound->Id(); }
    const std::string& AssetPath() const { return dRAssetsPath->AssetPath(); }
    // The type needs its Quillo:: prefix here, because inside this class the plain name means this
    // method.
    const Quillo::SoundGroupData* SoundGroupData() const { return m_SoundGroupData; }
    const Quillo::SoundPlayParamData* SoundPlayParam() const { return m_SoundPlayParam; }

private:
    void SetSoundGroupData(const Quillo::SoundGroupData* v) { m_SoundGroupData = v; }
    void SetSoundPlayParam(const Quillo::SoundPlayParamData* v) { m_SoundPlayParam = v; }

    const DRSound* dRSound;
    const DRAssetsPath* dRAssetsPath;
    const Quillo::SoundGroupData* m_SoundGroupData = nullptr;
    const Quillo::SoundPlayParamData* m_SoundPlayParam = nullptr;
};

}  // namespace Quillo
