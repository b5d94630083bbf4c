// Per-frame cost of the battle's engine services: one physics step of 100 dynamic bodies with
// capsules pushing against each other, and one animation update of 100 unit skeletons.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "Engine/Assets/SkeletonData.h"
#include "Engine/Loop.h"
#include "Engine/Object.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Engine/Time.h"
#include "Engine/World.h"

namespace {
using namespace Engine;

// The world, the physics and the loop are shared by the whole process, and the library may call a
// benchmark function several times while it settles the iteration count. Each call therefore
// starts and ends here. The scene is created last, since clearing the world afterwards would undo
// it.
void Reset() {
    World::Instance().Clear();
    Physics2D::Reset();
    Loop::Instance().Reset();
    World::Instance().CreateScene("Bench");
}

// The bodies are set up once and carry their positions from one iteration to the next, so the
// crowds first close in and then press against each other. The cost of a step thus depends on how
// far the run has gone.
void BM_PhysicsStep100Capsules(benchmark::State& state) {
    Reset();
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("u" + std::to_string(i));
        // Two crowds walking into each other along a lane.
        float side = i < 50 ? -1.0f : 1.0f;
        // Columns are 0.4 apart and rows 0.5, less than the capsule's 0.5 by 0.9, so neighbours
        // overlap from the start. Unit 7 stands at x = -3.8, y = 0, and so do 17, 27, 37 and 47.
        go->transform()->SetPosition(
            {side * (1.0f + static_cast<float>(i % 10) * 0.4f), static_cast<float>(i % 5) * 0.5f - 1.0f, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        // Every third unit is three times as heavy, so contacts also join unequal masses.
        rb->SetMass(i % 3 ? 1.0f : 3.0f);
        go->AddComponent<CapsuleCollider2D>()->size = {0.5f, 0.9f};
        bodies.push_back(rb);
    }
    int frame = 0;
    long before = BenchSupport::Allocations();
    for (auto _ : state) {
        // Contacts change the velocities, so they are set again before each step to keep the
        // crowds pushing. The split at 50 must match the one used for side above, or units would
        // walk away from each other.
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->SetVelocity({i < 50 ? 1.0f : -1.0f, 0});
        Physics2D::Step(Time::fixedDeltaTime);
        ++frame;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    Reset();
}
BENCHMARK(BM_PhysicsStep100Capsules)->Unit(benchmark::kMicrosecond);

std::string UnitSkeleton() {
    // A walking unit of the generator's size: eleven bones, nine slots, two clips with events.
    std::string bones = R"({"name": "root"}, {"name": "hip", "parent": "root", "y": 0.55})";
    std::string slots, keys;
    // The parent choice below goes by index into this list, so reordering the names means changing
    // it too.
    const char* limbs[] = {"thigh_b", "shin_b", "thigh_f", "shin_f", "torso",
                           "head",    "arm_b",  "arm_f",   "weapon", "muzzle"};
    for (int i = 0; i < 10; ++i) {
        // The longest chain is root, hip, arm_f, weapon, muzzle. With root and hip the ten limbs
        // make twelve bones.
        std::string parent = i == 1   ? "thigh_b"
                             : i == 3 ? "thigh_f"
                             : i == 5 ? "torso"
                             : i == 8 ? "arm_f"
                             : i == 9 ? "weapon"
                                      : "hip";
        bones += R"(, {"name": ")" + std::string(limbs[i]) + R"(", "parent": ")" + parent +
                 R"(", "x": 0.05, "y": -0.1, "rotation": 5})";
        // Slots and keys start empty, so the first entry takes no comma; bones already holds two
        // entries and needs one each time.
        slots += std::string(i ? ", " : "") + R"({"name": ")" + limbs[i] + R"(", "bone": ")" + limbs[i] +
                 R"(", "attachment": "a"})";
        // The first and last angles are equal, so the rotation joins up when the clip loops.
        keys += std::string(i ? ", " : "") + "\"" + limbs[i] +
                R"(": {"rotate": [{"time": 0, "angle": 20}, {"time": 0.3, "angle": -20}, {"time": 0.6, "angle": 20}],
                       "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0, "y": 0.02}]})";
    }
    return R"({"name": "bench", "bones": [)" + bones + R"(], "slots": [)" + slots +
           R"(], "animations": {"move": {"duration": 0.6, "loop": true, "bones": {)" + keys +
           R"(}, "events": [{"name": "step", "time": 0.3}]}}})";
}

void BM_SkeletonUpdate100Units(benchmark::State& state) {
    Reset();
    // Parsed once, before the timing, and handed to all 100 units.
    auto data = SkeletonData::Parse(UnitSkeleton());
    if (!data) {
        state.SkipWithError("bench skeleton did not parse");
        return;
    }
    int events = 0;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("s" + std::to_string(i));
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->SetSkeletonData(data);
        s->Initialize(true);
        // The handler refers to the local events, so the units must not be updated once this
        // function has returned.
        s->AddEventHandler(&events, [&](TrackEntry&, const std::string&) { ++events; });
        s->SetAnimation(0, "move", true);
    }
    long before = BenchSupport::Allocations();
    // A fixed step makes every iteration advance by the same amount whatever the real time; one
    // 0.6 s cycle takes 36 updates.
    for (auto _ : state) SkeletonAnimation::UpdateAll(1.0f / 60.0f);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(events);
    Reset();
}
BENCHMARK(BM_SkeletonUpdate100Units)->Unit(benchmark::kMicrosecond);

}  // namespace
