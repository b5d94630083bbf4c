// The battle's arithmetic without scene objects: steering, damage rolls, flights, meteors, coins.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"

using namespace Quillo;
using namespace Quillo::BattleMath;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// An enemy unit walking toward a base far away, at speed 1.
UnitMoveInput EnemyWalking() {
    // This is the baseline each case in the table tweaks. It sits on the lane start for an enemy:
    // x 3 is beyond 2.5 and y 0.1 is inside the 0.6 band. An edge distance of 8 is over both the 6
    // of the unit rule and the 2 of the close rule, and far outside the reach of 0.5 + 0.4 / 2 =
    // 0.7.
    UnitMoveInput in;
    in.hasTarget = true;
    in.targetIsBase = true;
    in.isEnemy = true;
    in.position = {3, 0.1f};
    in.toTarget = {-8, 0};
    in.edgeDistance = 8;
    in.ownWidth = 0.4f;
    in.attackRange = 0.5f;
    in.currentSpeed = 1;
    in.randomPathDeltaY = 0.05f;
    in.randomPathIndex = 0;
    return in;
}

// Compares each component on its own within 1e-4, since the expected directions are rounded
// decimals. The case name is printed on failure because the table runs through a single loop line.
void ExpectVec(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

}  // namespace

TEST(UnitMovement, Table) {
    struct Case {
        const char* name;
        // A plain function pointer, so a tweak must be a lambda without captures. Whatever a case
        // needs has to be written into the input itself.
        void (*tweak)(UnitMoveInput&);
        Vector2 want;
    };
    const Case cases[] = {
        {"diagonal lane start, up and left at 45 degrees", [](UnitMoveInput&) {}, {-0.70710677f, 0.70710677f}},
        {"other path index walks straight", [](UnitMoveInput& i) { i.randomPathIndex = 2; }, {-1, 0}},
        {"left the band above 0.6", [](UnitMoveInput& i) { i.position.y = 0.61f; }, {-1, 0}},
        {"passed x 2.5", [](UnitMoveInput& i) { i.position.x = 2.49f; }, {-1, 0}},
        {"player unit mirrors the lane rule",
         [](UnitMoveInput& i) {
             // The target vector still points left at (-8, 0), yet the expected walk is up and
             // right. On the lane the horizontal direction comes from the side the unit fights
             // for, not from the target.
             i.isEnemy = false;
             i.position = {-3, 0.1f};
         },
         {0.70710677f, 0.70710677f}},
        {"player unit past -2.5 walks right",
         [](UnitMoveInput& i) {
             // x -2 is past the mirrored limit of -2.5, so the diagonal ends and the unit walks
             // straight along its side's direction.
             i.isEnemy = false;
             i.position = {-2, 0.1f};
         },
         {1, 0}},
        {"unit target nearer than 6: straight at it",
         [](UnitMoveInput& i) {
             // (-3, 4) has length 5, so at speed 1 the velocity is (-0.6, 0.8). The target must
             // not be a base for the limit of 6 to apply.
             i.targetIsBase = false;
             i.edgeDistance = 5;
             i.toTarget = {-3, 4};
         },
         {-0.6f, 0.8f}},
        {"base target at 5 still follows the lane",
         [](UnitMoveInput& i) {
             // Same distance and vector as the case before. The base flag alone decides between
             // walking straight at the target and staying on the lane.
             i.edgeDistance = 5;
             i.toTarget = {-3, 4};
         },
         {-0.70710677f, 0.70710677f}},
        {"any target nearer than 2: straight at it",
         [](UnitMoveInput& i) {
             // 1.9 is under the limit of 2 that holds for bases too, but still over the reach of
             // 0.7, so the unit walks instead of braking.
             i.edgeDistance = 1.9f;
             i.toTarget = {0, -1};
         },
         {0, -1}},
        {"decoy 0.25 from the edge stands",
         [](UnitMoveInput& i) {
             // The attack range is cut so that the reach is 0.1 + 0.2 = 0.3, less than the edge
             // distance of 0.45. The ordinary range rule therefore cannot be what makes the decoy
             // stand.
             i.isDecoy = true;
             i.attackRange = 0.1f;
             i.edgeDistance = 0.45f;  // 0.45 - 0.2 = 0.25
         },
         {0, 0}},
        {"decoy further away walks at the target",
         [](UnitMoveInput& i) {
             // 1.5 - 0.2 leaves 1.3 to go, so the decoy keeps walking, and it does so along the
             // target vector and not along the lane.
             i.isDecoy = true;
             i.edgeDistance = 1.5f;
             i.toTarget = {-1, 0};
         },
         {-1, 0}},
        {"no target: toward the default point",
         [](UnitMoveInput& i) {
             // The direction is taken from the unit's own position: (0, 4.1) - (3, 0.1) = (-3, 4),
             // which normalizes to (-0.6, 0.8).
             i.hasTarget = false;
             i.defaultTargetPoint = {0, 4.1f};
         },
         {-0.6f, 0.8f}},
        {"paused stands", [](UnitMoveInput& i) { i.paused = true; }, {0, 0}},
        {"in range brakes a push of 3 by one speed",
         [](UnitMoveInput& i) {
             // 0.5 is within the reach of 0.7. Braking takes one current speed off the length of
             // the velocity, 3 - 1 = 2, and keeps its direction.
             i.edgeDistance = 0.5f;
             i.velocity = {3, 0};
         },
         {2, 0}},
        {"in range with velocity 0.8 stops",
         [](UnitMoveInput& i) {
             // 0.8 is less than the one speed a brake takes off. The result stops at zero instead
             // of turning into a push backward.
             i.edgeDistance = 0.5f;
             i.velocity = {0, 0.8f};
         },
         {0, 0}},
        {"out of range but fighting brakes",
         [](UnitMoveInput& i) {
             // The edge distance is still 8, so range plays no part here. Leaving the prepare
             // state is enough to brake, and (0, -3) becomes (0, -2).
             i.inPrepareState = false;
             i.velocity = {0, -3};
         },
         {0, -2}},
    };
    for (const auto& c : cases) {
        // A fresh input for each case, so no tweak leaks into the next one and cases can be added
        // or reordered freely.
        UnitMoveInput in = EnemyWalking();
        c.tweak(in);
        ExpectVec(UnitMoveVelocity(in), c.want, c.name);
    }
}

