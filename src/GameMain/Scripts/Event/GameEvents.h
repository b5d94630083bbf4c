// The game's events, one pooled class per row of GameEventTable.h: a static EventId, the payload
// behind read-only accessors, a static Create that takes a record from the reference pool and
// fills it, and Clear, which the pool calls when the event comes back.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "Engine/Math.h"
#include "Framework/Event/EventIds.h"
#include "Framework/Event/GameEventArgs.h"
#include "Framework/ReferencePool.h"
#include "GameMain/Scripts/Event/GameEventTable.h"

namespace Engine {
class GameObject;
}

namespace Quillo {
// Enumerations of other parts of the game carried in payloads; declared here with their
// underlying type so this header does not pull in the battle, the profile or the forms.
enum class BattleState : int32_t;  // Stop 1, Battling 2, Settlement 3
// The page chosen on the main screen.
enum class MainFormToggleType : int32_t { Dungeon = 1, Upgrade = 2, Battle = 3, Improve = 4, Shop = 5 };
enum class LevelType : int32_t;   // MainLine 1, ZombieRush 2, Legends 3
enum class EffectType : int32_t;  // UnitHealth 1 ... ExtraFood 11
enum class EnumUIForm : int32_t;  // UI table ids
enum class RedPointTypeEnum : int32_t;
enum class RefreshRedPointRule : int32_t;

enum class GameOverType : int32_t { Success = 0, Fail = 1 };

// Position of each event in the table; the ids follow from it, so they are distinct.
enum class GameEventIndex : int {
#define QE_INDEX(scope, Name, ...) Name,
    QUILLO_GAME_EVENTS(QE_INDEX)
#undef QE_INDEX
        Count
};
static_assert(static_cast<int>(GameEventIndex::Count) == 52);
}  // namespace Quillo

// ---- expansion helpers ----
#define QE_PARENS ()
#define QE_EXPAND(...) QE_EXPAND3(QE_EXPAND3(QE_EXPAND3(QE_EXPAND3(__VA_ARGS__))))
#define QE_EXPAND3(...) QE_EXPAND2(QE_EXPAND2(QE_EXPAND2(QE_EXPAND2(__VA_ARGS__))))
#define QE_EXPAND2(...) QE_EXPAND1(QE_EXPAND1(QE_EXPAND1(QE_EXPAND1(__VA_ARGS__))))
#define QE_EXPAND1(...) __VA_ARGS__

// Applies m to every (type, Name, value) item.
#define QE_FOR_EACH(m, ...) __VA_OPT__(QE_EXPAND(QE_FOR_EACH_HELPER(m, __VA_ARGS__)))
#define QE_FOR_EACH_HELPER(m, a1, ...) m a1 __VA_OPT__(QE_FOR_EACH_AGAIN QE_PARENS(m, __VA_ARGS__))
#define QE_FOR_EACH_AGAIN() QE_FOR_EACH_HELPER
// The same, with commas between the results.
#define QE_FOR_EACH_COMMA(m, ...) __VA_OPT__(QE_EXPAND(QE_FOR_EACH_COMMA_HELPER(m, __VA_ARGS__)))
#define QE_FOR_EACH_COMMA_HELPER(m, a1, ...) m a1 __VA_OPT__(, QE_FOR_EACH_COMMA_AGAIN QE_PARENS(m, __VA_ARGS__))
#define QE_FOR_EACH_COMMA_AGAIN() QE_FOR_EACH_COMMA_HELPER

#define QE_FIELD(type, name, value) type m_##name = value;
#define QE_ACCESSOR(type, name, value)               \
    const std::type_identity_t<type>& name() const { \
        return m_##name;                             \
    }
#define QE_PARAM(type, name, value) type name
#define QE_ASSIGN(type, name, value) e->m_##name = std::move(name);
#define QE_RESET(type, name, value) m_##name = value;

#define QE_OPEN_Q namespace Quillo {
#define QE_CLOSE_Q }
#define QE_OPEN_G
#define QE_CLOSE_G

#define QE_CREATE_UD(Name, ...)                                                                             \
    static Name* Create(QE_FOR_EACH_COMMA(QE_PARAM, __VA_ARGS__) __VA_OPT__(, ) void* userData = nullptr) { \
        (void)userData;                                                                                     \
        auto* e = ::GameFramework::ReferencePool::Acquire<Name>();                                          \
        QE_FOR_EACH(QE_ASSIGN, __VA_ARGS__)                                                                 \
        return e;                                                                                           \
    }
#define QE_CREATE_NOUD(Name, ...)                                   \
    static Name* Create(QE_FOR_EACH_COMMA(QE_PARAM, __VA_ARGS__)) { \
        auto* e = ::GameFramework::ReferencePool::Acquire<Name>();  \
        QE_FOR_EACH(QE_ASSIGN, __VA_ARGS__)                         \
        return e;                                                   \
    }
#define QE_CREATE_KEEPUD(Name, ...)                                                                         \
    static Name* Create(QE_FOR_EACH_COMMA(QE_PARAM, __VA_ARGS__) __VA_OPT__(, ) void* userData = nullptr) { \
        auto* e = ::GameFramework::ReferencePool::Acquire<Name>();                                          \
        QE_FOR_EACH(QE_ASSIGN, __VA_ARGS__)                                                                 \
        e->m_UserData = userData;                                                                           \
        return e;                                                                                           \
    }
// UD, plus the form that takes the point as two coordinates (target, x, y, userData).
#define QE_CREATE_UDXY(Name, ...)                                                                   \
    QE_CREATE_UD(Name, __VA_ARGS__)                                                                 \
    static Name* Create(::Engine::GameObject* target, float x, float y, void* userData = nullptr) { \
        return Create(target, ::Engine::Vector2{x, y}, userData);                                   \
    }
#define QE_USERDATA_UD
#define QE_USERDATA_UDXY
#define QE_USERDATA_NOUD
#define QE_USERDATA_KEEPUD   \
public:                      \
    void* UserData() const { \
        return m_UserData;   \
    }                        \
                             \
private:                     \
    void* m_UserData = nullptr;
#define QE_CLEAR_UD_KEEPUD m_UserData = nullptr;
#define QE_CLEAR_UD_UD
#define QE_CLEAR_UD_UDXY
#define QE_CLEAR_UD_NOUD
#define QE_CLEAR_KEEP(...)
#define QE_CLEAR_RESET(...) QE_FOR_EACH(QE_RESET, __VA_ARGS__)

#define QE_DEFINE(scope, Name, create, clear, ...)                                                        \
    QE_OPEN_##scope class Name final : public ::GameFramework::GameEventArgs {                            \
    public:                                                                                               \
        static constexpr int EventId =                                                                    \
            ::GameFramework::EventIds::GameEventFirst + static_cast<int>(::Quillo::GameEventIndex::Name); \
        int Id() const override { return EventId; }                                                       \
        QE_FOR_EACH(QE_ACCESSOR, __VA_ARGS__)                                                             \
        QE_CREATE_##create(Name, __VA_ARGS__) void Clear() override {                                     \
            QE_CLEAR_##clear(__VA_ARGS__) QE_CLEAR_UD_##create                                            \
        }                                                                                                 \
                                                                                                          \
    private:                                                                                              \
        QE_FOR_EACH(QE_FIELD, __VA_ARGS__)                                                                \
        QE_USERDATA_##create                                                                              \
    };                                                                                                    \
    QE_CLOSE_##scope

QUILLO_GAME_EVENTS(QE_DEFINE)
