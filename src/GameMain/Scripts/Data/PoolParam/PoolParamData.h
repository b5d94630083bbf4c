// The object-pool settings of one PoolParam row.
#pragma once
#include <string>

#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

// Answers pool settings from a borrowed PoolParam row, or from defaults when the row pointer is
// null. Each getter tests that pointer on the call itself, so callers use one object the same way
// in both cases. The row is not owned and must outlive this object. Fallback fills in the id and
// group name that a missing row cannot give; constructing with null directly leaves them 0 and
// empty.
class PoolParamData {
public:
    explicit PoolParamData(const DRPoolParam* dRPoolParam) : dRPoolParam(dRPoolParam) {}
    // The settings a group gets when its PoolParam row is missing.
    static PoolParamData Fallback(int id, std::string groupName) {
        PoolParamData d(nullptr);
        d.m_FallbackId = id;
        d.m_FallbackGroupName = std::move(groupName);
        return d;
    }
    // These stand in only when the whole row is missing; a zero inside an existing row is returned
    // as it is.
    static constexpr float DefaultInstanceAutoReleaseInterval = 60.0f;
    static constexpr int DefaultInstanceCapacity = 16;
    static constexpr float DefaultInstanceExpireTime = 60.0f;
    static constexpr int DefaultInstancePriority = 0;

    int Id() const { return dRPoolParam ? dRPoolParam->Id() : m_FallbackId; }
    // In the fallback case the reference points into this object and ends with it.
    const std::string& GroupName() const { return dRPoolParam ? dRPoolParam->GroupName() : m_FallbackGroupName; }
    float InstanceAutoReleaseInterval() const {
        return dRPoolParam ? dRPoolParam->InstanceAutoReleaseInterval() : DefaultInstanceAutoReleaseInterval;
    }
    int InstanceCapacity() const { return dRPoolParam ? dRPoolParam->InstanceCapacity() : DefaultInstanceCapacity; }
    float InstanceExpireTime() const {
        return dRPoolParam ? dRPoolParam->InstanceExpireTime() : DefaultInstanceExpireTime;
    }
    int InstancePriority() const { return dRPoolParam ? dRPoolParam->InstancePriority() : DefaultInstancePriority; }
    // False for the fallback settings of a missing row.
    bool HasRow() const { return dRPoolParam != nullptr; }

private:
    const DRPoolParam* dRPoolParam;
    int m_FallbackId = 0;
    std::string m_FallbackGroupName;
};

}  // namespace Quillo
