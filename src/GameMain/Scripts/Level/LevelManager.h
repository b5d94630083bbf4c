// The battlefield's anchors on the "LevelManager" scene object: where the bases stand, where
// units walk without a target, the background's parent and the two lane edges.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "GameMain/Scripts/Data/Level/LevelType.h"

namespace Quillo {

class LevelManager : public Engine::CloneableComponent<LevelManager> {
public:
    Engine::Transform* levelBg = nullptr;
    Engine::Transform* ourBase = nullptr;
    Engine::Transform* enemyBase = nullptr;
    Engine::Transform* defaultTargetPoint = nullptr;
    Engine::Transform* mainlineEdge = nullptr;
    Engine::Transform* zombieRushEdge = nullptr;

    void Awake() override;

    // Replaces the background with a copy of the cached object template of that name; a name
    // the cache lacks is logged and leaves the background empty.
    void ChangeLevelBg(const std::string& levelMapName);
    void UseLevelEdge(LevelType levelType);

    Engine::Transform* GetOurBase() const { return ourBase; }
    Engine::Transform* GetEnemyBase() const { return enemyBase; }
    Engine::Transform* GetDefaultTargetPoint() const { return defaultTargetPoint; }

    // Finds the six anchors among the object's children (done on Awake; callable again).
    void FindAnchors();
};

}  // namespace Quillo
