/*
 * Combines the bonuses of collected cards, skills and rune nodes into one multiplier per effect
 * type. Each source builds a map of exact integer products with a decimal scale, where (product,
 * scale) stands for product / 10^scale, so multiplying many bonuses loses no digits. Cards and
 * skills are keyed by effect type and runes by rune id, and GetAllEffect joins them through
 * EffectTypeToRune before converting to BIorF. Nothing is cached: each call walks the record
 * again, and entries whose table data is missing are skipped.
 */
#include "GameMain/Scripts/Data/Player/ProfileEffects.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Engine/Debug.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"

namespace Quillo {
namespace Text = GameFramework::Text;

namespace {
// Products multiply while scales add. Bonuses 120 and 150, both at scale 2, become 18000 at scale
// 4, which is 1.2 * 1.5 = 1.8.
void MultiplyIn(ProfileEffects::EffectMap& map, int32_t key, const BigInteger& factor, int32_t scale) {
    auto it = map.find(key);
    if (it == map.end()) {
        map.emplace(key, std::make_pair(factor, scale));
    } else {
        it->second.first *= factor;
        it->second.second += scale;
    }
}
}  // namespace

ProfileEffects::EffectMap ProfileEffects::GetAllCardsEffect() const {
    EffectMap map;
    for (const auto& [cardId, card] : record_.userData.CollectedCards) {
        auto bonuses = context_.GetCardEffectValue(cardId, card.first);
        if (!bonuses) {
            Engine::Debug::LogError(
                Text::Format("No bonus for card {0} at level {1}; it adds nothing.", cardId, card.first));
            continue;
        }
        // The table gives a percent on top of the base, so 20 becomes 120 at scale 2, a factor of
        // 1.20.
        for (const auto& [type, percent] : *bonuses) MultiplyIn(map, type, percent + 100, 2);
    }
    return map;
}

ProfileEffects::EffectMap ProfileEffects::GetAllSkillPassiveEffect() const {
    EffectMap map;
    for (const auto& [skillId, skill] : record_.userData.CollectedSkills) {
        auto [stars, level, copies] = skill;
        auto passiveType = context_.GetSkillPassiveType(skillId);
        auto ascension = passiveType ? context_.GetSkillAscension(*passiveType, level, stars) : std::nullopt;
        if (!ascension) {
            Engine::Debug::LogError(
                Text::Format("No passive for skill {0} at level {1}; it adds nothing.", skillId, level));
            continue;
        }
        // The factor is kept in thousandths, so 1.25 becomes 1250 at scale 3 and finer digits are
        // cut off.
        float product = *ascension * 1000.0f;
        // Infinity and NaN have no integer form, so such a skill is left out before Truncate.
        if (!std::isfinite(product)) continue;
        MultiplyIn(map, *passiveType, BIorF::Truncate(product), 3);
    }
    return map;
}

ProfileEffects::EffectMap ProfileEffects::GetAllRunesEffect() const {
    EffectMap map;
    auto rows = context_.GetRuneTreeRows();
    std::set<int32_t> logged;
    for (const auto& [nodeId, node] : record_.userData.RuneTreeNodes) {
        if (node.currentNum < 1) continue;
        auto row =
            std::find_if(rows.begin(), rows.end(), [nodeId = nodeId](const RuneTreeRow& r) { return r.Id == nodeId; });
        if (row == rows.end()) {
            // The set holds node ids and rune ids together. Mapping node 5 to -6 and node 0 to -1
            // keeps non-negative node ids apart from non-negative rune ids.
            if (logged.insert(-nodeId - 1).second)
                Engine::Debug::LogError(Text::Format("No rune tree row {0}; its levels add nothing.", nodeId));
            continue;
        }
        int32_t rune = row->Type;
        if (context_.IsNoValueRune(rune)) {
            // Records that the rune is owned with a neutral factor of 1. UpgradeAge tests whether
            // a key is present, so the entry matters although it changes no product.
            map[rune] = {BigInteger(1), 0};
            continue;
        }
        auto values = context_.GetRuneValue(rune);
        if (!values || static_cast<size_t>(node.currentNum) > values->size()) {
            if (logged.insert(rune).second)
                Engine::Debug::LogError(
                    Text::Format("No value of rune {0} at level {1}; it adds nothing.", rune, node.currentNum));
            continue;
        }
        // Level 1 reads index 0. A value of 1100 at scale 3 means 1.1, and several nodes with the
        // same rune multiply together.
        MultiplyIn(map, rune, BigInteger((*values)[static_cast<size_t>(node.currentNum - 1)]), 3);
    }
    return map;
}

std::map<EffectType, BIorF> ProfileEffects::GetAllEffect() const {
    EffectMap cards = GetAllCardsEffect();
    EffectMap skills = GetAllSkillPassiveEffect();
    EffectMap runes = GetAllRunesEffect();
    std::map<EffectType, BIorF> result;
    // The bounds follow EffectType, which runs from 1 to 11 without gaps. A type added at the end
    // needs a higher bound to appear in the result.
    for (int32_t type = 1; type <= 11; ++type) {
        BigInteger product = 1;
        int32_t s = 0;
        if (auto it = cards.find(type); it != cards.end()) {
            product *= it->second.first;
            s = it->second.second;
        }
        if (auto it = skills.find(type); it != skills.end()) {
            product *= it->second.first;
            s += it->second.second;
        }
        if (auto rune = context_.EffectTypeToRune(type)) {
            if (auto it = runes.find(*rune); it != runes.end()) {
                product *= it->second.first;
                s += it->second.second;
            }
        }
        // At most five decimals are kept before going to float. Card 120 (scale 2), skill 1250 and
        // rune 1100 (scale 3 each) give 165000000 at scale 8; cutting three digits leaves 165000,
        // and dividing by 100000 gives 1.65.
        int32_t c = std::min(s, 5);
        BigInteger cut = 1;
        for (int32_t i = c; i < s; ++i) cut *= 10;
        product /= cut;  // truncates toward zero, as cutting decimal digits does
        float unit = 1.0f;
        for (int32_t i = 0; i < c; ++i) unit *= 10.0f;
        BIorF value = BIorF(product) * BIorF(1.0f / unit);
        auto effect = static_cast<EffectType>(type);
        const auto& chances = DataCard::ChanceValueEffect;
        // A chance is used as an amount and not as a factor, so a chance nothing adds to ends at 0
        // instead of 1.
        if (std::find(chances.begin(), chances.end(), effect) != chances.end()) value = value - BIorF(1);
        result.emplace(effect, value);
    }
    return result;
}

}  // namespace Quillo
