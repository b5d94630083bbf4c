/*
 * Steps particle emitters and a waypoint follower by known amounts of time and compares counts,
 * positions and end states with values worked out by hand. Timing-sensitive particle checks call
 * Simulate directly, while the seed and path tests go through the fixture's Frames, which updates
 * the components as a running game would. The follower is a small PathLerp subclass that supplies
 * the movement hook and counts arrivals.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Random.h"
#include "Engine/Tween/PathLerp.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class TurningFollower : public PathLerp {
public:
    int reached = 0;
    Vector3 lastDirection;

protected:
    void MovementUpdate(float dt, Vector3& next, Quaternion& rotation) override {
        // This call fills lastDirection, so it has to come before the rotation is chosen from it.
        next = CalculateNextPosition(dt, lastDirection);
        rotation = lastDirection.x > 0 ? Quaternion::Euler(0, 180, 0) : Quaternion::identity();
    }
    void OnTargetReached() override { ++reached; }
};

}  // namespace

class ParticleTest : public TestSupport::EngineTest {};

TEST_F(ParticleTest, BurstsAndRateEmitAndLifetimesEndParticles) {
    GameObject* go = GameObject::Create("hit");
    go->transform()->SetPosition({1, 2, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 1;
    ps->bursts = {{0, 5}, {0.5f, 3}};
    ps->rateOverTime = 10;
    ps->startLifetime = {0.3f, 0.3f};
    ps->startSpeed = {2, 2};
    ps->directionAngle = 90;
    ps->spreadAngle = 0;
    ps->gravity = {0, -1};
    ps->Play();
    // The burst at time zero comes out inside Play, before any Simulate.
    EXPECT_EQ(ps->Particles().size(), 5u);
    EXPECT_EQ(ps->Particles()[0].position, Vector2(1, 2));
    // Gravity changes the velocity before the position moves; the other order would give y = 2.2.
    ps->Simulate(0.1f);
    // Straight up at 2 with gravity 1: y = 2 + 0.1 × (2 − 0.1).
    EXPECT_NEAR(ps->Particles()[0].position.y, 2.19f, 1e-5f);
    EXPECT_NEAR(ps->Particles()[0].position.x, 1, 1e-5f);
    EXPECT_EQ(ps->Particles().size(), 6u);  // one from the rate
    // Colour and size move toward their end values over each life.
    EXPECT_NEAR(ps->Particles()[0].color.a, 1 - 0.1f / 0.3f, 1e-5f);
    ps->Simulate(0.25f);  // the first five are gone
    // At 0.35 the rate has emitted at 0.1, 0.2 and 0.3, and none of those three has lived 0.3 yet.
    EXPECT_EQ(ps->Particles().size(), 3u);
    // Time reaches 1.05, past the duration of 1: emission stops, but particles born late in the
    // cycle live on, so IsAlive outlasts isPlaying.
    ps->Simulate(0.7f);  // the cycle ends; not looping
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.5f);
    EXPECT_FALSE(ps->IsAlive());

    ps->maxParticles = 4;
    ps->Emit(10);
    EXPECT_EQ(ps->Particles().size(), 4u);
    ps->Stop(true);
    EXPECT_TRUE(ps->Particles().empty());
}

TEST_F(ParticleTest, TheSameCosmeticSeedGivesTheSameParticlesAndLeavesGameplayAlone) {
    auto run = [&] {
        Random::InitState(42);
        GameObject* go = GameObject::Create("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->loop = true;
        ps->rateOverTime = 30;
        ps->startSpeed = {0.5f, 3};
        ps->startSize = {0.1f, 0.4f};
        ps->shapeRadius = 0.5f;
        Frames(30);
        std::vector<float> out;
        for (auto& p : ps->Particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size, p.color.a});
        float gameplay = Random::Value();
        GameObject::DestroyImmediate(go);
        return std::make_pair(out, gameplay);
    };
    auto a = run();
    auto b = run();
    EXPECT_FALSE(a.first.empty());
    EXPECT_EQ(a.first, b.first);
    // The first draw after a fresh seed equals the draw made after 30 frames of emission, so the
    // particles took nothing from the gameplay sequence.
    Random::InitState(42);
    EXPECT_EQ(a.second, Random::Value());
}

TEST_F(ParticleTest, PathFollowerWalksItsWaypointsFacesItsWayAndReportsTheEnd) {
    GameObject* go = GameObject::Create("cart");
    auto* f = go->AddComponent<TurningFollower>();
    f->speed = 1;
    f->SetPath({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 2, 0}});
    // The repeated waypoint adds a leg of length zero: 1 + 0 + 2 = 3.
    EXPECT_FLOAT_EQ(f->remainingDistance(), 3);
    Frames(30);  // 0.5 along the first leg
    EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(go->transform()->rotation().eulerAngles().y, 180, 1e-3f);  // moving right: turned
    Frames(60);  // 1.5: past the corner and the repeated point
    EXPECT_NEAR(go->transform()->position().x, 1, 1e-4f);
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(go->transform()->rotation().eulerAngles().y, 0, 1e-3f);
    // By now 3.5 units' worth of time has passed on a path of 3, so the follower must stop exactly
    // on the last point and report it once, not in every later frame.
    Frames(120);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 0));
    EXPECT_TRUE(f->reachedEndOfPath());
    EXPECT_EQ(f->reached, 1);
    EXPECT_FLOAT_EQ(f->remainingDistance(), 0);
    // Stopped, it stays put.
    f->SetPath({{1, 2, 0}, {5, 2, 0}});
    f->isStopped = true;
    Frames(10);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 0));
}
