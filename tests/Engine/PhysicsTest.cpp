/*
 * Checks movement, pushing, collision layers, collider shapes and repeatable stepping of the 2D
 * physics. The fixture loads a small layer matrix, builds units from a body, a capsule and a
 * Walker that renews its velocity in each step, and advances them one fixed step per frame.
 * Results are read back from transforms, since the physics writes body positions there. The world
 * and the layer settings are shared through Physics2D, so tests that need a fresh state call Reset
 * and then have the settings read again.
 */
#include <box2d/b2_timer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "support/EngineFixture.h"
#include "support/ScopedEngineSettings.h"

using namespace Engine;

namespace {

// Sets its body's velocity in every physics step, as the battle's units do.
class Walker : public CloneableComponent<Walker> {
public:
    Vector2 velocity{};
    Rigidbody2D* rig = nullptr;

protected:
    // The body is looked up once, here, so Unit and ReplayHash add the Rigidbody2D before the
    // Walker.
    void Awake() override { rig = gameObject()->GetComponent<Rigidbody2D>(); }
    // Renewing the velocity means a contact slows a unit only until the next step, so blocked
    // units keep pushing.
    void FixedUpdate() override { rig->SetVelocity(velocity); }
};

// Pairs under "collide" hold in either order. Ghosts appear in no pair, so they meet nothing, not
// even each other; Walkers meet Walkers and Walls.
const char* kLayers = R"({
  "layers": ["Default", "", "", "", "", "", "", "", "Walkers", "Ghosts", "Walls"],
  "collide": [["Default", "Default"], ["Walkers", "Walkers"], ["Walls", "Walkers"]]
})";

}  // namespace

class PhysicsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal assertion here keeps the test body from running with the wrong matrix.
        ASSERT_TRUE(Physics2D::LoadLayerSettings(kLayers));
    }
    // Builds a unit one high that walks at the given velocity. Layer and position are set before
    // the body is added, and the velocity goes in after the Walker exists.
    GameObject* Unit(const char* name, Vector2 at, Vector2 velocity, const char* layer = "Walkers",
                     float width = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(LayerMask::NameToLayer(layer));
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<Rigidbody2D>();
        auto* cap = go->AddComponent<CapsuleCollider2D>();
        cap->size = {width, 1.0f};
        go->AddComponent<Walker>()->velocity = velocity;
        return go;
    }
    // A frame exactly one fixed step long gives one physics step per frame. 50 steps make one
    // second, which is why a velocity of 1 covers 1 unit in the test below.
    void Steps(int n) { Frames(n, Time::fixedDeltaTime); }
};

TEST_F(PhysicsTest, VelocityMovesTheObjectAndTeleportsMoveTheBody) {
    GameObject* a = Unit("a", {0, 0}, {1, 0.5f});
    Steps(1);  // the walker starts after the first step
    Vector3 start = a->transform()->position();
    Steps(50);
    auto* rig = a->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(a->transform()->position().x - start.x, 1.0f, 1e-4f);
    EXPECT_NEAR(a->transform()->position().y - start.y, 0.5f, 1e-4f);
    EXPECT_NEAR(rig->velocity().x, 1.0f, 1e-5f);

    // Setting the position on the body moves the transform at once, with no step in between.
    rig->SetPosition({-3, 2});
    EXPECT_EQ(a->transform()->position(), Vector3(-3, 2, 0));
    // Without this the Walker would carry the body on during the next step, about 0.02 in x, far
    // beyond the tolerance.
    a->GetComponent<Walker>()->velocity = {};
    Steps(1);
    EXPECT_NEAR(rig->position().x, -3, 1e-5f);
    EXPECT_NEAR(rig->position().y, 2, 1e-5f);

    // A transform moved from outside (a tween, a spawn) takes the body with it.
    a->transform()->SetPosition({4, -1, 0});
    Steps(1);
    EXPECT_NEAR(rig->position().x, 4, 1e-5f);
    EXPECT_NEAR(a->transform()->position().y, -1, 1e-5f);
}

