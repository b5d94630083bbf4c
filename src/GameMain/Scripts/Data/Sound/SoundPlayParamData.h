// How a sound plays: one SoundPlayParam row.
#pragma once
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

// Gives read access to one SoundPlayParam row; each getter forwards to the row, so nothing is
// cached, converted or range-checked here. The row is borrowed: it must not be null, and
// destroying its table leaves this object unusable. Sounds that share a settings record see the
// same values, as they hold a pointer to it.
class SoundPlayParamData {
public:
    explicit SoundPlayParamData(const DRSoundPlayParam* dRSoundPlayParam) : dRSoundPlayParam(dRSoundPlayParam) {}

    int Id() const { return dRSoundPlayParam->Id(); }
    float Time() const { return dRSoundPlayParam->Time(); }
    bool Mute() const { return dRSoundPlayParam->Mute(); }
    bool Loop() const { return dRSoundPlayParam->Loop(); }
    int Priority() const { return dRSoundPlayParam->Priority(); }
    float Volume() const { return dRSoundPlayParam->Volume(); }
    float FadeInSeconds() const { return dRSoundPlayParam->FadeInSeconds(); }
    float Pitch() const { return dRSoundPlayParam->Pitch(); }
    float PanStereo() const { return dRSoundPlayParam->PanStereo(); }
    float SpatialBlend() const { return dRSoundPlayParam->SpatialBlend(); }
    float MaxDistance() const { return dRSoundPlayParam->MaxDistance(); }
    float DopplerLevel() const { return dRSoundPlayParam->DopplerLevel(); }

private:
    const DRSoundPlayParam* dRSoundPlayParam;
};

}  // namespace Quillo
