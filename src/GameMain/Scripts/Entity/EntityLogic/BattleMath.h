// The arithmetic of the battle entities, kept free of scene objects so it can be checked on its
// own: unit steering, the damage rolls, projectile flight, meteor placement, coin landing and the
// facing rule of lane decorations. The entity logic classes feed these from their components.
#pragma once
#include <functional>

#include "Engine/Math.h"
#include "Engine/Random.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo::BattleMath {

// Unit-length copy of v, or zero when v is (almost) zero.
Engine::Vector2 Normalized(Engine::Vector2 v);

// What the physics step knows about one unit when it picks its velocity.
struct UnitMoveInput {
    bool paused = false;
    bool hasTarget = false;
    bool targetIsBase = false;
    bool inPrepareState = true;  // walking state of the behaviour machine
    bool isDecoy = false;
    bool isEnemy = false;
    Engine::Vector2 position;
    Engine::Vector2 velocity;            // current body velocity (after collisions)
    Engine::Vector2 defaultTargetPoint;  // where a unit without a target walks to
    Engine::Vector2 toTarget;            // vector toward the target (edge distance long)
    float edgeDistance = 0;              // edge distance to the target
    float ownWidth = 0;                  // width of the unit's own capsule
    float attackRange = 0;
    float currentSpeed = 0;
    float randomPathDeltaY = 0;
    int randomPathIndex = 0;
};

// The velocity the unit's body gets in this physics step.
Engine::Vector2 UnitMoveVelocity(const UnitMoveInput& in);

// In attack range when range >= d - w/2 (d = 0 without a target).
inline bool InAttackRange(float attackRange, float edgeDistance, float ownWidth) {
    return attackRange >= edgeDistance - ownWidth * 0.5f;
}

// One hit on a unit: the critical roll applies only to enemy victims, the block roll only to the
// player's. draw() yields uniform values in [0, 1], one per roll made.
struct DamageRoll {
    BIorF damage;
    bool critical = false;
    bool blocked = false;
};
DamageRoll RollUnitDamage(const BIorF& damage, bool canCritical, bool victimIsEnemy, float criticalChance,
                          float criticalDamage, float blockChance, const std::function<float()>& draw);

// Fill of a health bar: cur/max clamped to [0, 1]; an empty maximum counts as full.
float HealthFraction(float current, float maximum);

// Launch slot a shot leaves from: (shot - 1) mod n for shot 1, 2, ...; -1 without slots.
int LaunchSlotIndex(int atkCountNum, int slotCount);

// Flight of one projectile: speed and time fixed at launch, an arc under g unless straight.
struct BallisticFlight {
    float velocityX = 0;
    float allFlyTime = 0;
    float hasFlownTime = 0;
    float g = -9.8f;
    float velocityY0 = 0;
    float velocityY = 0;

    // A zero distance, a zero speed or a flight time that is not finite gives flight time 0 and
    // no vertical speed, so the projectile hits on its first update instead of flying on NaN.
    void Launch(float speed, float distance, float startY, float targetY, bool ignoreGravity);
    // Advances by dt (already scaled): returns the displacement of this step; velocityBefore gets
    // the velocity the step moved with (what an arc's picture turns to).
    Engine::Vector2 Step(float dt, bool ignoreGravity, Engine::Vector2* velocityBefore = nullptr);
    bool TimeUsedUp() const { return hasFlownTime >= allFlyTime; }
    // Reached when moving right and judgeX >= targetX, or moving left (or not at all) and judgeX <= targetX.
    bool Reached(float judgeX, float targetX) const { return velocityX > 0 ? judgeX >= targetX : judgeX <= targetX; }
};

// Signed planar angle in degrees from one vector to another (positive counter-clockwise), 0 when
// either is (almost) zero.
float SignedAngle(Engine::Vector2 from, Engine::Vector2 to);

// Where a meteor starts from its two integer draws a in [-30000, 30000], b in [-7500, 7500].
Engine::Vector3 MeteorStartPosition(int a, int b);
Engine::Vector3 MeteorStartPosition(Engine::RandomGenerator& rng);

// Landing point of a dropped coin: a random quadrant, 1 to 2 units away, kept within the lane.
Engine::Vector3 CoinEndPos(Engine::Vector3 startPos, Engine::RandomGenerator& rng);
// Point t in [0, 1] of the quadratic Bezier curve (a, control, b).
Engine::Vector3 QuadraticBezier(Engine::Vector3 a, Engine::Vector3 control, Engine::Vector3 b, float t);

// A decoration faces the way it moves: 180 degrees about y when moving right, identity when
// moving left, the previous rotation when standing still.
Engine::Quaternion DecorationRotation(Engine::Vector3 direction, Engine::Quaternion simulatedRotation);

}  // namespace Quillo::BattleMath
