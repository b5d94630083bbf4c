// Lane decorations: the follower faces its motion; the animation manager starts loops out of step.
#include <gtest/gtest.h>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "GameMain/Scripts/Scene/AIPathLerp.h"
#include "GameMain/Scripts/Scene/SceneSpineAnimMananger.h"
#include "support/EngineFixture.h"

using namespace Quillo;

namespace {
class SceneDecorationTest : public TestSupport::EngineTest {};
}  // namespace

// The path runs 1 to the right and then 0.5 back, so it takes 1.5 s at speed 1. The three waits
// are placed to stop on the first leg, on the second, and well after the end.
TEST_F(SceneDecorationTest, FollowerTurnsToFaceItsWayAndReportsTheEnd) {
    auto* go = Engine::GameObject::Create("walker");
    auto* f = go->AddComponent<AIPathLerp>();
    int ends = 0;
    f->onPathEnd = [&ends] { ++ends; };
    f->speed = 1;
    f->SetPath({{0, 0, 0}, {1, 0, 0}, {0.5f, 0, 0}});
    Frames(30);  // moving right
    EXPECT_NEAR(std::fabs(go->transform()->rotation().y), 1, 1e-4f);
    Frames(50);  // back left
    EXPECT_EQ(go->transform()->rotation(), Engine::Quaternion::identity());
    Frames(60);
    // Frames went on running after the arrival, so a count of 1 also shows that the end is not
    // reported again while standing.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(go->transform()->rotation(), Engine::Quaternion::identity());  // standing: keeps facing
}

TEST_F(SceneDecorationTest, ManagerStartsEachFirstClipLooping) {
    auto data = Engine::SkeletonData::Parse(
        R"({"name": "flag", "bones": [{"name": "root"}], "slots": [],
            "animations": {"wave": {"duration": 1, "loop": true}, "aaa": {"duration": 1}}})");
    ASSERT_TRUE(data);
    auto* holder = Engine::GameObject::Create("decor");
    // The holder stays inactive until the list is assigned, so the manager finds its animations
    // when it starts. Activated earlier, it would start with an empty list.
    holder->SetActive(false);
    auto* mgr = holder->AddComponent<SceneSpineAnimMananger>();
    std::vector<Engine::SkeletonAnimation*> anims;
    // Two animations share one parsed data object, and each is initialized before the manager may
    // touch its tracks.
    for (int i = 0; i < 2; ++i) {
        auto* s = Engine::GameObject::Create("flag", holder)->AddComponent<Engine::SkeletonAnimation>();
        s->SetSkeletonData(data);
        s->Initialize(true);
        anims.push_back(s);
    }
    mgr->skeletonAnimations = anims;
    holder->SetActive(true);
    Frames(70);  // every start delay is at most 1 s
    // Track 0 must hold an entry on both animations, so the manager has to go through its whole
    // list and not stop at the first.
    for (auto* s : anims) {
        Engine::TrackEntry* e = s->GetCurrent(0);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->AnimationName(), "wave");  // the first clip of the file, not of the alphabet
        EXPECT_TRUE(e->loop);
    }

    // A manager with nothing assigned must get through its start without touching an animation.
    auto* empty = Engine::GameObject::Create("none")->AddComponent<SceneSpineAnimMananger>();
    Frames(1);
    EXPECT_TRUE(empty->skeletonAnimations.empty());
}
