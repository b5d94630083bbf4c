// The main-thread dispatch queue: posting order, one pass per frame, safe posting from threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "Engine/World.h"
#include "Platform/MainThreadDispatcher.h"

using Platform::MainThreadDispatcher;

class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Clear();
        // The queue is static and outlives the world, so work left by another test would run in
        // this one's first frame. That work may also hold references to locals that no longer
        // exist, which is why TearDown empties the queue too.
        MainThreadDispatcher::ClearPending();
        Engine::World::Instance().CreateScene("Test");
        Engine::GameObject::Create("Queue")->AddComponent<MainThreadDispatcher>();
    }
    void TearDown() override {
        Engine::World::Instance().Clear();
        MainThreadDispatcher::ClearPending();
    }
    // Plays one frame by hand: the time moves on, the update pass lets the dispatcher run its
    // queue, and the frame is closed.
    void Frame() {
        Engine::Time::BeginFrame(1.0f / 60);
        Engine::World::Instance().UpdatePass();
        Engine::World::Instance().EndOfFrame();
    }
};

TEST_F(MainThreadDispatcherTest, RunsOncePerFrameInPostingOrder) {
    std::vector<int> ran;
    MainThreadDispatcher::Enqueue([&] { ran.push_back(1); });
    MainThreadDispatcher::Enqueue([&] {
        ran.push_back(2);
        MainThreadDispatcher::Enqueue([&] { ran.push_back(4); });  // waits for the next pass
    });
    MainThreadDispatcher::Enqueue([&] { ran.push_back(3); });
    // Posting only stores the work, even when it is done from the main thread.
    EXPECT_TRUE(ran.empty());
    Frame();
    // The work posted during this pass, 4, is not in the list yet. A piece of work that posts
    // itself again therefore runs once a frame and can't hold up the pass for ever.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(MainThreadDispatcherTest, AFailingPieceOfWorkDoesNotStopTheRest) {
    Engine::LogCapture log;
    int ran = 0;
    // The exception must be caught around this one piece: the next still runs in the same frame,
    // and the message goes to the log.
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::Enqueue([&] { ++ran; });
    Frame();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(MainThreadDispatcherTest, PostsFromManyThreadsAllRunOnTheMainThread) {
    std::atomic<int> ran{0};
    auto main = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                MainThreadDispatcher::Enqueue([&] {
                    if (std::this_thread::get_id() != main) offMain = true;
                    ++ran;
                });
        });
    // Once the threads are joined, all 4 * 250 = 1000 pieces are in the queue, and one pass must
    // run them all.
    for (auto& t : threads) t.join();
    Frame();
    EXPECT_EQ(ran.load(), 1000);
    EXPECT_FALSE(offMain.load());
}

TEST_F(MainThreadDispatcherTest, ASecondDispatcherDoesNotRunTheQueueTwice) {
    auto* first = MainThreadDispatcher::Instance();
    Engine::GameObject::Create("Queue2")->AddComponent<MainThreadDispatcher>();
    int ran = 0;
    MainThreadDispatcher::Enqueue([&] { ++ran; });
    Frame();
    EXPECT_EQ(ran, 1);
    // The dispatcher that came first stays the instance; adding another one does not replace it.
    EXPECT_EQ(MainThreadDispatcher::Instance(), first);
}