// The reach is the attack range plus half the unit's own width, 0.5 + 0.2 = 0.7, and the limit
// itself counts as in range.
TEST(UnitMovement, RangeTestUsesHalfOwnWidth) {
    EXPECT_TRUE(InAttackRange(0.5f, 0.7f, 0.4f));
    EXPECT_FALSE(InAttackRange(0.5f, 0.71f, 0.4f));
    EXPECT_TRUE(InAttackRange(0.5f, 0, 0.4f));  // no target
}

namespace {
// Stands in for the random source: it hands out the listed values in order and counts the draws,
// so a test can check both the outcome and how many rolls were made. The returned function holds a
// pointer to this object, which must outlive it. List enough values, because reading the front of
// an empty deque is undefined.
struct Script {
    std::deque<float> values;
    int draws = 0;
    std::function<float()> Fn() {
        return [this] {
            ++draws;
            float v = values.front();
            values.pop_front();
            return v;
        };
    }
};
}  // namespace

// The two flags after the hit say whether a critical may be rolled and whether the victim is an
// enemy. The numbers that follow are the critical chance, the critical multiplier and the block
// chance. A roll wins when the drawn value is below its chance.
TEST(UnitDamage, CriticalOnlyOnEnemiesBlockOnlyOnPlayers) {
    const BIorF hit(10);
    {
        // 0.1 is below the chance of 0.2, so the damage is 10 * 2.5 = 25. The block chance of 0.9
        // is not rolled for an enemy, hence a single draw.
        Script s{{0.1f}};  // enemy victim, critical won
        auto r = RollUnitDamage(hit, true, true, 0.2f, 2.5f, 0.9f, s.Fn());
        EXPECT_TRUE(r.critical);
        EXPECT_FALSE(r.blocked);
        EXPECT_FLOAT_EQ(r.damage.f, 25);
        EXPECT_EQ(s.draws, 1);
    }
    {
        Script s{{0.3f}};  // enemy victim, critical lost
        auto r = RollUnitDamage(hit, true, true, 0.2f, 2.5f, 0.9f, s.Fn());
        EXPECT_FALSE(r.critical);
        EXPECT_FLOAT_EQ(r.damage.f, 10);
    }
    {
        // Both chances are 1, so a roll made by mistake would show up in the flags as well as in
        // the draw count.
        Script s{};  // enemy victim of a splash: no roll at all
        auto r = RollUnitDamage(hit, false, true, 1, 2.5f, 1, s.Fn());
        EXPECT_FALSE(r.critical);
        EXPECT_FALSE(r.blocked);
        EXPECT_EQ(s.draws, 0);
    }
    {
        // 0.0 is below the block chance of 0.5, and a block brings the damage to 0 instead of
        // reducing it in part.
        Script s{{0.0f}};  // player victim: one draw, the block roll, even with a sure critical
        auto r = RollUnitDamage(hit, true, false, 1, 2.5f, 0.5f, s.Fn());
        EXPECT_FALSE(r.critical);
        EXPECT_TRUE(r.blocked);
        EXPECT_FLOAT_EQ(r.damage.f, 0);
        EXPECT_EQ(s.draws, 1);
    }
    {
        // 0.6 is not below 0.5, so the block fails and the hit of 10 arrives unchanged.
        Script s{{0.6f}};
        auto r = RollUnitDamage(hit, false, false, 1, 2.5f, 0.5f, s.Fn());
        EXPECT_FALSE(r.blocked);
        EXPECT_FLOAT_EQ(r.damage.f, 10);
    }
}