TEST_F(PhysicsTest, TheHeavierOfTwoPushingBodiesGainsGround) {
    // Equal masses pushing head on hold the middle; mass 3 against mass 1 drives the lighter back.
    auto run = [&](float massA) {
        GameObject* a = Unit("a", {-1, 0}, {1, 0});
        GameObject* b = Unit("b", {1, 0}, {-1, 0});
        a->GetComponent<Rigidbody2D>()->SetMass(massA);
        EXPECT_EQ(a->GetComponent<Rigidbody2D>()->mass(), massA);
        // The 0.5-wide capsules start 2 apart and touch after about 0.75 s, which leaves some 2.25
        // s of pushing.
        Steps(150);
        float mid = (a->transform()->position().x + b->transform()->position().x) * 0.5f;
        // Both are destroyed before the next run, which would otherwise start among the old
        // bodies.
        GameObject::DestroyImmediate(a);
        GameObject::DestroyImmediate(b);
        return mid;
    };
    EXPECT_NEAR(run(1), 0, 0.02f);
    // If the pair shares its momentum it moves at (3 - 1) / 4 = 0.5 per second, about 1.1 over the
    // pushing time, so 0.5 leaves ample margin.
    EXPECT_GT(run(3), 0.5f);
}

TEST_F(PhysicsTest, LayersOutsideTheMatrixPassThroughEachOther) {
    struct Case {
        const char* layerA;
        const char* layerB;
        bool collide;
    };
    for (Case c :
         {Case{"Walkers", "Walkers", true}, Case{"Walkers", "Ghosts", false}, Case{"Ghosts", "Ghosts", false}}) {
        GameObject* a = Unit("a", {-1, 0}, {1, 0}, c.layerA);
        GameObject* b = Unit("b", {1, 0}, {-1, 0}, c.layerB);
        // In two seconds free walkers swap sides, ending near +1 and -1, while blocked ones keep
        // their order.
        Steps(100);
        bool crossed = a->transform()->position().x > b->transform()->position().x;
        EXPECT_EQ(crossed, !c.collide) << c.layerA << " / " << c.layerB;
        GameObject::DestroyImmediate(a);
        GameObject::DestroyImmediate(b);
    }
    // A layer change on a live object takes effect at the next step.
    GameObject* a = Unit("a", {-1, 0}, {1, 0}, "Ghosts");
    GameObject* b = Unit("b", {1, 0}, {-1, 0});
    // After 0.2 s the two are still about 1.6 apart, so the layer changes before they could touch.
    Steps(10);
    a->SetLayer(LayerMask::NameToLayer("Walkers"));
    Steps(90);
    EXPECT_LT(a->transform()->position().x, b->transform()->position().x);
}

TEST_F(PhysicsTest, CapsuleKeepsItsSizeAndItsRoundEndsStopAtAnEdge) {
    GameObject* a = Unit("a", {0, 0}, {0, -1}, "Walkers", 0.6f);
    auto* cap = a->GetComponent<CapsuleCollider2D>();
    EXPECT_FLOAT_EQ(cap->size.x, 0.6f);
    EXPECT_FLOAT_EQ(cap->size.y, 1.0f);

    GameObject* wall = GameObject::Create("edge");
    wall->SetLayer(LayerMask::NameToLayer("Walls"));
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    // The middle point lies straight below the body, so the capsule lands on the joint between the
    // two segments.
    edge->points = {{-5, -2}, {0, -2}, {5, -2}};
    EXPECT_EQ(edge->pointCount(), 3);
    // Three seconds at speed 1 is twice the 1.5 needed to reach the edge; for the rest of the time
    // the Walker presses down on it.
    Steps(150);
    EXPECT_TRUE(cap->IsInWorld());
    EXPECT_EQ(cap->attachedRigidbody(), a->GetComponent<Rigidbody2D>());
    // The lower end circle (centre 0.2 below the body, radius 0.3) rests on y = -2.
    EXPECT_NEAR(a->transform()->position().y, -2 + 0.5f, 0.02f);
}

