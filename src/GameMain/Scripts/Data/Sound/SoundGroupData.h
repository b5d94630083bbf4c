// A sound group: one SoundGroup row.
#pragma once
#include <string>

#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

// Wraps one SoundGroup row and reads each property through the pointer on every call. The row is
// borrowed and not checked for null, so it must be valid at construction and outlive this object.
class SoundGroupData {
public:
    explicit SoundGroupData(const DRSoundGroup* dRSoundGroup) : dRSoundGroup(dRSoundGroup) {}

    int Id() const { return dRSoundGroup->Id(); }
    const std::string& Name() const { return dRSoundGroup->Name(); }
    int SoundAgentCount() const { return dRSoundGroup->SoundAgentCount(); }
    bool AvoidBeingReplacedBySamePriority() const { return dRSoundGroup->AvoidBeingReplacedBySamePriority(); }
    bool Mute() const { return dRSoundGroup->Mute(); }
    float Volume() const { return dRSoundGroup->Volume(); }

private:
    const DRSoundGroup* dRSoundGroup;
};

}  // namespace Quillo
