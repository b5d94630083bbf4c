// One tutorial step (a Guide row), as stored.
#pragma once
#include <string>

#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

// Forwards each getter straight to one Guide row, with no caching and no checks. The row is
// borrowed, so it must be non-null and stay loaded for as long as this object is used.
class GuideData {
public:
    explicit GuideData(const DRGuide* dRGuide) : dRGuide(dRGuide) {}

    int Id() const { return dRGuide->Id(); }
    // Steps with the same value form one group, which DataGuide orders by Id.
    int Group() const { return dRGuide->Group(); }
    // Stored on each row, but DataGuide takes a group's predecessor from the group's first row
    // only, so a different value on a later row has no effect there.
    int PrevGroup() const { return dRGuide->PrevGroup(); }
    int GuideType() const { return dRGuide->GuideType(); }
    int ToNext() const { return dRGuide->ToNext(); }
    int FinishMark() const { return dRGuide->FinishMark(); }
    int DialogId() const { return dRGuide->DialogId(); }
    const std::string& GuideDes() const { return dRGuide->GuideDes(); }
    int GuideDesPositionY() const { return dRGuide->GuideDesPositionY(); }
    int RectWidth() const { return dRGuide->RectWidth(); }
    int RectHeight() const { return dRGuide->RectHeight(); }
    const std::string& Form() const { return dRGuide->Form(); }
    int FuncId() const { return dRGuide->FuncId(); }
    // Seconds before the step runs.
    float DelayTime() const { return dRGuide->DelayTime(); }
    int Skip() const { return dRGuide->Skip(); }
    int FigerOffsetX() const { return dRGuide->FigerOffsetX(); }

private:
    const DRGuide* dRGuide;
};

}  // namespace Quillo