TEST_F(PhysicsTest, CapsulesMeetAtTheirRoundedSidesAndEnds) {
    // Side by side two 0.6-wide capsules stop with their centres a width apart; end to end
    // (one above the other) at a height apart, whatever the one shape a capsule is made of.
    struct Case {
        Vector2 a, b, va, vb;
        // Expected distance between the centres at rest, along x or y as alongX says.
        float gap;
        bool alongX;
    };
    for (const Case& k : {Case{{-1, 0}, {1, 0}, {1, 0}, {-1, 0}, 0.6f, true},
                          Case{{0, -1.5f}, {0, 1.5f}, {0, 1}, {0, -1}, 1.0f, false}}) {
        GameObject* a = Unit("a", k.a, k.va, "Walkers", 0.6f);
        GameObject* b = Unit("b", k.b, k.vb, "Walkers", 0.6f);
        // The first pair has 0.7 each to walk and the second 1.0 each, so both are in contact well
        // before the three seconds are over.
        Steps(150);
        Vector3 pa = a->transform()->position(), pb = b->transform()->position();
        EXPECT_NEAR(k.alongX ? pb.x - pa.x : pb.y - pa.y, k.gap, 0.03f);
        EXPECT_EQ(a->GetComponent<CapsuleCollider2D>()->IsInWorld(), true);
        GameObject::DestroyImmediate(a);
        GameObject::DestroyImmediate(b);
    }
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheWorldAndComeBackWhereTheyWere) {
    GameObject* a = Unit("a", {0, 0}, {1, 0});
    GameObject* b = Unit("b", {5, 0}, {0, 0});
    Steps(1);
    EXPECT_EQ(Physics2D::BodyCount(), 2);
    // Deactivating takes the body out of the world immediately; the count drops without a step.
    a->SetActive(false);
    EXPECT_EQ(Physics2D::BodyCount(), 1);
    EXPECT_FALSE(a->GetComponent<Rigidbody2D>()->IsSimulated());
    EXPECT_FALSE(a->GetComponent<CapsuleCollider2D>()->IsInWorld());
    // A body that is gone is not an obstacle.
    b->GetComponent<Walker>()->velocity = {-2, 0};
    // At -2 for three seconds b goes from 5 to about -1, straight through the place where a stood.
    Steps(150);
    EXPECT_LT(b->transform()->position().x, 0);
    // Moved while inactive: on return the body must take the transform's new place, not the one it
    // left.
    a->transform()->SetPosition({0, 3, 0});
    a->SetActive(true);
    Steps(1);
    EXPECT_EQ(Physics2D::BodyCount(), 2);
    // Only y is compared, because a's Walker is still moving it along x.
    EXPECT_NEAR(a->transform()->position().y, 3, 1e-5f);
    GameObject::DestroyImmediate(b);
    EXPECT_EQ(Physics2D::BodyCount(), 1);
}

TEST_F(PhysicsTest, BadLayerSettingsKeepTheOnesInForce) {
    std::string error;
    int walls = LayerMask::NameToLayer("Walls");
    // In turn: not JSON, no "collide" list, a pair naming an unknown layer, and a pair with one
    // name.
    for (const char* bad : {"not json", R"({"layers": ["A"]})", R"({"layers": ["A"], "collide": [["A", "Nope"]]})",
                            R"({"layers": ["A"], "collide": [["A"]]})"}) {
        EXPECT_FALSE(Physics2D::LoadLayerSettings(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // The rejected inputs list "A" as their first layer, so a load that replaced the names before
    // checking everything would lose Walls here.
    EXPECT_EQ(LayerMask::NameToLayer("Walls"), walls);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(LayerMask::NameToLayer("Ghosts"), walls));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(LayerMask::NameToLayer("Walkers"), walls));
    // An unknown name gives -1 and an unused number gives an empty name.
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(99), "");

    // The capture has to exist before the load, because the failure is reported through the log
    // here and not through an error string.
    LogCapture log;
    EXPECT_FALSE(Physics2D::LoadLayerSettingsFile("/nonexistent/PhysicsLayers.json"));
    EXPECT_TRUE(log.Contains("physics layer settings not found"));
    EXPECT_EQ(LayerMask::NameToLayer("Walls"), walls);
}

