// The column lists of every data table: the one place that fixes a table's cells and their order.
// The row classes, the binary reader, the text parser and the table compiler all expand these,
// so the byte layout of a table file cannot drift between them.
//
// QUILLO_DATA_TABLES(T) lists every table as T(Table, HasCommentCell).
// QUILLO_DR_<Table>(C) lists its columns after Id, in file order, as C(Type, Name),
// Type one of Int, String, Float, Bool, IntArray.
#pragma once

// The order here is the order of DataRowTypes(). A new table needs an entry here, a QUILLO_DR_
// list below and a DR class in DataRows.h. The comment flag is written both here and in that
// class, and a static_assert in DataRowTypes.cpp stops the build if the two differ.
#define QUILLO_DATA_TABLES(T) \
    T(AssetsPath, true)       \
    T(Entity, true)           \
    T(EntityGroup, true)      \
    T(Item, true)             \
    T(ItemGroup, true)        \
    T(PoolParam, true)        \
    T(Scene, true)            \
    T(Sound, true)            \
    T(SoundGroup, true)       \
    T(SoundPlayParam, true)   \
    T(UIForm, true)           \
    T(UIGroup, true)          \
    T(Level, true)            \
    T(Wave, false)            \
    T(DungeonI, true)         \
    T(DungeonII, true)        \
    T(Unit, true)             \
    T(Skill, true)            \
    T(SkillLevel, false)      \
    T(SkillPassive, false)    \
    T(Card, false)            \
    T(CardLevel, false)       \
    T(Gacha, false)           \
    T(Function, true)         \
    T(Guide, true)            \
    T(Dialogue, true)         \
    T(PiggyBank, true)        \
    T(Privilege, true)        \
    T(Rune, true)             \
    T(RuneTree, false)        \
    T(Shop, true)             \
    T(StarterPackage, false)  \
    T(Task, false)            \
    T(Attribute, true)        \
    T(Booster, true)

// ---- framework resources ----

#define QUILLO_DR_AssetsPath(C) \
    C(String, AssetPath)        \
    C(String, ResourceGroupIndexs)

// The id columns are plain ints to the row class: the parse accepts any number, whether or not
// another table has a row with that id.
#define QUILLO_DR_Entity(C) \
    C(String, Name)         \
    C(Int, AssetId)         \
    C(Int, EntityGroupId)

#define QUILLO_DR_EntityGroup(C) \
    C(String, Name)              \
    C(Int, PoolParamId)

// Same column types in the same order as Entity, so the bytes of one table would also parse as the
// other; nothing in a row's cells tells them apart.
#define QUILLO_DR_Item(C) \
    C(String, Name)       \
    C(Int, AssetId)       \
    C(Int, ItemGroupId)

#define QUILLO_DR_ItemGroup(C) \
    C(String, Name)            \
    C(Int, PoolParamId)

// The text column is GroupName, not Name as in the neighbouring tables, so the accessor is
// GroupName() too.
#define QUILLO_DR_PoolParam(C)            \
    C(String, GroupName)                  \
    C(Float, InstanceAutoReleaseInterval) \
    C(Int, InstanceCapacity)              \
    C(Float, InstanceExpireTime)          \
    C(Int, InstancePriority)

#define QUILLO_DR_Scene(C) \
    C(String, Name)        \
    C(Int, AssetId)        \
    C(String, Procedure)

#define QUILLO_DR_Sound(C) \
    C(String, Name)        \
    C(Int, AssetId)        \
    C(Int, SoundGroupId)   \
    C(Int, SoundPlayParamId)

// Bool and Int cells have different encodings. Turning a Bool column into an Int, or the reverse,
// changes the byte layout, and binary tables written before the change no longer match.
#define QUILLO_DR_SoundGroup(C)               \
    C(String, Name)                           \
    C(Int, SoundAgentCount)                   \
    C(Bool, AvoidBeingReplacedBySamePriority) \
    C(Bool, Mute)                             \
    C(Float, Volume)

// Has no name column, so apart from its settings a row carries nothing but its Id.
#define QUILLO_DR_SoundPlayParam(C) \
    C(Float, Time)                  \
    C(Bool, Mute)                   \
    C(Bool, Loop)                   \
    C(Int, Priority)                \
    C(Float, Volume)                \
    C(Float, FadeInSeconds)         \
    C(Float, Pitch)                 \
    C(Float, PanStereo)             \
    C(Float, SpatialBlend)          \
    C(Float, MaxDistance)           \
    C(Float, DopplerLevel)

// The order of the entries is the order of the cells. Swapping the two Bool columns would still
// compile and parse, but each would then receive the other's value.
#define QUILLO_DR_UIForm(C)     \
    C(String, Name)             \
    C(Int, UIGroupId)           \
    C(Int, AssetId)             \
    C(Bool, AllowMultiInstance) \
    C(Bool, PauseCoveredUIForm)

