/*
 * Checks the object model through a real world driven frame by frame: component callbacks,
 * look-ups, cloning, transforms, coroutines and the random generator. Callback tests read a shared
 * log that recording components fill. Transform tests compare the values the engine keeps between
 * reads with values worked out again from the local ones, in places down to the bit. The fixture
 * starts the engine and then empties the log, so a test sees only its own calls. The long mixed
 * runs use fixed sequences, which lets a failing step be repeated.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Engine/Random.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
std::vector<std::string> g_calls;

// The cloneable base lets Instantiate copy the tag along with the component. Updates are counted
// rather than logged, so that the last log entry stays the latest lifecycle call.
class Recorder : public CloneableComponent<Recorder> {
public:
    std::string tag = "r";
    int updates = 0;

protected:
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class Blinker : public Component {
public:
    int steps = 0;
    // Never returns by itself: steps goes up once on starting and once after each wait, until the
    // routine is stopped from outside.
    Routine Run() {
        while (true) {
            ++steps;
            co_await WaitForSeconds{0.1f};
        }
    }
};
}  // namespace

class ObjectLifecycleTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(ObjectLifecycleTest, CallsArriveInEngineOrder) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    // Both calls happen inside AddComponent, before the caller could change the tag, so they carry
    // the default "r". Start waits for the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frame();
    EXPECT_EQ(g_calls.back(), "r.Start");
    EXPECT_EQ(r->updates, 1);
    Frame();
    EXPECT_EQ(r->updates, 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Start"), 1);  // start runs once

    go->SetActive(false);
    EXPECT_EQ(g_calls.back(), "r.OnDisable");
    Frame();
    EXPECT_EQ(r->updates, 2);
    go->SetActive(true);
    EXPECT_EQ(g_calls.back(), "r.OnEnable");

    // Destroy marks the object at once, while the callbacks and the removal wait for the end of
    // the frame. That is why go can still be read on the next line but is not touched after
    // Frame().
    GameObject::Destroy(go);
    EXPECT_FALSE(go->IsDestroyed() == false);
    EXPECT_EQ(g_calls.back(), "r.OnEnable");  // deferred to the end of the frame
    Frame();
    EXPECT_EQ(g_calls.back(), "r.OnDestroy");
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(ObjectLifecycleTest, InactiveParentDefersAwakeAndFindSkipsIt) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    // Parent P is off, so the child is not active in the hierarchy and Awake is held back.
    // Switching P on then delivers Awake and OnEnable in that order, within the SetActive call.
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    EXPECT_EQ(GameObject::Find("C"), child);
    EXPECT_EQ(GameObject::Find("P/C"), child);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), child->GetComponent<Recorder>());
}

TEST_F(ObjectLifecycleTest, InstantiateCopiesHierarchyAndAwakesOnce) {
    GameObject* tpl = GameObject::Create("Tpl");
    tpl->AddComponent<Recorder>()->tag = "t";
    GameObject* kid = GameObject::Create("Kid", tpl);
    kid->transform()->SetLocalPosition({1, 2, 0});
    kid->AddComponent<Recorder>()->tag = "k";
    // The template's components woke under the tag "r"; clearing leaves only the calls made by the
    // copy.
    g_calls.clear();
    GameObject* copy = GameObject::Instantiate(tpl);
    EXPECT_EQ(copy->name(), "Tpl(Clone)");
    Transform* ck = copy->transform()->Find("Kid");
    ASSERT_NE(ck, nullptr);
    EXPECT_EQ(ck->localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(ck->gameObject()->GetComponent<Recorder>()->tag, "k");
    // The copy must log "t.Awake" and not "r.Awake", which holds only if fields are copied before
    // Awake runs. A count of one also rules out a second wake-up once the hierarchy is complete.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "t.Awake"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "k.Awake"), 1);
}

TEST_F(ObjectLifecycleTest, ComponentLookupsFollowAddsAndDestroys) {
    GameObject* go = GameObject::Create("holder");
    // Asked before the component exists, then after: the first answer is not kept.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // A look-up by the base type matches any added component and gives the earliest one. The
    // object's transform does not count, so the answer here is null.
    EXPECT_EQ(go->GetComponent<Component>(), nullptr);
    auto* first = go->AddComponent<Recorder>();
    EXPECT_EQ(go->GetComponent<Recorder>(), first);
    EXPECT_EQ(go->GetComponent<Component>(), first);
    auto* blinker = go->AddComponent<Blinker>();
    EXPECT_EQ(go->GetComponent<Blinker>(), blinker);
    EXPECT_EQ(go->GetComponent<Component>(), first);
    // A destroyed component is gone from look-ups at the end of the frame; the next one of its
    // type is found in its place.
    auto* second = go->AddComponent<Recorder>();
    GameObject::Destroy(first);
    Frame();
    EXPECT_EQ(go->GetComponent<Recorder>(), second);
    // With the first recorder gone, the blinker is the earliest component left, ahead of the
    // second recorder.
    EXPECT_EQ(go->GetComponent<Component>(), blinker);
    GameObject::Destroy(second);
    Frame();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Blinker>(), blinker);
}

TEST_F(ObjectLifecycleTest, WorldPositionFollowsParentAndStaysOnReparent) {
    GameObject* p = GameObject::Create("P");
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 1});
    GameObject* c = GameObject::Create("C", p);
    c->transform()->SetLocalPosition({1, 1, 0});
    // The parent's scale acts on the child's offset before its position is added: 10 + 2 * 1 = 12
    // and 0 + 2 * 1 = 2.
    EXPECT_EQ(c->transform()->position(), (Vector3{12, 2, 0}));
    // True keeps the world position, so the local one has to be rewritten from (1, 1, 0) to (12,
    // 2, 0) once no parent is left.
    c->transform()->SetParent(nullptr, true);
    EXPECT_EQ(c->transform()->position(), (Vector3{12, 2, 0}));
    GameObject* m = GameObject::Create("M");
    m->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));
    Vector3 mirrored = m->transform()->TransformPoint({1, 0, 0});
    // A half turn about y sends +x to -x; the tolerance allows for rounding in the sine and
    // cosine.
    EXPECT_NEAR(mirrored.x, -1, 1e-5);
}

// World positions are kept between reads; every change above a read object must reach it.
TEST_F(ObjectLifecycleTest, KeptWorldPositionsFollowEveryChangeAbove) {
    GameObject* g = GameObject::Create("G");
    GameObject* p = GameObject::Create("P", g);
    GameObject* c = GameObject::Create("C", p);
    c->transform()->SetLocalPosition({1, 0, 0});
    EXPECT_EQ(c->transform()->position(), (Vector3{1, 0, 0}));
    g->transform()->SetLocalPosition({5, 0, 0});  // two levels up, the child read before
    EXPECT_EQ(c->transform()->position(), (Vector3{6, 0, 0}));
    EXPECT_EQ(p->transform()->position(), (Vector3{5, 0, 0}));
    g->transform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(c->transform()->position(), (Vector3{7, 0, 0}));
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    // P's quarter turn about z takes the child's (1, 0, 0) to (0, 1, 0). G then doubles it and
    // adds 5 to x, which gives (5, 2, 0).
    EXPECT_NEAR(c->transform()->position().x, 5, 1e-5);
    EXPECT_NEAR(c->transform()->position().y, 2, 1e-5);
    p->transform()->SetRotation(Quaternion::identity());
    EXPECT_EQ(c->transform()->position(), (Vector3{7, 0, 0}));
    // Read the parent only, move the grandparent: the unread child must not keep its old value.
    g->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(p->transform()->position(), (Vector3{0, 0, 0}));
    g->transform()->SetPosition({1, 0, 0});
    // G is at 1 with scale 2 and P adds nothing, so C stands at 1 + 2 * 1 = 3.
    EXPECT_EQ(c->transform()->position(), (Vector3{3, 0, 0}));
    GameObject* other = GameObject::Create("O");
    other->transform()->SetLocalPosition({0, 10, 0});
    // False keeps the local position (1, 0, 0), so the world position jumps to the new parent's
    // frame. A value kept from the old parent would show here.
    c->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(c->transform()->position(), (Vector3{1, 10, 0}));
    other->transform()->SetLocalPosition({0, 20, 0});
    EXPECT_EQ(c->transform()->position(), (Vector3{1, 20, 0}));
}

namespace {
// The world values worked out from the local ones every time, in the transforms' own order.
Quaternion RotationOf(const Transform* t) {
    // The parent's rotation goes on the left. Floating-point products depend on grouping, so the
    // multiplication has to run from the root down to give exactly the same numbers as the engine.
    return t->parent() ? RotationOf(t->parent()) * t->localRotation() : t->localRotation();
}
Vector3 ScaleOf(const Transform* t) {
    // Scales multiply part by part and rotations play no role, so this is the lossy scale and not
    // a true world matrix.
    return t->parent() ? Vector3::Scale(ScaleOf(t->parent()), t->localScale()) : t->localScale();
}
}  // namespace

// Rotations and scales are kept like positions: after any change anywhere, in any order of reads,
// every read equals the value worked out afresh, to the bit.
TEST_F(ObjectLifecycleTest, KeptWorldRotationsAndScalesFollowEveryChange) {
    GameObject* g = GameObject::Create("G");
    GameObject* p = GameObject::Create("P", g);
    GameObject* c = GameObject::Create("C", p);
    GameObject* o = GameObject::Create("O");
    std::vector<GameObject*> objs{g, p, c, o};
    for (int i = 0; i < 120; ++i) {
        // Since 6 is a multiple of 3, i % 6 settles both target and change: G gets local positions
        // and world rotations, P local angles and world positions, C local scales and new parents.
        // O is never the target, but it serves as C's other parent.
        GameObject* target = objs[i % 3];
        Transform* t = target->transform();
        // Runs from 0.5 to 6.5 and is never zero, so no scale in this test collapses an axis.
        float f = 0.5f + static_cast<float>(i % 7);
        // Case 5 comes at steps 5, 11, 17 and so on, where i % 4 is 1 and 3 by turns. Moves to O
        // therefore keep C's world values, and moves back to P keep its local ones.
        switch (i % 6) {
            case 0:
                t->SetLocalPosition({f, -f, 0});
                break;
            case 1:
                t->SetLocalEulerAngles({0, 0, 13.0f * f});
                break;
            case 2:
                t->SetLocalScale({f, 2, 1});
                break;
            case 3:
                t->SetRotation(Quaternion::Euler(0, 0, 7.0f * f));
                break;
            case 4:
                t->SetPosition({-f, f, 0});
                break;
            case 5:
                // Move the child between parents, keeping or not its world values.
                c->transform()->SetParent(c->transform()->parent() == p->transform() ? o->transform() : p->transform(),
                                          i % 4 == 1);
                break;
        }
        // Read only some objects, so kept values of unread ones go stale in between.
        for (size_t k = 0; k < objs.size(); ++k) {
            // Each object is passed over on every third step, G and O on step 0 for instance, so a
            // later read may have to catch up with several changes.
            if ((i + k) % 3 == 0) continue;
            const Transform* r = objs[k]->transform();
            SCOPED_TRACE(testing::Message() << "step " << i << " object " << objs[k]->name());
            EXPECT_EQ(r->rotation(), RotationOf(r));
            EXPECT_EQ(r->lossyScale(), ScaleOf(r));
            Vector3 fresh = r->parent() ? r->parent()->TransformPoint(r->localPosition()) : r->localPosition();
            EXPECT_EQ(r->position(), fresh);
        }
    }
}

namespace {
// The point operations level by level, as the transforms once worked them out everywhere.
Vector3 TransformPointByLevels(const Transform* t, Vector3 p) {
    // The order is scale, turn, shift, then the same again in the parent's frame. The identity
    // rotation is skipped because multiplying by it can change the sign of a zero, which the bit
    // comparison would report.
    Vector3 s = Vector3::Scale(t->localScale(), p);
    Quaternion r = t->localRotation();
    Vector3 q = (r == Quaternion::identity() ? s : r * s) + t->localPosition();
    return t->parent() ? TransformPointByLevels(t->parent(), q) : q;
}
Vector3 InverseTransformPointByLevels(const Transform* t, Vector3 w) {
    // Undoing starts at the root: the parent chain is reversed first, then this level's shift,
    // turn and scale, the opposite order of the forward function.
    Vector3 q = t->parent() ? InverseTransformPointByLevels(t->parent(), w) : w;
    q = t->localRotation().Inverse() * (q - t->localPosition());
    // A part scaled by zero cannot be recovered, so it becomes +0 instead of infinity or NaN. The
    // test also holds for a scale of -0, since -0 == 0.
    auto div = [](float a, float s) { return s == 0 ? 0.0f : a / s; };
    return {div(q.x, t->localScale().x), div(q.y, t->localScale().y), div(q.z, t->localScale().z)};
}
// Bit patterns, so -0 differs from +0 (NaNs of the same computation have the same bits).
std::array<uint32_t, 3> Bits(Vector3 v) {
    // Comparing the floats themselves would fail for NaN, which is never equal to itself.
    return {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
}
}  // namespace

// Undoing no turn changes only the signs of zeros; its result depends only on whether each part
// is +0, -0, positive or negative, so these cases cover every finite point.
TEST_F(ObjectLifecycleTest, PointsThroughUnturnedParentsMatchTheFullArithmeticInEveryCaseOfSigns) {
    // A is plain up to the root, B has a shift of its own, and C is plain but sits under B. Each
    // of the 9 * 9 * 9 = 729 points goes through all three in both directions.
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    GameObject* c = GameObject::Create("C", b);
    b->transform()->SetLocalPosition({0.25f, -3, 0});  // a chain that is not plain all the way
    const float parts[] = {0.0f, -0.0f, 1.5f, -2.25f, 1e-30f, -3e20f, INFINITY, -INFINITY, NAN};
    for (float x : parts)
        for (float y : parts)
            for (float z : parts) {
                Vector3 w{x, y, z};
                SCOPED_TRACE(testing::Message() << x << " " << y << " " << z);
                for (GameObject* o : {a, b, c}) {
                    const Transform* t = o->transform();
                    EXPECT_EQ(Bits(t->InverseTransformPoint(w)), Bits(InverseTransformPointByLevels(t, w)));
                    EXPECT_EQ(Bits(t->TransformPoint(w)), Bits(TransformPointByLevels(t, w)));
                }
            }
}

// Plain chains (at +0, unturned, scale 1) are short-cut; over many mixed transforms, changed in
// any order, every point operation equals the level-by-level arithmetic to the bit.
TEST_F(ObjectLifecycleTest, PointOperationsEqualTheLevelByLevelArithmeticOverMixedTransforms) {
    // Two trees to begin with, R > G > H > U > K and O > L. The reparenting step can later join,
    // split or regroup them.
    std::vector<GameObject*> objs{GameObject::Create("R")};
    objs.push_back(GameObject::Create("G", objs[0]));
    objs.push_back(GameObject::Create("H", objs[1]));
    objs.push_back(GameObject::Create("U", objs[2]));
    objs.push_back(GameObject::Create("K", objs[3]));
    objs.push_back(GameObject::Create("O"));
    objs.push_back(GameObject::Create("L", objs[5]));
    const float parts[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 3.25f, -7.125f, 1e-3f, 123.456f, 0.1f};
    const Quaternion turns[] = {Quaternion::identity(), Quaternion{-0.0f, 0, 0, 1}, Quaternion::Euler(0, 180, 0),
                                Quaternion::Euler(0, 0, 37), Quaternion::Euler(10, 20, 30)};
    // Includes mirrored, zero and -0 parts, so the zero-divisor branch of the inverse is reached
    // as well.
    const Vector3 scales[] = {Vector3::one(), {2, 2, 1}, {-1, 1, 1}, {0, 1, 1}, {0.01f, 0.01f, 0.01f}, {1, 1, -0.0f}};
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) {
        // The seed wraps modulo 2^32, which is well defined for unsigned numbers. The low 8 bits
        // are dropped because in such a generator they repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto part = [&] { return parts[next(std::size(parts))]; };
    // Braces evaluate from left to right, so the draws keep a fixed order. About two points in
    // three have z = 0.
    auto point = [&] { return Vector3{part(), part(), next(3) == 0 ? part() : 0.0f}; };
    for (int i = 0; i < 4000; ++i) {
        Transform* t = objs[next(objs.size())]->transform();
        switch (next(8)) {
            case 0:  // most changes put an object back to plain, so plain chains come and go
                t->SetLocalPosition({});
                t->SetLocalRotation(Quaternion::identity());
                t->SetLocalScale(Vector3::one());
                break;
            case 1:
                t->SetLocalPosition(point());
                break;
            case 2:
                t->SetLocalRotation(turns[next(std::size(turns))]);
                break;
            case 3:
                t->SetLocalScale(scales[next(std::size(scales))]);
                break;
            case 4: {
                Vector3 w = point();
                // Only the parent's chain decides the new local position; the object's own turn
                // and scale take no part. A root stores the world point as it is.
                Vector3 expected = t->parent() ? InverseTransformPointByLevels(t->parent(), w) : w;
                t->SetPosition(w);
                EXPECT_EQ(Bits(t->localPosition()), Bits(expected)) << "step " << i;
                break;
            }
            case 5: {
                Transform* p = objs[next(objs.size())]->transform();
                // Drawing t itself detaches it to the root. The draw may also be a descendant of
                // t, and the recursive helpers above end only if the parent links never form a
                // loop.
                t->SetParent(p == t ? nullptr : p, next(2) == 0);
                break;
            }
            // Draws 6 and 7 change nothing, so some reads follow a step in which the kept values
            // should still hold.
            default:
                break;
        }
        for (GameObject* o : objs) {
            const Transform* r = o->transform();
            Vector3 w = point();
            SCOPED_TRACE(testing::Message() << "step " << i << " object " << o->name());
            EXPECT_EQ(Bits(r->InverseTransformPoint(w)), Bits(InverseTransformPointByLevels(r, w)));
            EXPECT_EQ(Bits(r->TransformPoint(w)), Bits(TransformPointByLevels(r, w)));
            // An object's origin is its local position carried through the parents' levels, so its
            // own rotation and scale must not show in it.
            Vector3 fresh = r->parent() ? TransformPointByLevels(r->parent(), r->localPosition()) : r->localPosition();
            EXPECT_EQ(Bits(r->position()), Bits(fresh));
        }
    }
}

TEST_F(ObjectLifecycleTest, RoutinesWaitScaledTimeAndStopWithTheirOwner) {
    GameObject* go = GameObject::Create("B");
    auto* b = go->AddComponent<Blinker>();
    b->StartCoroutine(b->Run());
    EXPECT_EQ(b->steps, 1);  // runs at once up to its first wait
    // Six frames make 0.12 s. Five would add up to about 0.1 s, where rounding could decide
    // whether the wait is over.
    Frames(6, 0.02f);        // just past 0.1 s
    EXPECT_EQ(b->steps, 2);
    Time::setTimeScale(0);
    // Another 0.4 s of frames, four times the wait, would wake the routine if it counted unscaled
    // time.
    Frames(20, 0.02f);
    EXPECT_EQ(b->steps, 2);  // scaled time stands still
    Time::setTimeScale(1);
    // Going inactive drops the routine rather than pausing it, so after switching on there is
    // nothing to resume and a new one has to be started.
    go->SetActive(false);
    EXPECT_EQ(World::Instance().RoutineCount(), 0u);
    go->SetActive(true);
    b->StartCoroutine(b->Run());
    GameObject::Destroy(go);
    // Destruction is deferred, so the routine count is checked only after the frame has ended.
    Frame();
    EXPECT_EQ(World::Instance().RoutineCount(), 0u);
}

TEST_F(ObjectLifecycleTest, NestedRoutineAndEndOfFrame) {
    struct Host : Component {
        std::vector<std::string> log;
        Routine Inner() {
            log.push_back("inner");
            co_await WaitForNextFrame{};
            log.push_back("inner done");
        }
        Routine Outer() {
            // The inner routine runs at once up to its own first wait, so "inner" is already
            // logged when StartCoroutine returns. The outer one continues only after the inner one
            // has finished.
            co_await Inner();
            log.push_back("outer");
            co_await WaitForEndOfFrame{};
            log.push_back("eof");
        }
    };
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(h->Outer());
    EXPECT_EQ(h->log, (std::vector<std::string>{"inner"}));
    // Two frames are enough for the next-frame wait, the return to the outer routine and its
    // end-of-frame wait.
    Frame();
    Frame();
    EXPECT_EQ(h->log, (std::vector<std::string>{"inner", "inner done", "outer", "eof"}));
}

TEST(RandomTest, SameSeedSameDrawsAndStreamsAreSeparate) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 1000));
    // The same seed must bring back the same 50 numbers even though another stream is drawn from
    // in between; a state shared by both streams would shift them.
    Random::InitState(42);
    for (int i = 0; i < 10; ++i) Random::Stream(RandomStream::Cosmetic).Value();  // must not disturb gameplay
    std::vector<int> b;
    for (int i = 0; i < 50; ++i) b.push_back(Random::Range(0, 1000));
    EXPECT_EQ(a, b);
    RandomGenerator g(7);
    for (int i = 0; i < 1000; ++i) {
        // Whole-number ranges leave out the upper bound, so the draws are -3 to 3, while the float
        // range below may return its upper bound.
        int v = g.Range(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        float f = g.Range(0.5f, 0.6f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 0.6f);
    }
    // An empty range gives back its bound, so callers need no check of their own for equal ends.
    EXPECT_EQ(g.Range(5, 5), 5);
}
