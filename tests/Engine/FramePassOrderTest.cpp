// Which components the frame's passes reach, and in what order, when a pass itself changes the
// world: components enabled, disabled, added or destroyed mid-pass, parents turned off or on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Object.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
// Shared by the scripts of a running case; Record() empties it before each frame, so it holds one
// frame's calls at a time.
std::string g_log;

void Log(const std::string& s) {
    g_log += s;
    g_log += ' ';
}

class Script : public Component {
public:
    std::string tag;
    // One-shot actions run inside the named pass.
    std::function<void()> inFixed, inUpdate, inLate;

protected:
    void Start() override { Log(tag + ".S"); }
    void FixedUpdate() override {
        Log(tag + ".F");
        // The entry is logged before the action runs, so a script's own call comes ahead of
        // anything its action causes. Exchange empties the slot first, which makes the action fire
        // once and keeps the function alive in a local while it changes the world.
        if (auto f = std::exchange(inFixed, nullptr)) f();
    }
    void Update() override {
        Log(tag + ".U");
        if (auto f = std::exchange(inUpdate, nullptr)) f();
    }
    void LateUpdate() override {
        Log(tag + ".L");
        if (auto f = std::exchange(inLate, nullptr)) f();
    }
};
// Takes every pass from the class above.
class DerivedScript : public Script {};
// Overrides no pass: never called, and must not disturb the others' order.
class Idle : public Component {};
// Joins the late pass alone, so no E.F or E.U is expected. Its E.L comes after C.L although it
// sits on B, because it is added last: order follows adding, not the hierarchy.
class LateOnly : public Component {
public:
    std::string tag;

protected:
    void LateUpdate() override { Log(tag + ".L"); }
};

// Plain pointers into the scene. X and Y are roots without scripts, there for cases that need a
// spare object to switch off or add to.
struct World3 {
    // A, B (a derived class) and C (under P), with idle components between them.
    GameObject *a, *b, *p, *c, *x, *y;
    Script *sa, *sb, *sc;
};

struct Case {
    const char* name;
    std::function<void(World3&)> before;  // after the warm-up frame, before the recorded frames
    std::function<void(World3&)> action;  // arms one one-shot action
    const char* expected;                 // two frames, split by '|'
};

// The tag is set only after AddComponent returns, which is early enough because Script logs
// nothing before Start.
Script* Add(GameObject* o, const char* tag, bool derived = false) {
    Script* s = derived ? o->AddComponent<DerivedScript>() : o->AddComponent<Script>();
    s->tag = tag;
    return s;
}
}  // namespace

class FramePassOrderTest : public TestSupport::EngineTest {
protected:
    // The expected strings show one fixed update per frame, so they depend on this step length.
    void Frame() { EngineTest::Frame(0.02f); }
    // Every entry ends in a space and the bar goes before each frame but the first, so two frames
    // read "A.F ... C.L | A.F ... C.L " with a trailing space that the expected strings must keep.
    std::string Record(int frames) {
        std::string out;
        for (int i = 0; i < frames; ++i) {
            g_log.clear();
            Frame();
            if (i) out += "| ";
            out += g_log;
        }
        return out;
    }
};

