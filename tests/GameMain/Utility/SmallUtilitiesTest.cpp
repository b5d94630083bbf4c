/*
 * Covers three small helpers: distance and projection onto a line segment, random splits and
 * ranges, and the look-up of entity types by name. The random tests seed the shared engine
 * generator first, so a run can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "Engine/Random.h"
#include "GameMain/Scripts/Utility/MyHandleUtility.h"
#include "GameMain/Scripts/Utility/RandomUtility.h"
#include "GameMain/Scripts/Utility/TypeUtility.h"

using Engine::Vector3;
using namespace Quillo;

TEST(MyHandleUtilityTest, DistanceToSegment) {
    Vector3 a{0, 0, 0}, b{10, 0, 0};
    EXPECT_FLOAT_EQ(MyHandleUtility::DistancePointLine({5, 3, 0}, a, b), 3.0f);
    // The nearest point is clamped to the end (10, 0, 0), leaving a 3-4-5 triangle. The distance
    // to the endless line would be 4.
    EXPECT_FLOAT_EQ(MyHandleUtility::DistancePointLine({13, 4, 0}, a, b), 5.0f);   // beyond the end
    EXPECT_FLOAT_EQ(MyHandleUtility::DistancePointLine({-3, -4, 0}, a, b), 5.0f);  // behind the start
    // A segment of almost no length must still give a finite distance, here the 5 of another 3-4-5
    // triangle. With both ends equal, the projection returns that point.
    Vector3 tiny{1e-7f, 0, 0};
    EXPECT_FLOAT_EQ(MyHandleUtility::DistancePointLine({3, 4, 0}, {0, 0, 0}, tiny), 5.0f);
    EXPECT_EQ(MyHandleUtility::ProjectPointLine({3, 4, 0}, a, a), a);
    EXPECT_EQ(MyHandleUtility::ProjectPointLine({4, 7, 0}, a, b), (Vector3{4, 0, 0}));
}

TEST(RandomUtilityTest, DistributeN2M) {
    Engine::Random::InitState(7);
    EXPECT_TRUE(RandomUtility::DistributeN2M(0, 3).empty());
    EXPECT_TRUE(RandomUtility::DistributeN2M(3, 0).empty());
    EXPECT_TRUE(RandomUtility::DistributeN2M(-1, 3).empty());
    // The parts add up to n and differ by at most 1: 7 over 3 gives 3, 2, 2 in some order, and 2
    // over 5 gives two ones and three zeros.
    for (auto [n, m] : {std::pair{7, 3}, std::pair{2, 5}, std::pair{100, 7}, std::pair{5, 5}}) {
        auto parts = RandomUtility::DistributeN2M(n, m);
        // Asserted before minmax_element is dereferenced, which needs at least one part.
        ASSERT_EQ(static_cast<int>(parts.size()), m);
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), n);
        auto [lo, hi] = std::minmax_element(parts.begin(), parts.end());
        EXPECT_LE(*hi - *lo, 1);
    }
    // The same seed gives the same split.
    Engine::Random::InitState(42);
    auto first = RandomUtility::DistributeN2M(2, 5);
    Engine::Random::InitState(42);
    EXPECT_EQ(RandomUtility::DistributeN2M(2, 5), first);
}

TEST(RandomUtilityTest, RangesHoldTheirBounds) {
    Engine::Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        float f = RandomUtility::RandomFloat(2.0f, 5.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 5.0f);
        // The integer range leaves out its upper bound, unlike the float range, which may reach 5.
        // Equal bounds return that value.
        int k = RandomUtility::RandomInt(-2, 3);
        EXPECT_GE(k, -2);
        EXPECT_LT(k, 3);
    }
    EXPECT_EQ(RandomUtility::RandomInt(4, 4), 4);
}

TEST(TypeUtilityTest, FullTypeNames) {
    EXPECT_EQ(TypeUtility::GetEntitFullTypeName("Quillo.EntityBase"), "Quillo.EntityBase");
    EXPECT_EQ(TypeUtility::GetEntitFullTypeName("EntityBase"), "Quillo.EntityBase");
    EXPECT_EQ(TypeUtility::GetEntitFullTypeName(""), "");
    // Only the prefix with its dot counts as already qualified, so a name that merely starts with
    // "Quillo" still gets it. An empty name stays empty.
    EXPECT_EQ(TypeUtility::GetEntitFullTypeName("QuilloX"), "Quillo.QuilloX");
}

namespace {
struct TypeProbeBase {
    virtual ~TypeProbeBase() = default;
    virtual int Kind() const { return 0; }
};
struct TypeProbeUnit : TypeProbeBase {
    int Kind() const override { return 1; }
};
}  // namespace

TEST(TypeUtilityTest, EntityTypeLookUp) {
    // Registered under the full name but looked up by the short one, so the look-up has to add the
    // prefix. Kind() returning 1 shows that the derived class was built.
    GameFramework::ClassRegistry<TypeProbeBase>::Register<TypeProbeUnit>("Quillo.TypeProbeUnit");
    auto factory = TypeUtility::GetEntityType<TypeProbeBase>("TypeProbeUnit");
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory()->Kind(), 1);
    EXPECT_FALSE(TypeUtility::GetEntityType<TypeProbeBase>("Missing"));
    EXPECT_FALSE(TypeUtility::GetEntityType<TypeProbeBase>(""));
}
