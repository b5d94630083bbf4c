// The one list of the game's events. Every class, its id and its reset come from this table.
//
// X(scope, Name, create, clear, fields...)
//   scope:  Q = namespace Quillo, G = global namespace
//   create: UD     Create(fields..., userData = nullptr), userData ignored
//           NOUD   Create(fields...)
//           KEEPUD Create(fields..., userData = nullptr), userData kept in UserData()
//           UDXY   UD, and Create(target, x, y, userData = nullptr) for a (target, point) payload
//   clear:  KEEP   Clear leaves the payload (the next Create overwrites it)
//           RESET  Clear sets every field to its value in the table
//   field:  (type, Name, value)  value = the reset value (RESET) or the initial one (KEEP)
#pragma once

// Holds the rows that GameEvents.h expands twice, once into the GameEventIndex enumeration and
// once into the event classes. A row's position gives its id: the first row has GameEventFirst +
// 0, the second GameEventFirst + 1, so inserting or moving a row shifts the ids after it. Adding
// or removing one also means changing the count in the static_assert there. Types are written from
// the global namespace because rows expand both inside and outside Quillo. Field order is the
// parameter order of Create. Each line but the last needs its trailing backslash.
#define QUILLO_GAME_EVENTS(X)                                                                                          \
    X(Q, AdTicketUIChangeEventArgs, UD, KEEP, (int64_t, FromTicketCount, 0), (int64_t, ToTicketCount, 0),              \
      (bool, IsFirst, false), (bool, IsLast, false))                                                                   \
    X(Q, BattleStateChangedEventArgs, UD, KEEP, (::Quillo::BattleState, StateBeforeChange, {}),                        \
      (::Quillo::BattleState, StateAfterChange, {}))                                                                   \
    X(Q, ChangeBattleStateEventArgs, UD, KEEP, (::Quillo::BattleState, TargetState, {}))                               \
    X(Q, ChangeLevelEventArgs, UD, KEEP)                                                                               \
    X(Q, ChangeSceneEventArgs, KEEPUD, RESET, (int32_t, SceneId, 0))                                                   \
    X(Q, CoinDropEventArgs, UD, KEEP, (int32_t, CoinNum, 0), (::Engine::Vector2, Position, {}))                        \
    X(Q, CoinUIChangeEventArgs, UD, KEEP, (int64_t, FromCoinCount, 0), (int64_t, ToCoinCount, 0),                      \
      (bool, IsFirst, false), (bool, IsLast, false))                                                                   \
    X(G, DailyTaskUpdateEventArgs, NOUD, KEEP)                                                                         \
    X(G, DateChangedEventArgs, NOUD, KEEP)                                                                             \
    X(Q, FoodDropEventArgs, UD, KEEP, (int32_t, FoodNum, 0), (::Engine::Vector2, Position, {}))                        \
    X(Q, GameoverEventArgs, UD, RESET, (::Quillo::GameOverType, EnumGameOverType, ::Quillo::GameOverType::Fail),       \
      (int32_t, StarCount, 0))                                                                                         \
    X(Q, GemUIChangeEventArgs, UD, KEEP, (int64_t, FromGemCount, 0), (int64_t, ToGemCount, 0), (bool, IsFirst, false), \
      (bool, IsLast, false))                                                                                           \
    X(Q, HideGuidePrintFingerEventArgs, UD, KEEP)                                                                      \
    X(Q, HidePayMoneyEventArgs, UD, RESET, (int32_t, RoomSid, -1))                                                     \
    X(Q, KillEnemyUnitEventArgs, UD, KEEP)                                                                             \
    X(Q, LanguageChangeEventArgs, UD, KEEP)                                                                            \
    X(Q, LevelSpeedUpEventArgs, UD, KEEP)                                                                              \
    X(Q, LevelUpEventArgs, UD, KEEP)                                                                                   \
    X(G, MainFormTitleChangeEventArgs, UD, KEEP, (::Quillo::MainFormToggleType, MainFormPageType, {}),                 \
      (std::string, SingleTitle, {}), (std::string, DoubleTitle1, {}), (std::string, DoubleTitle2, {}))                \
    X(Q, MainFormTogglesEventArgs, UD, KEEP, (::Quillo::MainFormToggleType, ToggleType, {}))                           \
    X(Q, OpenMainFormSuccessEventArgs, UD, KEEP)                                                                       \
    X(Q, PauseSettleLevelEventArgs, UD, KEEP)                                                                          \
    X(Q, PlayerCoinChangeEventArgs, UD, RESET, (int64_t, LastCoin, 0), (int64_t, CurrentCoin, 0))                      \
    X(Q, PlayerDiamondChangeEventArgs, UD, RESET, (int64_t, LastDiamond, 0), (int64_t, CurrentDiamond, 0))             \
    X(Q, PlayerTicketSkipAdChangeEventArgs, UD, KEEP)                                                                  \
    X(G, ProduceFoodEventArgs, NOUD, KEEP)                                                                             \
    X(Q, RefreshBattleInfoEventArgs, UD, KEEP, (int32_t, CurrentDefeatedEnemyCount, 0))                                \
    X(Q, RefreshBattlePrepareFormRedPointEventArgs, NOUD, KEEP)                                                        \
    X(Q, RefreshCardCellEventArgs, UD, KEEP, (int32_t, CardId, 0))                                                     \
    X(Q, RefreshEquippedSkillEventArgs, UD, KEEP)                                                                      \
    X(Q, RefreshMainFormEventArgs, UD, KEEP)                                                                           \
    X(Q, RefreshMainFormRedPointEventArgs, UD, KEEP, (::Quillo::RedPointTypeEnum, RedPointType, {}),                   \
      (::Quillo::RefreshRedPointRule, Rule, {}))                                                                       \
    X(Q, RefreshRedBottleEventArgs, UD, KEEP, (int64_t, RedBottleCount, 0))                                            \
    X(Q, RefreshRuneCellEventArgs, UD, KEEP, (int32_t, RuneTreeId, 0))                                                 \
    X(Q, RefreshRuneTreeEventArgs, UD, KEEP)                                                                           \
    X(Q, RefreshSkillCellEventArgs, UD, KEEP, (int32_t, SkillId, 0))                                                   \
    X(Q, RefreshUpgradeFormEventArgs, UD, KEEP)                                                                        \
    X(Q, ReloadLevelEventArgs, NOUD, KEEP, (::Quillo::LevelType, LevelType, {}), (int32_t, Timeline, 0),               \
      (int32_t, LevelNum, 0))                                                                                          \
    X(Q, ResetMainFormEventArgs, UD, KEEP)                                                                             \
    X(Q, RewardVideoLoadEventArgs, UD, RESET, (bool, LoadFlag, false))                                                 \
    X(Q, SendTroopEventArgs, UD, KEEP, (int32_t, UnitId, 0))                                                           \
    X(Q, ShowGuidePrintFingerEventArgs, UDXY, KEEP, (::Engine::GameObject*, TargetGameObject, nullptr),                \
      (::Engine::Vector2, Position, {}))                                                                               \
    X(Q, TempHideGuideEventArgs, UD, KEEP)                                                                             \
    X(Q, TempRecoverGuideEventArgs, UD, KEEP)                                                                          \
    X(Q, TextAppearEventArgs, UD, KEEP, (::Quillo::EffectType, EffectType, {}), (::Engine::Vector2, Position, {}))     \
    X(Q, TipsEventArgs, UD, KEEP, (std::string, tipsText, {}))                                                         \
    X(Q, TriggerGuideEventArgs, UD, KEEP, (int32_t, GuideGroupId, 0))                                                  \
    X(Q, UIFormOpenedEventArgs, UD, KEEP, (::Quillo::EnumUIForm, OpenedUIForm, {}))                                    \
    X(Q, UIMainGuideCheckEventArgs, UD, KEEP)                                                                          \
    X(Q, UIPopupFormClosedEventArgs, NOUD, KEEP)                                                                       \
    X(Q, UseSkillEventArgs, UD, KEEP, (int32_t, SkillIndex, 0))                                                        \
    X(G, WatchAdSucceedEventArgs, NOUD, KEEP)
