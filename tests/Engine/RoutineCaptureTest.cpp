#include <gtest/gtest.h>

#include <memory>

#include "Engine/Object.h"
#include "support/EngineFixture.h"

using namespace Engine;

class RoutineCaptureTest : public TestSupport::EngineTest {};

// A condition that owns what it reads must live exactly as long as the wait.
TEST_F(RoutineCaptureTest, WaitUntilKeepsItsCapturedOwnersAlive) {
    struct Host : Component {
        bool done = false;
        Routine Run(std::shared_ptr<int> flag) {
            auto raised = [flag] { return *flag == 1; };  // named: see the note in Routine.h
            co_await WaitUntil{raised};
            done = true;
        }
    };
    auto flag = std::make_shared<int>(0);
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(h->Run(flag));
    Frames(2);
    EXPECT_FALSE(h->done);
    *flag = 1;
    Frames(2);
    EXPECT_TRUE(h->done);
    EXPECT_EQ(flag.use_count(), 1);
}