TEST_F(PhysicsTest, TheShippedMatrixKeepsRangedUnitsOutOfTheMeleeLine) {
    // Read the way the game has it read: from the content tree, on first use, once named.
    Physics2D::Reset();
    std::string before = Device::ContentRoot();
    Device::SetContentRoot(QUILLO_CONTENT_DIR);
    // The content root is shared by the whole process; the destructor puts it back when the test
    // ends.
    struct Restore {
        std::string root;
        ~Restore() { Device::SetContentRoot(root); }
    } restore{before};
    {
        // With no settings file named, only the built-in Default layer can be found.
        TestSupport::ScopedEngineSettings unnamed{EngineSettings{}};
        EXPECT_EQ(LayerMask::NameToLayer("BattleBase"), -1);
        EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    }
    // The lookups above already settled the layers for the unnamed case, and another Reset is
    // needed before the named file is read.
    Physics2D::Reset();
    EngineSettings game;
    game.physicsLayerSettings = "Assets/GameMain/Configs/PhysicsLayers.json";
    TestSupport::ScopedEngineSettings named{game};
    auto L = [](const char* n) {
        // A missing layer gives -1, which would make the matrix checks meaningless, so the failure
        // is reported here with the layer's name.
        int l = LayerMask::NameToLayer(n);
        EXPECT_GE(l, 0) << n;
        return l;
    };
    auto collide = [&](const char* a, const char* b) { return !Physics2D::GetIgnoreLayerCollision(L(a), L(b)); };
    EXPECT_TRUE(collide("BattleOurNormalUnit", "BattleEnemyNormalUnit"));
    EXPECT_TRUE(collide("BattleOurNormalUnit", "BattleOurNormalUnit"));
    EXPECT_FALSE(collide("BattleOurBallisticUnit", "BattleEnemyNormalUnit"));
    EXPECT_FALSE(collide("BattleOurBallisticUnit", "BattleOurBallisticUnit"));
    for (const char* u :
         {"BattleOurNormalUnit", "BattleEnemyNormalUnit", "BattleOurBallisticUnit", "BattleEnemyBallisticUnit"}) {
        EXPECT_TRUE(collide("BattleLaneEdge", u)) << u;
        EXPECT_FALSE(collide("BattleBase", u)) << u;
    }
}

// 100 bodies with scripted velocities, run twice from scratch: the same positions bit for bit.
static uint64_t ReplayHash(TestSupport::EngineTest&, const std::function<void(int)>& frames) {
    std::vector<GameObject*> units;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("u" + std::to_string(i));
        // A grid of ten columns 0.7 apart and rows 0.6 apart: body 57 starts at (1.9, 0). The
        // capsules are 0.9 high, so neighbours in a column overlap from the start and the solver
        // has contacts to work on from the first steps.
        go->transform()->SetPosition(
            {static_cast<float>(i % 10) * 0.7f - 3.0f, static_cast<float>(i / 10) * 0.6f - 3.0f, 0});
        go->AddComponent<Rigidbody2D>()->SetMass(i % 3 == 0 ? 3.0f : 1.0f);
        go->AddComponent<CapsuleCollider2D>()->size = {0.5f, 0.9f};
        auto* w = go->AddComponent<Walker>();
        // Odd and even bodies walk in opposite directions at mixed speeds; body 1 gets (-0.6,
        // -0.1).
        w->velocity = {(i % 2 ? -1.0f : 1.0f) * (0.5f + static_cast<float>(i % 7) * 0.1f),
                       static_cast<float>(i % 5 - 2) * 0.1f};
        units.push_back(go);
    }
    // A minute of simulated time, long enough for a tiny difference to grow through the contacts.
    frames(3000);
    uint64_t h = 1469598103934665603ull;
    for (GameObject* go : units) {
        Vector3 p = go->transform()->position();
        for (float f : {p.x, p.y}) {
            uint32_t bits;
            // Hashing the raw bits makes even a difference in the last bit count, where a
            // comparison with a tolerance would hide it.
            std::memcpy(&bits, &f, 4);
            // Multiplying after each xor makes the result depend on the order, so the units are
            // hashed in the order they were created.
            h = (h ^ bits) * 1099511628211ull;
        }
        GameObject::DestroyImmediate(go);
    }
    return h;
}

TEST_F(PhysicsTest, ReplayingAHundredBodiesGivesTheSameHash) {
    auto frames = [&](int n) { Steps(n); };
    uint64_t first = ReplayHash(*this, frames);
    // The second run must start from a new world, with no solver state left from the first. Reset
    // drops the layer settings too, hence the reload.
    Physics2D::Reset();
    ASSERT_TRUE(Physics2D::LoadLayerSettings(kLayers));
    uint64_t second = ReplayHash(*this, frames);
    EXPECT_EQ(first, second);
}

// The engine's clockless timer takes the place of the library's: a step reads no clock.
TEST(PhysicsStepTimer, ReadsNoClock) {
    b2Timer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    // A timer that read the clock would show about 3 ms here; the comparison is exact because the
    // engine's timer has to return zero.
    EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
}
