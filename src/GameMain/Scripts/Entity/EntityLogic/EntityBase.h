// A base at one end of the lane: its pictures, health bar and hit flash, the coins every hit on
// the enemy base pays, and the destruction that ends the battle.
#pragma once
#include <utility>

#include "Engine/Math.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"
#include "GameMain/Scripts/Utility/BIorF.h"
#include "GameMain/Scripts/Utility/MyHandleUtility.h"

namespace Engine {
class SpriteRenderer;
class SkeletonAnimation;
class EdgeCollider2D;
}  // namespace Engine

namespace Quillo {

class DataLevel;
class DataPlayer;
class BattleContext;
class LevelData;

class EntityBase : public EntityLogicEx, public IPause {
public:
    EntityBase* AsBase() override { return this; }
    ~EntityBase() override;

    // Full and current health; the controller and the tests read them.
    BIorF maxHealth;
    BIorF health;

    Quillo::EntityDataBase* EntityDataBase() const { return entityDataBase; }
    bool IsPause() const { return isPause; }
    bool IsEnemy() const { return entityDataBase && entityDataBase->IsEnemy(); }

    void OnInit(GameFramework::IReference* userData) override;
    void OnShow(GameFramework::IReference* userData) override;
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override;

    void Pause() override { isPause = true; }
    void Resume() override { isPause = false; }
    void SpeedUp() override {}

    void SetBaseHealth(const BIorF& healthValue);
    void ReceiveDamage(const BIorF& damageValue);
    void UpdateLevelResources();

    // The two local points of the edge collider that make the front edge (unscaled); units measure
    // their distance to them once scaled and moved to the base.
    std::pair<Engine::Vector2, Engine::Vector2> FrontEdgeLocalPoints() const;
    // The front edge scaled and moved to the base, and its midpoint: units measure against it many
    // times a frame, so it is worked out again only when the base's position, scale or edge change.
    struct WorldEdge {
        MyHandleUtility::Segment segment;
        Engine::Vector2 mid;
    };
    const WorldEdge& FrontEdgeWorld() const;

    const BIorF& Health() const { return health; }
    const BIorF& MaxHealth() const { return maxHealth; }
    const std::string& HealthText() const { return healthText; }
    Engine::GameObject* Blood() const { return blood; }
    Engine::Transform* BloodIcon() const { return bloodIcon; }
    Engine::SpriteRenderer* Front() const { return front; }
    Engine::SpriteRenderer* Backend() const { return backend; }
    Engine::SkeletonAnimation* BreakSpine() const { return breakSpine; }
    bool IsBeingAttacked() const { return beAttack; }
    bool IsBroken() const { return destroyed; }

private:
    void BaseDestroy();
    void SetPictures(const LevelData* levelData);
    void SetBeAttack(bool on);
    BattleContext* Level() const { return entityDataBase ? entityDataBase->LevelControl() : nullptr; }
    Engine::Vector2 Position2() const;

    Quillo::EntityDataBase* entityDataBase = nullptr;
    Engine::SpriteRenderer* front = nullptr;
    Engine::SpriteRenderer* backend = nullptr;
    Engine::SkeletonAnimation* breakSpine = nullptr;
    Engine::EdgeCollider2D* edge = nullptr;
    struct WorldEdgeKey {
        float values[10];
    };
    mutable WorldEdgeKey worldEdgeKey_{};
    mutable WorldEdge worldEdge_{};
    mutable bool worldEdgeValid_ = false;
    Engine::GameObject* healthLabel = nullptr;
    std::string healthText;
    Engine::GameObject* blood = nullptr;
    Engine::Transform* bloodIcon = nullptr;
    DataLevel* dataLevel = nullptr;
    DataPlayer* dataPlayer = nullptr;
    int sourceLevelId = 0;
    bool isPause = false;
    bool beAttack = false;
    bool destroyed = false;
};

}  // namespace Quillo
