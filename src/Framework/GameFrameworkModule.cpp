/*
 * Keeps the modules in one list sorted by falling priority, which gives the update order directly
 * and the shutdown order when walked backwards.
 */
#include "Framework/GameFrameworkModule.h"

#include "Framework/ReferencePool.h"

namespace GameFramework {

std::vector<GameFrameworkEntry::Slot>& GameFrameworkEntry::Modules() {
    static std::vector<Slot> modules;
    return modules;
}

void GameFrameworkEntry::Insert(std::type_index type, std::unique_ptr<GameFrameworkModule> module) {
    auto& list = Modules();
    int p = module->Priority();
    // Equal priorities keep creation order: a second module of 60 goes behind the first and before
    // one of 50.
    auto it = list.begin();
    while (it != list.end() && it->module->Priority() >= p) ++it;
    list.insert(it, Slot{type, std::move(module)});
}

void GameFrameworkEntry::Update(float elapseSeconds, float realElapseSeconds) {
    auto& list = Modules();
    // Index loop: a module may create another module while updating.
    for (size_t i = 0; i < list.size(); ++i) {
        GameFrameworkModule* m = list[i].module.get();
        m->Update(elapseSeconds, realElapseSeconds);
    }
}

void GameFrameworkEntry::Shutdown() {
    auto& list = Modules();
    // All modules shut down before the first is freed, so one may still reach another here.
    for (auto it = list.rbegin(); it != list.rend(); ++it) it->module->Shutdown();
    while (!list.empty()) list.pop_back();
    ReferencePool::ClearAll();
}

}  // namespace GameFramework