// The health fraction is clamped to 0..1, and a maximum of 0 reads as full, which avoids the
// division. Launch numbers count from 1 and wrap around the slots: with 2 slots, launch 3 gives (3
// - 1) % 2 = 0. With no slots the index is -1, which a caller must check before using it.
TEST(UnitDamage, HealthFractionAndSlots) {
    EXPECT_FLOAT_EQ(HealthFraction(40, 100), 0.4f);
    EXPECT_FLOAT_EQ(HealthFraction(150, 100), 1);
    EXPECT_FLOAT_EQ(HealthFraction(-5, 100), 0);
    EXPECT_FLOAT_EQ(HealthFraction(5, 0), 1);
    EXPECT_EQ(LaunchSlotIndex(1, 2), 0);
    EXPECT_EQ(LaunchSlotIndex(2, 2), 1);
    EXPECT_EQ(LaunchSlotIndex(3, 2), 0);
    EXPECT_EQ(LaunchSlotIndex(1, 0), -1);
}

TEST(BallisticFlight, ArcAndStraight) {
    BallisticFlight arc;
    // The flight time is distance over speed, 9.4 / 4.7 = 2 s, and the sign of the distance gives
    // the horizontal direction. To come back to its start height after 2 s under a gravity of 9.8,
    // the arc must leave at 9.8 * 2 / 2 = 9.8.
    arc.Launch(4.7f, -9.4f, 0, 0, false);
    EXPECT_FLOAT_EQ(arc.velocityX, -4.7f);
    EXPECT_FLOAT_EQ(arc.allFlyTime, 2.0f);
    EXPECT_FLOAT_EQ(arc.velocityY0, 9.8f);
    // Apex after 1 s at 4.9 (stepped finely).
    float y = 0, top = 0;
    // 2000 steps of 1 ms cover the whole flight, and index 999 ends the first second, where the
    // upward speed has run out. Step returns a displacement, so the test adds the heights up
    // itself. The tolerances leave room for the error of stepping.
    for (int i = 0; i < 2000; ++i) {
        y += arc.Step(0.001f, false).y;
        top = std::max(top, y);
        if (i == 999) {
            EXPECT_NEAR(arc.velocityY, 0, 1e-3f);
        }
    }
    EXPECT_NEAR(top, 4.9f, 0.01f);
    EXPECT_NEAR(y, 0, 0.02f);
    EXPECT_TRUE(arc.TimeUsedUp());

    BallisticFlight straight;
    // The flight takes 4 / 2 = 2 s and goes from height 1 to 0, so the vertical speed is -1 / 2 =
    // -0.5. A step of 0.5 s moves it by (1, -0.25) and leaves that speed alone, as a straight
    // flight has no gravity.
    straight.Launch(2, 4, 1, 0, true);
    EXPECT_FLOAT_EQ(straight.allFlyTime, 2);
    EXPECT_FLOAT_EQ(straight.velocityY, -0.5f);
    Vector2 d = straight.Step(0.5f, true);
    EXPECT_FLOAT_EQ(d.x, 1);
    EXPECT_FLOAT_EQ(d.y, -0.25f);
    EXPECT_FLOAT_EQ(straight.velocityY, -0.5f);
}

