// How one sound plays: start time, mute and volume within its group, loop, priority, fade-in,
// pitch, stereo pan and the 3D settings. A pooled record; the sound module gives it back.
#pragma once
#include "Framework/ReferencePool.h"

namespace GameFramework {

class PlaySoundParams : public IReference {
public:
    static PlaySoundParams* Create() { return ReferencePool::Acquire<PlaySoundParams>(); }

    float Time = 0;
    bool MuteInSoundGroup = false;
    bool Loop = false;
    int Priority = 0;
    float VolumeInSoundGroup = 1;
    float FadeInSeconds = 0;
    float Pitch = 1;
    float PanStereo = 0;
    float SpatialBlend = 0;
    float MaxDistance = 100;
    float DopplerLevel = 1;

    void Clear() override { *this = PlaySoundParams(); }
    PlaySoundParams& operator=(const PlaySoundParams&) = default;
    PlaySoundParams() = default;
    PlaySoundParams(const PlaySoundParams&) = default;
};

}  // namespace GameFramework
