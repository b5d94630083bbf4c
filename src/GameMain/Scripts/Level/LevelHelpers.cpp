/*
 * Gives the level controller's parts stateless helpers with a defined result for awkward input: an
 * unlisted level type, an index out of range, no event component or a null transform.
 */
#include "GameMain/Scripts/Level/LevelHelpers.h"

#include <cmath>

#include "Engine/Object.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace Quillo::LevelHelpers {
using namespace GameFramework;

const char* LevelTypeName(LevelType t) {
    switch (t) {
        case LevelType::MainLine:
            return "MainLine";
        case LevelType::ZombieRush:
            return "ZombieRush";
        case LevelType::Legends:
            return "Legends";
    }
    return "None";
}

// Age 1 gives 1 and age 4 gives 27; age 0 gives about 0.33, as the exponent may go negative.
BIorF AgePower(int age) {
    return BIorF(static_cast<float>(std::pow(3.0, static_cast<double>(age - 1))));
}

int ElementOr(const std::vector<int>& v, int index, int fallback, const char* what) {
    if (index >= 0 && static_cast<size_t>(index) < v.size()) return v[static_cast<size_t>(index)];
    Log::Error("{0}: index {1} is outside the {2} entries.", what, index, v.size());
    return fallback;
}

// Takes over e on both paths, so the caller must not use it afterwards.
void Fire(GameEventArgs* e) {
    if (auto* events = GameEntry::Event())
        events->Fire(nullptr, e);
    else
        ReferencePool::Release(e);
}

Engine::Vector3 WorldPos(const Engine::Transform* t) {
    return t ? t->position() : Engine::Vector3::zero();
}

}  // namespace Quillo::LevelHelpers
