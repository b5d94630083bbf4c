// Framework modules and their registry. Modules update in priority order (higher first:
// events, then state machines and procedures, then entities and forms) and shut down in reverse.
#pragma once
#include <memory>
#include <typeindex>
#include <vector>

namespace GameFramework {

class GameFrameworkModule {
public:
    virtual ~GameFrameworkModule() = default;
    virtual int Priority() const { return 0; }
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;
};

// Priorities of the core modules; other modules pick theirs between these.
namespace ModulePriority {
constexpr int Event = 100;
constexpr int WebRequest = 90;
constexpr int Resource = 80;
constexpr int Fsm = 60;
constexpr int Procedure = 50;
constexpr int Entity = 40;
constexpr int UI = 30;
constexpr int Default = 0;
}  // namespace ModulePriority

class GameFrameworkEntry {
public:
    // The module of that type, created on first request.
    template <class T>
    static T* GetModule() {
        for (auto& m : Modules())
            if (m.type == typeid(T)) return static_cast<T*>(m.module.get());
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Insert(typeid(T), std::move(owned));
        return raw;
    }
    template <class T>
    static T* FindModule() {
        for (auto& m : Modules())
            if (m.type == typeid(T)) return static_cast<T*>(m.module.get());
        return nullptr;
    }
    static void Update(float elapseSeconds, float realElapseSeconds);
    // Shuts every module down in reverse update order and frees them.
    static void Shutdown();
    static size_t ModuleCount() { return Modules().size(); }

private:
    struct Slot {
        std::type_index type;
        std::unique_ptr<GameFrameworkModule> module;
    };
    static std::vector<Slot>& Modules();
    static void Insert(std::type_index type, std::unique_ptr<GameFrameworkModule> module);
};

}  // namespace GameFramework