#define QUILLO_DR_UIGroup(C) \
    C(String, Name)          \
    C(Int, Depth)

// ---- battle content ----

#define QUILLO_DR_Level(C) \
    C(String, Name)        \
    C(String, Description) \
    C(Int, Timeline)       \
    C(Int, Age)            \
    C(String, AgeIcon)     \
    C(IntArray, Units)     \
    C(String, Map)         \
    C(String, FrontIcon)   \
    C(String, BackendIcon) \
    C(Int, WaveConfig)     \
    C(Int, InitFood)       \
    C(IntArray, UnitFood)  \
    C(Int, EnemyBaseCoin)  \
    C(Int, AdFoodMultiple)

// With no comment cell, SpawnConfig is text cell 2, directly after the Id. The row class keeps it
// as raw text, so a malformed spawn list does not fail the parse.
#define QUILLO_DR_Wave(C) C(String, SpawnConfig)

// The names become accessor names and appear in parse errors, but are not written to the binary
// form. Correcting a spelling such as EnermyHpMultiple therefore means changing the callers, while
// existing binary tables stay readable.
#define QUILLO_DR_DungeonI(C)     \
    C(Int, PlayerAge)             \
    C(Int, FoodProduction)        \
    C(IntArray, EnemyUnits)       \
    C(IntArray, WaveConfig)       \
    C(IntArray, Reward)           \
    C(Int, BaseHp)                \
    C(Int, FoodSpeed)             \
    C(IntArray, SelfHpMultiple)   \
    C(IntArray, SelfAtkMultiple)  \
    C(IntArray, EnermyHpMultiple) \
    C(IntArray, EnermyAtkMultiple)

// Not DungeonI with a few columns added: Reward is a single Int here and an IntArray there, and
// the two are encoded differently. Code that serves both tables cannot read Reward the same way.
#define QUILLO_DR_DungeonII(C)    \
    C(String, Name)               \
    C(String, NameKey)            \
    C(String, Desc)               \
    C(Int, PlayerAge)             \
    C(Int, EnermyAge)             \
    C(Int, Reward)                \
    C(IntArray, WaveConfig)       \
    C(Int, BaseHp)                \
    C(Int, FoodSpeed)             \
    C(IntArray, SelfHpMultiple)   \
    C(IntArray, SelfAtkMultiple)  \
    C(IntArray, EnermyHpMultiple) \
    C(IntArray, EnermyAtkMultiple)

// With the Id this makes 27 columns. As the table has a comment cell, the last one, ModelHeight,
// is text cell 28, so a text row needs at least 29 cells. UnitData depends on these types, for
// instance on Speed being an Int.
#define QUILLO_DR_Unit(C)                \
    C(String, Name)                      \
    C(String, NameKey)                   \
    C(String, SpriteName)                \
    C(String, SpineName)                 \
    C(Int, Type)                         \
    C(Int, IsBallistic)                  \
    C(Int, BallisticEntityId)            \
    C(Int, IgnoreGravity)                \
    C(Int, Speed)                        \
    C(Int, IsRotating)                   \
    C(Int, RotationSpeed)                \
    C(Int, ExplodeOnHit)                 \
    C(Float, ImpactExplosionRadius)      \
    C(Float, ImpactExplosionDamageMulti) \
    C(Float, MoveSpeed)                  \
    C(Float, Damage)                     \
    C(Int, Hp)                           \
    C(Float, AttackRange)                \
    C(Float, AttackDuration)             \
    C(Int, HasLoopedAttack)              \
    C(Int, AttackSfx)                    \
    C(Int, HitSfx)                       \
    C(String, HitEffect)                 \
    C(Int, HitPosition)                  \
    C(Int, SFXForward)                   \
    C(Float, ModelHeight)

#define QUILLO_DR_Skill(C) \
    C(String, EnumKey)     \
    C(String, Name)        \
    C(String, Icon)        \
    C(Int, PassiveType)    \
    C(String, EffectDesc)

// SkillId and Level are ordinary columns beside the row's own Id, and the row class has no lookup
// by that pair.
#define QUILLO_DR_SkillLevel(C) \
    C(Int, SkillId)             \
    C(Int, Level)               \
    C(Int, Count)               \
    C(Float, Value)

// The three numbered columns are copied into a list of pairs by
// DRSkillPassive::GeneratePropertyArray, which names them one by one. A fourth added here would
// get its own accessor but stay out of that list until it is added there too.
#define QUILLO_DR_SkillPassive(C) \
    C(Int, StatType)              \
    C(Int, Level)                 \
    C(Float, AscensionLevel1)     \
    C(Float, AscensionLevel2)     \
    C(Float, AscensionLevel3)

