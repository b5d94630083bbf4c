/*
 * Works out steering, hit damage, projectile flight and landing points from plain values passed in
 * by the caller. Only BallisticFlight keeps state: Launch fixes its speed and flight time, and
 * Step then advances it. Random draws come from a callback or generator the caller supplies, so
 * equal draws give equal results, and reordering them changes the outcome.
 */
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"

#include <cmath>

namespace Quillo::BattleMath {

using Engine::Vector2;
using Engine::Vector3;

Vector2 Normalized(Vector2 v) {
    float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector2{};
}

Vector2 UnitMoveVelocity(const UnitMoveInput& in) {
    if (in.paused) return {};
    if (!in.hasTarget) return Normalized(in.defaultTargetPoint - in.position) * in.currentSpeed;
    // Same measure as InAttackRange: edge distance 3 and width 1 give 2.5, so a unit with range 2
    // keeps walking.
    float e = in.edgeDistance - in.ownWidth * 0.5f;
    if (in.inPrepareState && in.attackRange < e) {
        if (in.isDecoy && e <= 0.3f) return {};
        // Units are approached directly from below 6, a base only from below 2. At 4, a unit is
        // chased, while for a base the walker keeps to its lane.
        if ((!in.targetIsBase && e < 6.0f) || e < 2.0f) return Normalized(in.toTarget) * in.currentSpeed;
        float x = in.position.x, y = in.position.y;
        // Near its own end of the lane, a unit with path index 0 drifts diagonally. Normalizing
        // keeps the speed unchanged whatever the random y part is.
        bool inBand = y >= -0.9f && y <= 0.6f && in.randomPathIndex == 0;
        if (in.isEnemy) {
            if (x >= 2.5f && inBand) return Normalized({-0.05f, in.randomPathDeltaY}) * in.currentSpeed;
            return {-in.currentSpeed, 0};
        }
        if (x <= -2.5f && inBand) return Normalized({0.05f, in.randomPathDeltaY}) * in.currentSpeed;
        return {in.currentSpeed, 0};
    }
    // Braking: the body loses up to one walking speed of what collisions gave it.
    float s = in.velocity.magnitude();
    // Also keeps a resting body from being divided by zero below. Speed 5 with walking speed 2 is
    // scaled by 0.6, leaving 3.
    if (s <= in.currentSpeed) return {};
    return in.velocity * ((s - in.currentSpeed) / s);
}

DamageRoll RollUnitDamage(const BIorF& damage, bool canCritical, bool victimIsEnemy, float criticalChance,
                          float criticalDamage, float blockChance, const std::function<float()>& draw) {
    // The side of the victim decides which roll is possible, so a hit draws at most once and is
    // never both critical and blocked.
    DamageRoll out{damage};
    if (canCritical && victimIsEnemy && draw() < criticalChance) {
        out.critical = true;
        out.damage = out.damage * BIorF(criticalDamage);
    }
    if (!victimIsEnemy && draw() < blockChance) {
        out.blocked = true;
        out.damage = BIorF(0);
    }
    return out;
}

float HealthFraction(float current, float maximum) {
    // Written as a negated comparison so that a NaN maximum is caught as well.
    if (!(maximum > 0) || std::isnan(current)) return 1.0f;
    return Engine::Mathf::Clamp01(current / maximum);
}

int LaunchSlotIndex(int atkCountNum, int slotCount) {
    if (slotCount <= 0) return -1;
    // The remainder keeps the sign in C++: with 3 slots, shot 4 gives 0, but count 0 gives -1,
    // which is moved to 2.
    int i = (atkCountNum - 1) % slotCount;
    return i < 0 ? i + slotCount : i;
}

void BallisticFlight::Launch(float speed, float distance, float startY, float targetY, bool ignoreGravity) {
    // Speed takes the sign of the distance so the time comes out positive: distance -6 at speed 3
    // gives -3 and 2 seconds.
    velocityX = distance >= 0 ? speed : -speed;
    allFlyTime = distance / velocityX;
    hasFlownTime = 0;
    if (!std::isfinite(allFlyTime) || allFlyTime <= 0) {
        allFlyTime = 0;
        velocityY = velocityY0 = 0;
        return;
    }
    // Solves dy = v0*t + g*t*t/2 for v0: level ground, 2 seconds and g -9.8 give 9.8 upward.
    if (ignoreGravity)
        velocityY0 = (targetY - startY) / allFlyTime;
    else
        velocityY0 = (targetY - startY - 0.5f * g * allFlyTime * allFlyTime) / allFlyTime;
    velocityY = velocityY0;
}

Vector2 BallisticFlight::Step(float dt, bool ignoreGravity, Vector2* velocityBefore) {
    Vector2 v{velocityX, velocityY};
    if (velocityBefore) *velocityBefore = v;
    // Gravity changes only the next step; this one moves with the velocity reported in
    // velocityBefore.
    if (!ignoreGravity) velocityY += g * dt;
    hasFlownTime += dt;
    return v * dt;
}

float SignedAngle(Vector2 from, Vector2 to) {
    float denom = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float dot = Engine::Mathf::Clamp((from.x * to.x + from.y * to.y) / denom, -1.0f, 1.0f);
    float angle = std::acos(dot) * Engine::Mathf::Rad2Deg;
    float cross = from.x * to.y - from.y * to.x;
    return cross >= 0 ? angle : -angle;
}

Vector3 MeteorStartPosition(int a, int b) {
    // The draws map to x from -6 to 0 and y from 5.25 to 6.75.
    return {static_cast<float>(a) / 10000.0f - 3.0f, static_cast<float>(b) / 10000.0f + 6.0f, 0};
}

Vector3 MeteorStartPosition(Engine::RandomGenerator& rng) {
    int a = rng.Range(-30000, 30001);
    int b = rng.Range(-7500, 7501);
    return MeteorStartPosition(a, b);
}

Vector3 CoinEndPos(Vector3 startPos, Engine::RandomGenerator& rng) {
    int k = rng.Range(1, 5);
    float sx = (k == 1 || k == 4) ? 1.0f : -1.0f;
    float sy = (k == 1 || k == 2) ? 1.0f : -1.0f;
    float dx = rng.Range(1.0f, 2.0f) * sx;
    float dy = rng.Range(1.0f, 2.0f) * sy;
    float x = startPos.x + dx;
    // Past the lane edge, x is drawn again inward from that edge, which costs one more draw: -3.5
    // with a draw of 1.2 lands at -1.47. The y value is not limited.
    if (x < -2.67f)
        x = -2.67f + rng.Range(1.0f, 2.0f);
    else if (x > 2.67f)
        x = 2.67f - rng.Range(1.0f, 2.0f);
    return {x, startPos.y + dy, startPos.z};
}

Vector3 QuadraticBezier(Vector3 a, Vector3 control, Vector3 b, float t) {
    t = Engine::Mathf::Clamp01(t);
    float u = 1 - t;
    return a * (u * u) + control * (2 * u * t) + b * (t * t);
}

Engine::Quaternion DecorationRotation(Vector3 direction, Engine::Quaternion simulatedRotation) {
    float sq = direction.x * direction.x + direction.y * direction.y + direction.z * direction.z;
    if (sq < 9.9999994e-11f) return simulatedRotation;
    // Purely vertical movement has x 0 and so counts as moving left.
    if (direction.x <= 0) return Engine::Quaternion::identity();
    return Engine::Quaternion::Euler(0, 180, 0);
}

}  // namespace Quillo::BattleMath
