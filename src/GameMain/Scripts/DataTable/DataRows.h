// The row classes of all data tables, one per table, each built from its column list in
// DataRowColumns.h: Id() and one accessor per column, named as the column, in file order.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "GameMain/Scripts/DataTable/DataRow.h"
#include "GameMain/Scripts/DataTable/DataRowColumns.h"

// These macros turn the type word of a column entry into the C++ type of its field. The word is
// pasted onto the prefix, so a new column type needs an entry here, one in the group below, a
// CellType value and an overload in both binary visitors.
#define QUILLO_DR_CPP_Int int
#define QUILLO_DR_CPP_String std::string
#define QUILLO_DR_CPP_Float float
#define QUILLO_DR_CPP_Bool bool
#define QUILLO_DR_CPP_IntArray std::vector<int>
// Accessor return types. Strings and arrays come back by reference into the row, so a caller that
// keeps the value beyond the row's life, or past another parse into it, must copy it.
#define QUILLO_DR_RET_Int int
#define QUILLO_DR_RET_String const std::string&
#define QUILLO_DR_RET_Float float
#define QUILLO_DR_RET_Bool bool
#define QUILLO_DR_RET_IntArray const std::vector<int>&

// C(Int, Hp) becomes int Hp() const { return m_Hp; }.
#define QUILLO_DR_ACCESSOR(Type, Name)  \
    QUILLO_DR_RET_##Type Name() const { \
        return m_##Name;                \
    }
// The empty braces give numbers zero, bools false and strings and arrays no content until a parse
// fills them.
#define QUILLO_DR_FIELD(Type, Name) QUILLO_DR_CPP_##Type m_##Name{};
// C(Int, Hp) becomes v("Hp", self.m_Hp). As self may be const or not, the same list serves the
// parses, which assign the field, and the write, which only reads it.
#define QUILLO_DR_VISIT(Type, Name) v(#Name, self.m_##Name);
// Each column adds one to the leading 1 that stands for the Id: EntityGroup, with Name and
// PoolParamId, gives 1 +1 +1 = 3.
#define QUILLO_DR_COUNT(Type, Name) +1

// The members every row class gets from its column list.
#define QUILLO_DATA_ROW_BODY(Table, CommentCell)                              \
public:                                                                       \
    static constexpr const char* kTableName = #Table;                         \
    static constexpr bool kHasCommentCell = CommentCell;                      \
    static constexpr int kColumnCount = 1 QUILLO_DR_##Table(QUILLO_DR_COUNT); \
    QUILLO_DR_##Table(QUILLO_DR_ACCESSOR) template <class Self, class V>      \
    static void VisitColumns(Self& self, V& v) {                              \
        v("Id", self.m_Id);                                                   \
        QUILLO_DR_##Table(QUILLO_DR_VISIT)                                    \
    }                                                                         \
                                                                              \
private:                                                                      \
    QUILLO_DR_##Table(QUILLO_DR_FIELD)

namespace Quillo {

// Each class names itself as the argument of DataRow, which lets the base cast itself to the row
// class and reach its columns without virtual calls per field. A wrong class name there would make
// that cast invalid.
class DRAssetsPath final : public DataRow<DRAssetsPath> {
    // The first argument is pasted into QUILLO_DR_AssetsPath and also becomes kTableName, so it
    // must be spelled exactly as in the table list.
    QUILLO_DATA_ROW_BODY(AssetsPath, true)
};
class DREntity final : public DataRow<DREntity> {
    QUILLO_DATA_ROW_BODY(Entity, true)
};
class DREntityGroup final : public DataRow<DREntityGroup> {
    QUILLO_DATA_ROW_BODY(EntityGroup, true)
};
class DRItem final : public DataRow<DRItem> {
    QUILLO_DATA_ROW_BODY(Item, true)
};
class DRItemGroup final : public DataRow<DRItemGroup> {
    QUILLO_DATA_ROW_BODY(ItemGroup, true)
};
class DRPoolParam final : public DataRow<DRPoolParam> {
    QUILLO_DATA_ROW_BODY(PoolParam, true)
};
class DRScene final : public DataRow<DRScene> {
    QUILLO_DATA_ROW_BODY(Scene, true)
};
class DRSound final : public DataRow<DRSound> {
    QUILLO_DATA_ROW_BODY(Sound, true)
};
class DRSoundGroup final : public DataRow<DRSoundGroup> {
    QUILLO_DATA_ROW_BODY(SoundGroup, true)
};
class DRSoundPlayParam final : public DataRow<DRSoundPlayParam> {
    QUILLO_DATA_ROW_BODY(SoundPlayParam, true)
};
class DRUIForm final : public DataRow<DRUIForm> {
    QUILLO_DATA_ROW_BODY(UIForm, true)
};
class DRUIGroup final : public DataRow<DRUIGroup> {
    QUILLO_DATA_ROW_BODY(UIGroup, true)
};
class DRLevel final : public DataRow<DRLevel> {
    QUILLO_DATA_ROW_BODY(Level, true)
};
// One of the tables without a comment cell. The false below moves its first text column to cell 2;
// the binary form has no such cell and is not affected.
class DRWave final : public DataRow<DRWave> {
    QUILLO_DATA_ROW_BODY(Wave, false)
};
class DRDungeonI final : public DataRow<DRDungeonI> {
    QUILLO_DATA_ROW_BODY(DungeonI, true)
};
class DRDungeonII final : public DataRow<DRDungeonII> {
    QUILLO_DATA_ROW_BODY(DungeonII, true)
};
class DRUnit final : public DataRow<DRUnit> {
    QUILLO_DATA_ROW_BODY(Unit, true)
};
class DRSkill final : public DataRow<DRSkill> {
    QUILLO_DATA_ROW_BODY(Skill, true)
};
class DRSkillLevel final : public DataRow<DRSkillLevel> {
    QUILLO_DATA_ROW_BODY(SkillLevel, false)
};
// AscensionLevel1..AscensionLevel3 are numbered columns, also kept as (number, value) pairs.
class DRSkillPassive final : public DataRow<DRSkillPassive> {
    // The macro ends in a private section, so the public label after it is needed for the
    // accessors by number.
    QUILLO_DATA_ROW_BODY(SkillPassive, false)

public:
    // Takes the number in the column's name, 1 to 3, and throws for any other.
    float GetAscensionLevel(int id) const;
    // Takes a position from 0 to AscensionLevelCount() - 1 and throws outside that range.
    float GetAscensionLevelAt(int index) const;
    // Zero until a parse has succeeded, since the pairs are built only then.
    int AscensionLevelCount() const { return static_cast<int>(m_AscensionLevel.size()); }

private:
    // Private, yet still called by both parses through the virtual declared in DataRow.
    void GeneratePropertyArray() override;