TEST_F(FramePassOrderTest, PassesFollowChangesMadeDuringThem) {
    const std::vector<Case> cases = {
        {"nothing happens", nullptr, nullptr,
         "A.F B.F C.F A.U B.U C.U A.L B.L C.L | A.F B.F C.F A.U B.U C.U A.L B.L C.L "},
        {"a later component enabled in update is updated this frame", [](World3& w) { w.sc->SetEnabled(false); },
         [](World3& w) { w.sb->inUpdate = [&w] { w.sc->SetEnabled(true); }; },
         "A.F B.F A.U B.U C.U A.L B.L C.L | A.F B.F C.F A.U B.U C.U A.L B.L C.L "},
        {"an earlier component enabled in update waits for late update", [](World3& w) { w.sa->SetEnabled(false); },
         [](World3& w) { w.sc->inUpdate = [&w] { w.sa->SetEnabled(true); }; },
         "B.F C.F B.U C.U A.L B.L C.L | A.F B.F C.F A.U B.U C.U A.L B.L C.L "},
        {"a later component disabled in update is skipped from then on", nullptr,
         [](World3& w) { w.sb->inUpdate = [&w] { w.sc->SetEnabled(false); }; },
         "A.F B.F C.F A.U B.U A.L B.L | A.F B.F A.U B.U A.L B.L "},
        {"disabled and enabled again before its turn", nullptr,
         [](World3& w) {
             // C goes off and on inside B's update, before its own turn. It must still get exactly
             // one C.U in its old place, neither dropped nor called twice.
             w.sb->inUpdate = [&w] {
                 w.sc->SetEnabled(false);
                 w.sc->SetEnabled(true);
             };
         },
         "A.F B.F C.F A.U B.U C.U A.L B.L C.L | A.F B.F C.F A.U B.U C.U A.L B.L C.L "},
        {"a component that disables itself misses its late update", nullptr,
         [](World3& w) { w.sb->inUpdate = [&w] { w.sb->SetEnabled(false); }; },
         "A.F B.F C.F A.U B.U C.U A.L C.L | A.F C.F A.U C.U A.L C.L "},
        {"parent deactivated in a fixed update", nullptr,
         [](World3& w) { w.sa->inFixed = [&w] { w.p->SetActive(false); }; },
         "A.F B.F A.U B.U A.L B.L | A.F B.F A.U B.U A.L B.L "},
        {"parent reactivated in update by an earlier component", [](World3& w) { w.p->SetActive(false); },
         [](World3& w) { w.sa->inUpdate = [&w] { w.p->SetActive(true); }; },
         "A.F B.F A.U B.U C.U A.L B.L C.L | A.F B.F C.F A.U B.U C.U A.L B.L C.L "},
        {"moved under an inactive object in late update", nullptr,
         [](World3& w) {
             // A's late update runs first, so C is already under an inactive parent when its turn
             // comes: C.L is missing from the first frame and all of C from the second.
             w.sa->inLate = [&w] {
                 w.x->SetActive(false);
                 w.c->transform()->SetParent(w.x->transform());
             };
         },
         "A.F B.F C.F A.U B.U C.U A.L B.L | A.F B.F A.U B.U A.L B.L "},
        {"an object destroyed in update still gets this frame's passes", nullptr,
         [](World3& w) { w.sb->inUpdate = [&w] { GameObject::Destroy(w.c); }; },
         "A.F B.F C.F A.U B.U C.U A.L B.L C.L | A.F B.F A.U B.U A.L B.L "},
        {"an earlier component destroyed in fixed update", nullptr,
         [](World3& w) { w.sc->inFixed = [&w] { GameObject::Destroy(w.sa); }; },
         "A.F B.F C.F A.U B.U C.U A.L B.L C.L | B.F C.F B.U C.U B.L C.L "},
        {"a component added in update starts next frame", nullptr,
         [](World3& w) { w.sb->inUpdate = [&w] { Add(w.a, "D"); }; },
         "A.F B.F C.F A.U B.U C.U A.L B.L C.L | A.F B.F C.F D.S A.U B.U C.U D.U A.L B.L C.L D.L "},
        {"a component added in late update on an inactive object waits for it", nullptr,
         [](World3& w) {
             // X is off before D is added, so neither D.S nor D.L is expected in the recorded
             // frames.
             w.sa->inLate = [&w] {
                 w.x->SetActive(false);
                 Add(w.x, "D");
             };
             w.sc->inUpdate = [&w] { w.x->SetActive(true); };
         },
         "A.F B.F C.F A.U B.U C.U A.L B.L C.L | A.F B.F C.F A.U B.U C.U A.L B.L C.L "},
        {"waiting components start in the order they were added",
         [](World3& w) {
             // X's script is added before Y's, but the action below wakes Y first. Expecting X.S
             // before Y.S shows that the order of adding decides, not the order of waking.
             w.x->SetActive(false);
             w.y->SetActive(false);
             Add(w.x, "X");
             Add(w.y, "Y");
         },
         [](World3& w) {
             // Both objects wake in the middle of the update pass, yet their scripts get no update
             // or late update in that frame; they start in the next one, after its fixed updates.
             w.sc->inUpdate = [&w] {
                 w.y->SetActive(true);
                 w.x->SetActive(true);
             };
         },
         "A.F B.F C.F A.U B.U C.U A.L B.L C.L | A.F B.F C.F X.S Y.S A.U B.U C.U X.U Y.U A.L B.L C.L X.L Y.L "},
        {"a late-only component keeps its place", [](World3& w) { w.b->AddComponent<LateOnly>()->tag = "E"; }, nullptr,
         "A.F B.F C.F A.U B.U C.U A.L B.L C.L E.L | A.F B.F C.F A.U B.U C.U A.L B.L C.L E.L "},
    };
    // Each case gets a reset engine and a new scene, so leftovers such as destroyed objects or
    // extra scripts cannot shift the order in the next one.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestSupport::ResetAll();
        scene = World::Instance().CreateScene("Test");
        // The armed actions hold a reference to w, so it has to live until both frames are
        // recorded.
        World3 w{};
        w.a = GameObject::Create("A");
        // A has its idle component before the script and B has it after, so components without
        // passes lie on both sides of the ones that are logged.
        w.a->AddComponent<Idle>();
        w.sa = Add(w.a, "A");
        w.b = GameObject::Create("B");
        w.sb = Add(w.b, "B", true);
        w.b->AddComponent<Idle>();
        w.p = GameObject::Create("P");
        // C is the only child of P, so switching P tests a change that reaches the script through
        // its parent.
        w.c = GameObject::Create("C", w.p);
        w.sc = Add(w.c, "C");
        w.x = GameObject::Create("X");
        w.y = GameObject::Create("Y");
        // Uses up the first Start calls, so an S in a recorded frame can come only from a script
        // added or woken later. Actions are armed after it, or they would fire here unrecorded.
        Frame();  // everything started
        if (k.before) k.before(w);
        if (k.action) k.action(w);
        EXPECT_EQ(Record(2), k.expected);
    }
}

// Pooled objects go off and on many times; each return must bring their components back once,
// in their first place.
TEST_F(FramePassOrderTest, ObjectsTurnedOffAndOnManyTimesKeepTheirPlace) {
    std::vector<GameObject*> objs;
    for (const char* tag : {"A", "B", "C", "D"}) {
        objs.push_back(GameObject::Create(tag));
        Add(objs.back(), tag);
    }
    Frame();
    // Pairs A with C and B with D, both off at the same moment before either returns. No frame
    // runs in between, so five rounds of leaving and rejoining pile up before the order is
    // checked.
    for (int round = 0; round < 5; ++round) {
        objs[round % 4]->SetActive(false);
        objs[(round + 2) % 4]->SetActive(false);
        objs[round % 4]->SetActive(true);
        objs[(round + 2) % 4]->SetActive(true);
    }
    // With B off, the others must close up without changing order; switched on again, B must come
    // back between A and C rather than at the end.
    objs[1]->SetActive(false);
    EXPECT_EQ(Record(1), "A.F C.F D.F A.U C.U D.U A.L C.L D.L ");
    objs[1]->SetActive(true);
    EXPECT_EQ(Record(1), "A.F B.F C.F D.F A.U B.U C.U D.U A.L B.L C.L D.L ");
}
