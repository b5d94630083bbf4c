// What every battle entity does when the level controller pauses, resumes or speeds up the
// battle; there is no global time scale.
#pragma once

namespace Quillo {

class IPause {
public:
    virtual ~IPause() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void SpeedUp() = 0;
};

}  // namespace Quillo