    // Holds copies of the numbered fields, so it is correct only as long as it is rebuilt after
    // each change to them.
    std::vector<std::pair<int, float>> m_AscensionLevel;
};

class DRCard final : public DataRow<DRCard> {
    QUILLO_DATA_ROW_BODY(Card, false)
};
// Multiple1..Multiple4 are numbered columns, also kept as (number, value) pairs.
class DRCardLevel final : public DataRow<DRCardLevel> {
    QUILLO_DATA_ROW_BODY(CardLevel, false)

public:
    // Valid for 1 to 4; other numbers throw and do not fall back to a default.
    float GetMultiple(int id) const;
    float GetMultipleAt(int index) const;
    int MultipleCount() const { return static_cast<int>(m_Multiple.size()); }

private:
    void GeneratePropertyArray() override;

    // Filled in ascending number order, which is why position i holds number i + 1.
    std::vector<std::pair<int, float>> m_Multiple;
};

// Chance1..Chance4 are numbered columns, also kept as (number, value) pairs.
class DRGacha final : public DataRow<DRGacha> {
    QUILLO_DATA_ROW_BODY(Gacha, false)

public:
    // Takes 1 to 4, whereas GetChanceAt takes 0 to 3; passing a loop index from 0 to this one
    // throws on the first step.
    float GetChance(int id) const;
    float GetChanceAt(int index) const;
    int ChanceCount() const { return static_cast<int>(m_Chance.size()); }

private:
    void GeneratePropertyArray() override;

    // Rebuilt as a whole after each successful parse of the columns, and empty before the first.
    std::vector<std::pair<int, float>> m_Chance;
};

class DRFunction final : public DataRow<DRFunction> {
    QUILLO_DATA_ROW_BODY(Function, true)
};
class DRGuide final : public DataRow<DRGuide> {
    QUILLO_DATA_ROW_BODY(Guide, true)
};
class DRDialogue final : public DataRow<DRDialogue> {
    QUILLO_DATA_ROW_BODY(Dialogue, true)
};
class DRPiggyBank final : public DataRow<DRPiggyBank> {
    QUILLO_DATA_ROW_BODY(PiggyBank, true)
};
class DRPrivilege final : public DataRow<DRPrivilege> {
    QUILLO_DATA_ROW_BODY(Privilege, true)
};
class DRRune final : public DataRow<DRRune> {
    QUILLO_DATA_ROW_BODY(Rune, true)
};
class DRRuneTree final : public DataRow<DRRuneTree> {
    QUILLO_DATA_ROW_BODY(RuneTree, false)
};
class DRShop final : public DataRow<DRShop> {
    QUILLO_DATA_ROW_BODY(Shop, true)
};
class DRStarterPackage final : public DataRow<DRStarterPackage> {
    QUILLO_DATA_ROW_BODY(StarterPackage, false)
};
class DRTask final : public DataRow<DRTask> {
    QUILLO_DATA_ROW_BODY(Task, false)
};
class DRAttribute final : public DataRow<DRAttribute> {
    QUILLO_DATA_ROW_BODY(Attribute, true)
};
// The order of the classes in this header has no effect; the registry follows QUILLO_DATA_TABLES.
class DRBooster final : public DataRow<DRBooster> {
    QUILLO_DATA_ROW_BODY(Booster, true)
};

}  // namespace Quillo
