// The effects: the bonuses of the collected cards, the skills' passives and the rune levels, and
// their combination into one multiplier per `EffectType`, which the battle and the settlement read.
// Reads the record only.
#pragma once
#include <cstdint>
#include <map>
#include <utility>

#include "GameMain/Scripts/Data/Player/ProfileContext.h"
#include "GameMain/Scripts/Data/Player/ProfileRecord.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class ProfileEffects {
public:
    using EffectMap = std::map<int32_t, std::pair<BigInteger, int32_t>>;  // key -> (product, scale)

    ProfileEffects(const ProfileRecord& record, const ProfileContext& context) : record_(record), context_(context) {}

    EffectMap GetAllCardsEffect() const;
    EffectMap GetAllSkillPassiveEffect() const;
    EffectMap GetAllRunesEffect() const;
    // One value per type, 1 when nothing adds to it; the chance types are given minus 1.
    std::map<EffectType, BIorF> GetAllEffect() const;

private:
    const ProfileRecord& record_;
    const ProfileContext& context_;
};

}  // namespace Quillo
