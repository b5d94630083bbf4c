/*
 * Drives tweens and sequences by hand-fed time steps and compares the values they write, the order
 * of their callbacks and how many stay active. Most checks go through the static Tweens functions,
 * which Run advances directly and Frames advances through the engine loop. Later tests build a
 * TweenRunner of their own, which moves only when its holder calls Update. The setters and
 * callbacks write into locals of the test by reference, so a tween must be finished or killed
 * before a later check can rely on those locals staying put.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "Engine/Object.h"
#include "Engine/Tween/Tween.h"
#include "support/EngineFixture.h"

using namespace Engine;

class TweenTest : public TestSupport::EngineTest {
protected:
    // Advances tweens in steps of 0.05 s (exact in binary sums up to a few seconds is not needed:
    // the checks use tolerances).
    void Run(float seconds, float step = 0.05f) {
        // The small margin keeps rounding in t from adding a step to a short run: Run(0.5f) makes
        // ten updates, not eleven. Each update passes the whole step, so a length that is no
        // multiple of it overshoots; Run(0.01f) still advances 0.05 s.
        for (float t = 0; t < seconds - 1e-6f; t += step) Tweens::Update(step);
    }
};

TEST_F(TweenTest, EachEasingFamilyHitsItsMidpointAndEndsOnTheEndValue) {
    struct Case {
        Ease ease;
        // Fraction of the way to the end value at half time. OutQuart gives 1 - 0.5^4 = 0.9375 and
        // InExpo 2^-5 = 0.03125. The Back eases leave the range 0 to 1, so values outside it are
        // expected. Unset has to match OutQuad, which makes that the default ease of To.
        float mid;
    };
    // Eased progress at t = 0.5.
    for (Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::Unset, 0.75f}, Case{Ease::OutQuad, 0.75f},
                   Case{Ease::InQuad, 0.25f}, Case{Ease::InOutQuart, 0.5f}, Case{Ease::OutQuart, 0.9375f},
                   Case{Ease::InExpo, 0.03125f}, Case{Ease::OutBack, 1.0876975f}, Case{Ease::InBack, -0.0876975f},
                   Case{Ease::InOutBack, 0.5f}, Case{Ease::OutBounce, 0.765625f}, Case{Ease::InOutSine, 0.5f}}) {
        float v = -1;
        int completes = 0;
        // The getter returns 0 and the end value is 10, so v is ten times the eased progress;
        // OutBack at half time writes about 10.877.
        Tweens::To([] { return 0.0f; }, [&](float x) { v = x; }, 10.0f, 1.0f)->SetEase(c.ease)->OnComplete([&] {
            ++completes;
        });
        Run(0.5f);
        EXPECT_NEAR(v, 10 * c.mid, 1e-3f) << static_cast<int>(c.ease);
        // Brings the tween to 0.95 s, just short of its end, so completion must not have been
        // called yet. The next 0.1 s oversteps 1 s, and v must still land on 10 and not beyond it.
        Run(0.45f);
        EXPECT_EQ(completes, 0);
        Run(0.1f);
        EXPECT_FLOAT_EQ(v, 10.0f) << static_cast<int>(c.ease);
        EXPECT_EQ(completes, 1);
        // The finished tween has left the runner, so the next case starts with none active.
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
    // Only the ends are checked here, and without tolerance. A plain 1 - 2^(-10t) for OutExpo
    // would give about 0.999 at t = 1, so the ends must come out as exact values.
    for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InCirc, Ease::OutExpo, Ease::InOutBounce}) {
        EXPECT_EQ(EaseValue(e, 0), 0);
        EXPECT_EQ(EaseValue(e, 1), 1);
    }
}

TEST_F(TweenTest, TransformTweensTakeTheirStartWhenTheyStart) {
    GameObject* go = GameObject::Create("coin");
    Transform* t = go->transform();
    t->SetPosition({1, 0, 0});
    bool done = false;
    Tweens::Move(t, {3, 2, 0}, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f)->OnComplete([&] { done = true; });
    // During the delay the object is free to move; the tween starts from where it is then.
    Run(0.25f);
    t->SetPosition({2, 0, 0});
    // The first 0.25 s finishes the delay and 0.5 s of the move follows. Half of the way from (2,
    // 0, 0) to (3, 2, 0) is (2.5, 1, 0); a start taken at creation, from x = 1, would give x = 2
    // instead.
    Run(0.25f + 0.5f);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(t->position().y, 1.0f, 1e-4f);
    Run(0.5f);
    EXPECT_TRUE(done);
    EXPECT_EQ(t->position(), Vector3(3, 2, 0));

    // A single number scales all three axes. The move beside it writes only y, so x must keep the
    // 3 left by the earlier move.
    Tweens::Scale(t, 0.5f, 0.2f)->SetEase(Ease::Linear);
    Tweens::LocalMoveY(t, -1, 0.2f);
    Run(0.2f);
    EXPECT_EQ(t->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(t->localPosition().y, -1);
    EXPECT_FLOAT_EQ(t->localPosition().x, 3);
}

TEST_F(TweenTest, SequenceRunsAppendsJoinsIntervalsAndCallbacksInOrder) {
    std::vector<std::string> log;
    float a = 0, b = 0;
    auto stamp = [&](const char* what) { log.push_back(what); };
    auto seq = Tweens::Sequence();
    // Tween a fills 0 to 1 s and the joined b runs from 0 to 0.5 s beside it, so the join adds no
    // length. The interval then reaches to 1.5 s, where the callback stands.
    seq->Append(
           Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] {
               stamp("a");
           }))
        ->Join(
            Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] {
                stamp("b");
            }))
        ->AppendInterval(0.5f)
        ->AppendCallback([&] { stamp("cb"); })
        ->OnComplete([&] { stamp("done"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
    Run(0.25f);
    EXPECT_NEAR(a, 0.25f, 1e-4f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);  // joined: starts with a
    Run(0.85f);                   // 1.1 s
    // Completion follows the time at which each element ends, not the order of adding: b ends at
    // 0.5 s, a at 1 s.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    Run(0.35f);  // 1.45 s
    // At 1.45 s the sequence is still inside the interval, so "cb" may not have come yet.
    EXPECT_EQ(log.size(), 2u);
    Run(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "cb", "done"}));
    EXPECT_FALSE(seq->IsActive());

    // One long frame runs every element out, in time order.
    log.clear();
    auto s2 = Tweens::Sequence();
    s2->AppendCallback([&] { stamp("0"); })->AppendInterval(0.2f)->AppendCallback([&] { stamp("0.2"); });
    s2->Append(Tweens::Wait(0.3f)->OnComplete([&] { stamp("wait"); }))->AppendCallback([&] { stamp("0.5"); });
    // One step of 5 s covers the whole 0.5 s timeline. The wait ends at 0.2 + 0.3 = 0.5 s, the
    // same moment as the last callback, so the order of appending decides between the two.
    Tweens::Update(5);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "0.2", "wait", "0.5"}));
}

TEST_F(TweenTest, ASequenceKilledFromItsOwnCallbackStopsThere) {
    std::vector<std::string> log;
    // The callbacks capture this pointer by reference, so the sequence does not own itself through
    // its own callback, and the reset near the end really gives up the test's hold.
    SequencePtr seq = Tweens::Sequence();
    float x = 0;
    seq->AppendInterval(0.1f)
        ->AppendCallback([&] {
            log.push_back("first");
            // The "second" callback stands at the same 0.1 s and is due in the same update, so the
            // sequence has to notice the kill between two elements. A kill calls OnKill but not
            // OnComplete.
            seq->Kill();
        })
        ->AppendCallback([&] { log.push_back("second"); })
        ->Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.1f))
        ->OnComplete([&] { log.push_back("complete"); })
        ->OnKill([&] { log.push_back("kill"); });
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "kill"}));
    EXPECT_EQ(x, 0);
    seq->Kill();  // a second kill does nothing
    EXPECT_EQ(log.size(), 2u);
    seq.reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillingByOwnerStopsTweensMidFlight) {
    // Only the addresses of these two ints matter: an owner is a key that groups tweens, and their
    // values are not read here.
    int ownerA = 0, ownerB = 0;
    float a = 0, b = 0, c = 0;
    bool aDone = false;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetOwner(&ownerA)
        ->OnComplete([&] { aDone = true; });
    auto seq = Tweens::Sequence()->SetOwner(&ownerA);
    seq->Append(Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear));
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetOwner(&ownerB);
    Run(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(&ownerA));
    // The count is 2, for the lone tween and the sequence; the tween inside the sequence is not
    // counted on its own. Without the second argument both stop where they are, at 0.5, and
    // OnComplete is not called.
    EXPECT_EQ(Tweens::KillAll(&ownerA), 2);
    EXPECT_FALSE(Tweens::IsTweening(&ownerA));
    Run(1);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    EXPECT_FALSE(aDone);
    EXPECT_FLOAT_EQ(b, 1);

    // With complete: jumps to the end and calls back first.
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 5.0f, 1.0f)->SetOwner(&ownerB)->OnComplete([&] {
        aDone = true;
    });
    Tweens::KillAll(&ownerB, true);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_TRUE(aDone);
}

TEST_F(TweenTest, TweensDieWithTheObjectTheyMove) {
    GameObject* go = GameObject::Create("label");
    Transform* t = go->transform();
    auto alone = Tweens::Move(t, {5, 0, 0}, 1.0f);
    float x = 0;
    auto seq = Tweens::Sequence();
    // The first part moves the object that is about to be destroyed, the second only writes x.
    // Destroying the object at 0.2 s interrupts the first part midway.
    seq->Append(Tweens::LocalMoveX(t, 3, 0.5f))
        ->Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f));
    Run(0.2f);
    GameObject::DestroyImmediate(go);
    EXPECT_FALSE(alone->IsActive());
    // The sequence goes on without the part that moved the object.
    Run(1);
    // The two runs add up to 1.2 s, past the 1 s the two parts take together, so the second part
    // has had time to finish.
    EXPECT_FLOAT_EQ(x, 1);
    // A tween of no transform does nothing and logs.
    LogCapture log;
    auto none = Tweens::Move(nullptr, {1, 1, 1}, 1);
    EXPECT_TRUE(log.Contains("missing transform"));
    // Updating after the refused call shows that nothing left in the runner reaches for the null
    // transform.
    Run(1);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndBezierMovesFollowTheirCurve) {
    float v = 0;
    int completes = 0;
    Tweens::To([] { return 0.0f; }, [&](float x) { v = x; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetLoops(2, LoopType::Yoyo)
        ->OnComplete([&] { ++completes; });
    // The first loop goes from 0 to 1 and the second back, so 1.5 s is halfway back, at 0.5. After
    // both loops v rests on its start value 0, and OnComplete has come once for the whole tween,
    // not once per loop.
    Run(1.5f);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    Run(0.55f);
    EXPECT_NEAR(v, 0, 1e-4f);
    EXPECT_EQ(completes, 1);

    auto forever =
        Tweens::To([] { return 0.0f; }, [&](float x) { v = x; }, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetLoops(-1);
    // Ten whole loops and a quarter of the next leave v at 0.25. A loop count of -1 has no end, so
    // the tween must be killed by hand or it would go on writing v.
    Run(10.25f);
    EXPECT_NEAR(v, 0.25f, 1e-3f);
    EXPECT_TRUE(forever->IsPlaying());
    forever->Kill();

    GameObject* coin = GameObject::Create("coin");
    std::vector<Vector3> hop{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    // With three points this is a quadratic curve: 0.25 * (0,0,0) + 0.5 * (1,2,0) + 0.25 * (2,0,0)
    // = (1,1,0).
    EXPECT_EQ(BezierPoint(hop, 0.5f), Vector3(1, 1, 0));
    // No ease is set, yet half the time must give the curve's midpoint. BezierMove therefore does
    // not use the default of To, whose progress would be 0.75 there.
    Tweens::BezierMove(coin->transform(), hop, 0.4f);
    Run(0.2f);
    EXPECT_NEAR(coin->transform()->position().x, 1, 1e-4f);
    EXPECT_NEAR(coin->transform()->position().y, 1, 1e-4f);
    Run(0.2f);
    EXPECT_EQ(coin->transform()->position(), Vector3(2, 0, 0));
}

TEST_F(TweenTest, TheLoopRunsTweensOnUnscaledTimeInCreationOrder) {
    std::vector<int> order;
    float v = 0;
    Tweens::To([] { return 0.0f; }, [&](float) { order.push_back(1); }, 1.0f, 1.0f);
    Tweens::To([] { return 0.0f; },
               [&](float x) {
                   order.push_back(2);
                   v = x;
               },
               1.0f, 0.5f)
        ->SetEase(Ease::Linear);
    Time::setTimeScale(0);  // a paused game still runs its tweens
    // Fifteen frames are 0.25 s of real time, half of the second tween's 0.5 s. On scaled time v
    // would have stayed at 0.
    Frames(15);
    Time::setTimeScale(1);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    // A tween made inside an update starts on the next one.
    int inner = 0;
    Tweens::To([] { return 0.0f; },
               [&](float) {
                   // The post-increment lets only the first call create a tween. The second update
                   // adds 1 from the outer tween and 100 from the inner one: 1 + 1 + 100 = 102.
                   // Had the new tween run in the pass that made it, the first check would see
                   // 101.
                   if (!inner++) Tweens::To([] { return 0.0f; }, [&](float) { inner += 100; }, 1.0f, 1.0f);
               },
               1.0f, 1.0f);
    Tweens::Update(0.1f);
    EXPECT_EQ(inner, 1);
    Tweens::Update(0.1f);
    EXPECT_EQ(inner, 102);
}

// A held runner, as the battle's controller keeps: steps run in order on the holder's time, a
// sequence starts at time 0 in its first update, and kills by owner reach into it.
TEST_F(TweenTest, AHeldRunnerRunsItsSequencesFromZeroOnItsHoldersTime) {
    TweenRunner seqs(TweenRunner::Start::SamePassFromZero);
    std::vector<std::string> log;
    float t = 0;
    auto a = seqs.Sequence();
    a->AppendCallback([&] { log.push_back("a0@" + std::to_string(t)); })->AppendInterval(0.1f)->AppendCallback([&] {
        log.push_back("a1@" + std::to_string(t));
    });
    std::vector<float> progress;
    seqs.Sequence()->AppendProgress(0.2f, [&](float p) { progress.push_back(p); });
    // t moves on only after the update, so a callback's stamp is the time at which its step began.
    auto step = [&](float dt) {
        seqs.Update(dt);
        t += dt;
    };
    step(0.05f);  // created before this update: starts at time 0
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(progress, std::vector<float>{0.0f});
    step(0.05f);
    step(0.05f);
    // The first step counts as zero, so after three steps the sequence stands at 0.05 + 0.05 = 0.1
    // s, where its second callback is due.
    EXPECT_EQ(log.size(), 2u) << "the callback after 0.1 s came in the second 0.05 s frame";
    step(0.1f);
    step(0.1f);
    // The two steps of 0.1 s carry the sequence past the 0.2 s span, and the last progress
    // reported is exactly 1.
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(seqs.ActiveCount(), 0) << "finished sequences go";
    EXPECT_EQ(Tweens::ActiveCount(), 0) << "the engine's own runner never ran them";

    // Killed from inside its own callback: nothing after it runs; KillAll ends the rest.
    int calls = 0;
    auto b = seqs.Sequence();
    // All five callbacks stand at time 0 and are due in one update. The second one kills the
    // sequence, so calls stops at 2.
    for (int i = 0; i < 5; ++i)
        b->AppendCallback([&] {
            if (++calls == 2) b->Kill();
        });
    int owner = 0;
    seqs.Sequence()->SetOwner(&owner)->AppendInterval(10)->AppendCallback([&] { ++calls; });
    seqs.Sequence()->AppendInterval(10)->AppendCallback([&] { ++calls; });
    seqs.Update(0);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(b->IsActive());
    EXPECT_TRUE(Tweens::IsTweening(&owner));
    EXPECT_EQ(Tweens::KillAll(&owner), 1) << "kill by owner reaches every runner";
    // Of the three sequences, b killed itself and the owned one was just killed, which leaves the
    // one without an owner.
    EXPECT_EQ(seqs.ActiveCount(), 1);
    seqs.KillAll();
    // Twenty seconds would take the last sequence past its 10 s interval, so an unchanged count
    // shows that KillAll dropped its callback.
    seqs.Update(20);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seqs.ActiveCount(), 0);
    b.reset();

    // A sequence made in a callback runs in the same pass; one left in a dropped runner never calls.
    int inner = 0;
    // The inner sequence is added while the runner is walking its list, so Update has to cope with
    // the list growing and still reach the new entry.
    seqs.Sequence()->AppendCallback([&] { seqs.Sequence()->AppendCallback([&] { ++inner; }); });
    seqs.Update(0.016f);
    EXPECT_EQ(inner, 1);
    SequencePtr orphan;
    {
        TweenRunner gone(TweenRunner::Start::SamePassFromZero);
        // The pointer outlives the runner. It keeps the sequence object itself alive, but the
        // runner's end must leave it inactive with its callback uncalled.
        orphan = gone.Sequence();
        orphan->AppendCallback([&] { ++inner; });
    }
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_EQ(inner, 1);
}

TEST_F(TweenTest, EachTweenRunsOnTheClockItNames) {
    float unscaled = 0, scaled = 0, paused = 0;
    GameObject* owner = GameObject::Create("form");
    Tweens::To([] { return 0.0f; }, [&](float x) { unscaled = x; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::To([] { return 0.0f; }, [&](float x) { scaled = x; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetClock(TweenClock::FrameTime);
    Tweens::To([] { return 0.0f; }, [&](float x) { paused = x; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetOwnerObject(owner)
        ->SetClock(TweenClock::OwnerPaused);
    Time::setTimeScale(0.5f);
    // Unscaled time gains 0.25 s in each batch and scaled time 0.125 s. The paused tween gains
    // 0.25 s in the first batch only, which shows that its clock ignores the time scale and looks
    // just at whether the owner is active.
    Frames(15);  // a quarter second of real time
    owner->SetActive(false);
    Frames(15);
    Time::setTimeScale(1);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
    EXPECT_NEAR(scaled, 0.25f, 1e-3f);
    EXPECT_NEAR(paused, 0.25f, 1e-3f) << "stood still while its owner was inactive";
    owner->SetActive(true);
    // The time scale is 1 again and the owner active, so the paused tween goes on from 0.25 to 0.5
    // without making up for the time it stood still.
    Frames(15);
    EXPECT_NEAR(paused, 0.5f, 1e-3f);
    GameObject::DestroyImmediate(owner);
    EXPECT_FALSE(Tweens::IsTweening(owner)) << "an owner object takes its tweens with it";
}

// A finished sequence nothing else holds comes back as the runner's next one: it must read as new
// (no old elements, owner, settings or callbacks), and one still held must never be handed out.
TEST_F(TweenTest, ARunnerReusesOnlyFinishedSequencesNobodyHolds) {
    TweenRunner seqs(TweenRunner::Start::SamePassFromZero);
    int owner = 0, oldCalls = 0, killed = 0;
    // Kept only to compare addresses. The block below drops its own pointer before the sequence
    // finishes, so the runner alone holds it by then.
    Sequence* first = nullptr;
    {
        auto s = seqs.Sequence();
        first = s.get();
        // Every setting differs from its default, so anything that survives the reuse shows up in
        // the checks below.
        s->SetOwner(&owner)->SetDelay(0.5f)->SetLoops(2)->SetClock(TweenClock::FrameTime)->OnKill([&] { ++killed; });
        s->AppendInterval(0.1f)->AppendCallback([&] { ++oldCalls; });
    }
    seqs.Update(0);
    // One second covers the 0.5 s delay and two loops of 0.1 s, so the callback runs twice. OnKill
    // has come once as well, though nobody called Kill: it also follows a normal finish.
    seqs.Update(1);
    ASSERT_EQ(oldCalls, 2);
    ASSERT_EQ(killed, 1);

    auto held = seqs.Sequence();
    EXPECT_EQ(held.get(), first) << "the finished one is reused";
    EXPECT_EQ(held->Owner(), nullptr);
    EXPECT_EQ(held->Delay(), 0.0f);
    EXPECT_EQ(held->Duration(), 0.0f) << "no elements or loops left over";
    EXPECT_EQ(held->Clock(), TweenClock::Unscaled);
    EXPECT_TRUE(held->IsActive());
    EXPECT_FALSE(Tweens::IsTweening(&owner));
    int newCalls = 0;
    held->AppendInterval(0.2f)->AppendCallback([&] { ++newCalls; });
    seqs.Update(0);
    // Leaves the sequence at 0.1 of its 0.2 s. Time left over from its earlier use would bring the
    // callback too soon.
    seqs.Update(0.1f);
    EXPECT_EQ(newCalls, 0) << "it starts from zero, on its own timeline";
    seqs.Update(0.1f);
    EXPECT_EQ(newCalls, 1);
    EXPECT_EQ(oldCalls, 2);
    EXPECT_EQ(killed, 1) << "the old kill callback went with the old sequence";

    // Held while it finished: the next sequence is another object, and the held one stays inactive.
    seqs.Update(1);
    // The held sequence has finished, but the test still points to it. Handing it out again would
    // make that old pointer control somebody else's sequence.
    auto next = seqs.Sequence();
    EXPECT_NE(next.get(), held.get());
    EXPECT_FALSE(held->IsActive());
    EXPECT_TRUE(next->IsActive());
}
