// The numbered-column pairs of the row classes that have them.
#include "GameMain/Scripts/DataTable/DataRows.h"

#include "Framework/GameFrameworkException.h"
#include "Framework/Text.h"

namespace Quillo {

namespace {

// Searches by the number in the column's name, which starts at 1: GetMultiple(1) returns Multiple1
// and GetMultiple(0) throws. The caller's format text names the accessor in the message.
float ById(const std::vector<std::pair<int, float>>& pairs, int id, const char* format) {
    for (const auto& [key, value] : pairs) {
        if (key == id) return value;
    }
    throw GameFramework::GameFrameworkException(GameFramework::Text::Format(format, id));
}

// Counts positions from 0, so GetMultipleAt(0) is the same value as GetMultiple(1), and with four
// pairs an index of 4 throws.
float ByIndex(const std::vector<std::pair<int, float>>& pairs, int index, const char* format) {
    if (index < 0 || index >= static_cast<int>(pairs.size())) {
        throw GameFramework::GameFrameworkException(GameFramework::Text::Format(format, index));
    }
    return pairs[static_cast<std::size_t>(index)].second;
}

}  // namespace

float DRCardLevel::GetMultiple(int id) const {
    return ById(m_Multiple, id, "GetMultiple with invalid id '{0}'.");
}

float DRCardLevel::GetMultipleAt(int index) const {
    return ByIndex(m_Multiple, index, "GetMultipleAt with invalid index '{0}'.");
}

void DRCardLevel::GeneratePropertyArray() {
    // Assigns the whole list instead of appending, so parsing into the same row again does not
    // leave duplicates.
    m_Multiple = {{1, m_Multiple1}, {2, m_Multiple2}, {3, m_Multiple3}, {4, m_Multiple4}};
}

float DRGacha::GetChance(int id) const {
    return ById(m_Chance, id, "GetChance with invalid id '{0}'.");
}

float DRGacha::GetChanceAt(int index) const {
    return ByIndex(m_Chance, index, "GetChanceAt with invalid index '{0}'.");
}

void DRGacha::GeneratePropertyArray() {
    m_Chance = {{1, m_Chance1}, {2, m_Chance2}, {3, m_Chance3}, {4, m_Chance4}};
}

float DRSkillPassive::GetAscensionLevel(int id) const {
    return ById(m_AscensionLevel, id, "GetAscensionLevel with invalid id '{0}'.");
}

float DRSkillPassive::GetAscensionLevelAt(int index) const {
    return ByIndex(m_AscensionLevel, index, "GetAscensionLevelAt with invalid index '{0}'.");
}

// Only three numbers here, so GetAscensionLevel(4) throws where GetMultiple(4) and GetChance(4)
// succeed.
void DRSkillPassive::GeneratePropertyArray() {
    m_AscensionLevel = {{1, m_AscensionLevel1}, {2, m_AscensionLevel2}, {3, m_AscensionLevel3}};
}

}  // namespace Quillo