TEST(BallisticFlight, DegenerateLaunchesHitAtOnce) {
    // Pairs of speed and distance for which dividing one by the other gives zero, infinity or NaN,
    // or has no useful meaning. Each must end as a flight time of exactly 0, so that the flight
    // counts as over before its first step.
    const float cases[][2] = {{4.7f, 0}, {0, 3}, {0, 0}, {0, -3}, {INFINITY, 2}, {2, NAN}};
    for (auto& c : cases) {
        BallisticFlight f;
        f.Launch(c[0], c[1], 0, 1, false);
        EXPECT_EQ(f.allFlyTime, 0) << c[0] << " " << c[1];
        EXPECT_TRUE(std::isfinite(f.velocityY0));
        EXPECT_TRUE(f.TimeUsedUp());
        // A caller may still step such a flight once, and the displacement must stay finite, or
        // the NaN would spread into the object's position.
        Vector2 d = f.Step(0.016f, false);
        EXPECT_TRUE(std::isfinite(d.y));
    }
}

TEST(BallisticFlight, ReachedAndSignedAngle) {
    BallisticFlight f;
    // Reached depends on the direction of flight: flying right, x must be at or beyond the target,
    // and flying left, at or below it. After the second launch, -3 has passed -2 while -1 has not.
    f.Launch(2, 4, 0, 0, true);
    EXPECT_TRUE(f.Reached(3, 3));
    EXPECT_FALSE(f.Reached(2.9f, 3));
    f.Launch(2, -4, 0, 0, true);
    EXPECT_TRUE(f.Reached(-3, -2));
    EXPECT_FALSE(f.Reached(-1, -2));
    // Counterclockwise angles are positive and clockwise ones negative. A vector of zero length
    // has no direction and gives 0.
    EXPECT_NEAR(SignedAngle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_NEAR(SignedAngle({1, 0}, {0, -1}), -90, 1e-4f);
    EXPECT_NEAR(SignedAngle({1, 0}, {-1, 1}), 135, 1e-3f);
    EXPECT_EQ(SignedAngle({0, 0}, {1, 1}), 0);
}

TEST(Meteor, PlacementExtremes) {
    // The two integers are offsets in ten-thousandths around (-3, 6): -30000 gives -3 - 3 = -6,
    // and 7500 gives 6 + 0.75 = 6.75. The opposite extremes give 0 and 5.25.
    Vector3 p = MeteorStartPosition(-30000, 7500);
    EXPECT_FLOAT_EQ(p.x, -6);
    EXPECT_FLOAT_EQ(p.y, 6.75f);
    EXPECT_FLOAT_EQ(p.x + 3.5f, -2.5f);
    EXPECT_FLOAT_EQ(p.y - 6, 0.75f);
    Vector3 q = MeteorStartPosition(30000, -7500);
    EXPECT_FLOAT_EQ(q.x, 0);
    EXPECT_FLOAT_EQ(q.y, 5.25f);
    Engine::RandomGenerator rng(7);
    // The random overload must stay within the rectangle spanned by the extremes checked above.
    for (int i = 0; i < 2000; ++i) {
        Vector3 r = MeteorStartPosition(rng);
        ASSERT_GE(r.x, -6);
        ASSERT_LE(r.x, 0);
        ASSERT_GE(r.y, 5.25f);
        ASSERT_LE(r.y, 6.75f);
    }
}

TEST(Coin, LandingStaysInTheLane) {
    Engine::RandomGenerator rng(11);
    for (int i = 0; i < 4000; ++i) {
        // Thrown right from 2.5 it would pass 2.67 and comes back to [0.67, 1.67]; thrown left it
        // lands 1 to 2 away, in [0.5, 1.5].
        Vector3 end = CoinEndPos({2.5f, 0, 0}, rng);
        // The bounds join both throws: the lowest end is 0.5 from a left throw, the highest 1.67
        // from one that was turned back. Vertically the coin lands 1 to 2 away, up or down.
        ASSERT_GE(end.x, 0.5f - 1e-5f);
        ASSERT_LE(end.x, 1.67f + 1e-5f);
        ASSERT_GE(std::fabs(end.y), 1 - 1e-5f);
        ASSERT_LE(std::fabs(end.y), 2 + 1e-5f);
    }
    // The mirrored start checks the left limit of the lane, -2.67.
    for (int i = 0; i < 2000; ++i) {
        Vector3 end = CoinEndPos({-2.5f, 0, 0}, rng);
        ASSERT_GE(end.x, -2.67f);
    }
    Vector3 a{0, 0, 0}, c{1, 2, 0}, b{2, 0, 0};
    // The arguments are start, control point, end and time. Both ends are compared exactly, so a
    // coin finishes on its end position and not just near it. Halfway, the control point has
    // weight 2 * 0.5 * 0.5, which gives y = 0.5 * 2 = 1.
    EXPECT_EQ(QuadraticBezier(a, c, b, 0), a);
    EXPECT_EQ(QuadraticBezier(a, c, b, 1), b);
    EXPECT_EQ(QuadraticBezier(a, c, b, 2), b);  // clamped
    EXPECT_FLOAT_EQ(QuadraticBezier(a, c, b, 0.5f).y, 1);
}

TEST(Decoration, FacesTheWayItMoves) {
    Engine::Quaternion prev = Engine::Quaternion::Euler(0, 180, 0);
    Engine::Quaternion right = DecorationRotation({1, 0, 0}, Engine::Quaternion::identity());
    // A half turn about y has a y component of 1 or -1, and both describe the same rotation, so
    // the sign is dropped.
    EXPECT_NEAR(std::fabs(right.y), 1, 1e-5f);
    // The previous rotation is the turned one, so getting identity proves that a move to the left,
    // or one with no sideways part, really turns the figure back.
    EXPECT_EQ(DecorationRotation({-1, 0.5f, 0}, prev), Engine::Quaternion::identity());
    EXPECT_EQ(DecorationRotation({0, 1, 0}, prev), Engine::Quaternion::identity());
    EXPECT_EQ(DecorationRotation({0, 0, 0}, prev), prev);
    // A step this small counts as standing still. Without that threshold, tiny leftovers of motion
    // would flip the figure.
    EXPECT_EQ(DecorationRotation({1e-6f, 0, 0}, prev), prev);
}
