// Headless battle driver for tests and benchmarks: starts the real game on the build's content
// with a scratch data directory, runs it into the game procedure, fires the game's events at
// chosen frames and records every game event fired, with its payload.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "App/Startup.h"
#include "Engine/Device.h"
#include "Engine/Loop.h"
#include "Engine/Random.h"
#include "Engine/World.h"
#include "Framework/AtomicFile.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/ProcedureComponent.h"
#include "Framework/Event/EventIds.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/Procedure/GameClasses.h"
#include "GameMain/Scripts/Procedure/ProcedureLevel.h"
#include "Platform/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace TestSupport {

namespace BattleFormat {
template <class T>
std::string Value(const T& v) {
    std::ostringstream s;
    if constexpr (std::is_enum_v<T>)
        s << static_cast<int64_t>(v);
    else if constexpr (std::is_same_v<T, bool>)
        s << (v ? "true" : "false");
    else if constexpr (std::is_arithmetic_v<T>)
        s << v;
    else if constexpr (std::is_same_v<T, std::string>)
        s << '"' << v << '"';
    else if constexpr (std::is_same_v<T, Engine::Vector2>)
        s << '(' << v.x << ',' << v.y << ')';
    else if constexpr (std::is_same_v<T, Engine::Vector3>)
        s << '(' << v.x << ',' << v.y << ',' << v.z << ')';
    else
        s << '?';
    return s.str();
}

#define QB_NS_Q ::Quillo::
#define QB_NS_G ::
#define QB_FIELD(type, name, value) out += std::string(" " #name "=") + Value(ev.name());
#define QB_EVENT(scope, Name, create, clear, ...)                              \
    if (e.Id() == QB_NS_##scope Name::EventId) {                               \
        [[maybe_unused]] auto& ev = static_cast<const QB_NS_##scope Name&>(e); \
        std::string out = #Name;                                               \
        QE_FOR_EACH(QB_FIELD, __VA_ARGS__)                                     \
        return out;                                                            \
    }
// The event's class name and its payload fields, "Name Field=value ...".
inline std::string Describe(const GameFramework::GameEventArgs& e) {
    QUILLO_GAME_EVENTS(QB_EVENT)
    return "Event" + std::to_string(e.Id());
}
#undef QB_EVENT
#undef QB_FIELD
#undef QB_NS_G
#undef QB_NS_Q
}  // namespace BattleFormat

class BattleDriver {
public:
    struct Record {
        int frame;
        int id;
        std::string text;
    };

    // A fresh data directory; agreed = the first-start agreement is already given; settings, when
    // given, is the whole settings file instead.
    explicit BattleDriver(std::filesystem::path dataDir, bool agreed = true, uint64_t seed = 1,
                          const std::string& settings = "")
        : m_Dir(std::move(dataDir)) {
        // The network-time probe stays on this machine (nothing listens there).
        ::setenv("QUILLO_NET_TIME_URL", "http://127.0.0.1:9/", 0);
        ResetAll();
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        if (!settings.empty())
            GameFramework::AtomicFile::Write((m_Dir / "settings.json").string(), settings);
        else if (agreed)
            GameFramework::AtomicFile::Write((m_Dir / "settings.json").string(), R"({"Agreement": true})");
        Quillo::ConfigureEngine();  // the benchmarks and the balance tool have no test entry
        Engine::Device::SetContentRoot(QUILLO_CONTENT_DIR);
        Engine::Device::SetPersistentDataPath(m_Dir.string());
        Engine::Device::SetCultureName("en-US");
        Platform::PlayerPrefs::Reload();
        Engine::Random::InitState(seed);
        m_Scene = Engine::World::Instance().CreateScene("Startup");
        App::BuildStartupScene(*m_Scene);
        Frame();  // the entry collects its components; the recorder subscribes once it has
    }
    ~BattleDriver() {
        ResetAll();
        Engine::Device::Reset();
        Platform::PlayerPrefs::Reload();
        std::filesystem::remove_all(m_Dir);
    }
    BattleDriver(const BattleDriver&) = delete;
    BattleDriver& operator=(const BattleDriver&) = delete;

    // Events are no longer written down (a benchmark or allocation count measures the game alone).
    void StopRecords() { m_KeepRecords = false; }

    // One frame of the real loop; steps scheduled for this frame run before it.
    void Frame(float dt = 1.0f / 60.0f) {
        auto due = m_Steps.equal_range(m_Frame);
        for (auto it = due.first; it != due.second; ++it) it->second();
        m_Steps.erase(due.first, due.second);
        Engine::Loop::Instance().Step(dt);
        ++m_Frame;
        if (!m_Recording) SubscribeRecorder();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    int FrameNumber() const { return m_Frame; }

    GameFramework::ProcedureBase* Current() const {
        auto* p = Quillo::GameEntry::Procedure();
        return p ? p->CurrentProcedure() : nullptr;
    }
    template <class T>
    bool RunUntil(int maxFrames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < maxFrames && !dynamic_cast<T*>(Current()); ++i) Frame(dt);
        return dynamic_cast<T*>(Current()) != nullptr;
    }
    // Runs until the game procedure has its controller (the scene is loaded and entered).
    bool RunIntoLevel(int maxFrames = 600) {
        if (!RunUntil<Quillo::ProcedureLevel>(maxFrames)) return false;
        return Level() != nullptr;
    }
    Quillo::LevelControl* Level() const {
        auto* p = dynamic_cast<Quillo::ProcedureLevel*>(Current());
        return p ? p->Level() : nullptr;
    }

    // Fires a game event now (it is delivered in the next frame's event update).
    void Fire(GameFramework::GameEventArgs* e) { Quillo::GameEntry::Event()->Fire(nullptr, e); }
    // Runs fn just before frame `frame` (absolute frame number).
    void At(int frame, std::function<void()> fn) { m_Steps.emplace(frame, std::move(fn)); }

    const std::vector<Record>& Records() const { return m_Records; }
    std::vector<std::string> RecordsOf(const std::string& eventName) const {
        std::vector<std::string> out;
        for (auto& r : m_Records)
            if (r.text.rfind(eventName + " ", 0) == 0 || r.text == eventName) out.push_back(r.text);
        return out;
    }
    // FNV-1a over every record (frame, text).
    uint64_t Hash() const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const std::string& s) {
            for (unsigned char c : s) {
                h ^= c;
                h *= 1099511628211ull;
            }
        };
        for (auto& r : m_Records) mix(std::to_string(r.frame) + ":" + r.text + "\n");
        return h;
    }
    const std::filesystem::path& DataDir() const { return m_Dir; }

private:
    void SubscribeRecorder() {
        auto* events = Quillo::GameEntry::Event();
        if (!events) return;
        m_Recording = true;
        for (int i = 0; i < static_cast<int>(Quillo::GameEventIndex::Count); ++i) {
            int id = GameFramework::EventIds::GameEventFirst + i;
            events->Subscribe(id, GameFramework::EventHandler::Make(
                                      this, static_cast<uintptr_t>(id), [this](void*, GameFramework::GameEventArgs& e) {
                                          if (m_KeepRecords)
                                              m_Records.push_back(Record{m_Frame, e.Id(), BattleFormat::Describe(e)});
                                      }));
        }
    }

    std::filesystem::path m_Dir;
    Engine::Scene* m_Scene = nullptr;
    int m_Frame = 0;
    bool m_Recording = false;
    bool m_KeepRecords = true;
    std::multimap<int, std::function<void()>> m_Steps;
    std::vector<Record> m_Records;
};

}  // namespace TestSupport