// ---- progression and offers ----

#define QUILLO_DR_Card(C)   \
    C(String, Name)         \
    C(String, Desc)         \
    C(String, Icon)         \
    C(Int, Rarity)          \
    C(IntArray, EffectType) \
    C(String, EffectDesc)

// Multiple1 to Multiple4 are also named by hand in DRCardLevel::GeneratePropertyArray, so the two
// places must change together.
#define QUILLO_DR_CardLevel(C) \
    C(Int, Count)              \
    C(Float, Multiple1)        \
    C(Float, Multiple2)        \
    C(Float, Multiple3)        \
    C(Float, Multiple4)

// The four chances are parsed independently; no check on their sum is made here or in the row
// class. DRGacha::GeneratePropertyArray names them again.
#define QUILLO_DR_Gacha(C) \
    C(Int, Count)          \
    C(Float, Chance1)      \
    C(Float, Chance2)      \
    C(Float, Chance3)      \
    C(Float, Chance4)

// A column may share the table's name, as Function does, because the class is DRFunction and its
// accessor Function() does not clash with it.
#define QUILLO_DR_Function(C) \
    C(String, Function)       \
    C(Int, Type)              \
    C(Int, Value)

// ToNext, FinishMark and Skip are Int columns, so their accessors return the number as stored and
// not a bool.
#define QUILLO_DR_Guide(C)    \
    C(Int, Group)             \
    C(Int, PrevGroup)         \
    C(Int, GuideType)         \
    C(Int, ToNext)            \
    C(Int, FinishMark)        \
    C(Int, DialogId)          \
    C(String, GuideDes)       \
    C(Int, GuideDesPositionY) \
    C(Int, RectWidth)         \
    C(Int, RectHeight)        \
    C(String, Form)           \
    C(Int, FuncId)            \
    C(Float, DelayTime)       \
    C(Int, Skip)              \
    C(Int, FigerOffsetX)

// DialogId is separate from the row's Id, so several rows can carry the same one.
#define QUILLO_DR_Dialogue(C) \
    C(Int, DialogId)          \
    C(String, Dialog)         \
    C(Int, Left)              \
    C(Int, Right)

// The comment cell puts Function in text cell 3, so even this short row needs four cells.
#define QUILLO_DR_PiggyBank(C) C(Int, Function)

// Both rewards are String columns: the row hands out the text as it stands, and splitting it is
// left to whoever reads it.
#define QUILLO_DR_Privilege(C) \
    C(String, EnumKey)         \
    C(String, InstantReward)   \
    C(String, DailyReward)     \
    C(Int, Duration)

#define QUILLO_DR_Rune(C) \
    C(String, Name)       \
    C(String, NameKey)    \
    C(String, Icon)       \
    C(String, Desc)       \
    C(IntArray, Value)

// No comment cell, so Type is text cell 2 and RuneDependencies cell 5.
#define QUILLO_DR_RuneTree(C) \
    C(Int, Type)              \
    C(Int, RowIdx)            \
    C(Int, ColumnIdx)         \
    C(IntArray, RuneDependencies)

// ItemsId and ItemsNum are two separate arrays, and the parse does not compare their lengths. Code
// that walks them side by side has to check that itself.
#define QUILLO_DR_Shop(C) \
    C(String, Name)       \
    C(String, UITitle)    \
    C(String, UITitleKey) \
    C(String, Desc)       \
    C(String, Icon)       \
    C(IntArray, ItemsId)  \
    C(IntArray, ItemsNum) \
    C(String, ProductId)  \
    C(String, AdId)       \
    C(Int, Diamond)       \
    C(String, PriceShow)

// The whole reward is one text cell, kept unparsed as in Privilege.
#define QUILLO_DR_StarterPackage(C) C(String, Reward)

#define QUILLO_DR_Task(C) \
    C(String, Name)       \
    C(String, Desc)       \
    C(Int, Type)          \
    C(IntArray, Value)    \
    C(Int, Reward)

#define QUILLO_DR_Attribute(C) \
    C(String, Name)            \
    C(String, Des)             \
    C(String, Icon)            \
    C(String, Atlas)

// The list ends without a backslash; a column appended after CostItem needs one added to that
// line, or it falls outside the macro.
#define QUILLO_DR_Booster(C) \
    C(String, Name)          \
    C(String, Icon)          \
    C(String, Des)           \
    C(String, DesIcon)       \
    C(Int, UnlockLv)         \
    C(Int, Cost)             \
    C(Int, FreeTime)         \
    C(Int, DurationTime)     \
    C(Int, CostItem)
