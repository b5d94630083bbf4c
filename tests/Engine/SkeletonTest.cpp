#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/Assets/SpriteAtlas.h"
#include "Engine/Debug.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// A small unit: an arm on the hip with a muzzle at its end, a weapon slot whose attachment
// an animation swaps, and clips with events.
const char* kUnit = R"({
  "name": "unit", "atlas": "unit.spriteatlas", "size": [1, 1.5],
  "bones": [{"name": "root"},
            {"name": "hip", "parent": "root", "x": 0, "y": 0.5},
            {"name": "arm", "parent": "hip", "x": 1, "y": 0, "rotation": 90},
            {"name": "muzzle", "parent": "arm", "x": 0.5, "y": 0}],
  "slots": [{"name": "body", "bone": "hip", "attachment": "body", "color": "ff000080"},
            {"name": "weapon", "bone": "arm", "attachment": "sword"},
            {"name": "bullet_pos", "bone": "muzzle"},
            {"name": "bullet_pos2", "bone": "hip"}],
  "skins": {"default": {"body": {"body": {"sprite": "torso", "x": 0, "y": 0, "width": 2, "height": 1}},
                        "weapon": {"sword": {"sprite": "sword", "width": 0.2, "height": 1},
                                   "bow": {"sprite": "bow", "width": 0.4, "height": 0.4}}}},
  "animations": {
    "atk": {"duration": 0.4, "loop": false, "events": [{"name": "atk", "time": 0.25}],
            "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.4, "angle": -90}]}},
            "slots": {"weapon": {"attachment": [{"time": 0, "name": "sword"}, {"time": 0.2, "name": null}]}}},
    "move": {"duration": 0.4, "loop": true, "events": [{"name": "step", "time": 0.3}, {"name": "step0", "time": 0.1}],
             "bones": {"hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.2, "x": 0, "y": 0.1, "curve": "stepped"},
                                             {"time": 0.4, "x": 0, "y": 0}]}}},
    "recovery": {"duration": 0.2}
  }
})";

// The older placeholder form the first asset generator wrote.
const char* kPlaceholder = R"({
  "name": "old", "size": [0.6, 1.0],
  "parts": [{"shape": "rect", "x": -0.25, "y": 0.0, "w": 0.5, "h": 0.6, "color": "#336699"}],
  "points": {"bullet_pos": [0.45, 0.55], "be_hit_point": [0.0, 0.5]},
  "animations": {"move": {"duration": 0.6, "loop": true, "events": []},
                 "atk": {"duration": 0.4, "loop": false, "events": [{"name": "atk", "time": 0.25}]}}
})";

std::shared_ptr<SkeletonData> Data(const char* text = kUnit) {
    std::string error;
    auto d = SkeletonData::Parse(text, &error);
    EXPECT_TRUE(d) << error;
    return d;
}

struct Recorder {
    std::vector<std::string> log;
    void Attach(SkeletonAnimation* s) {
        s->AddEventHandler(
            this, [this](TrackEntry& e, const std::string& name) { log.push_back(e.AnimationName() + ":" + name); });
        s->AddCompleteHandler(this, [this](TrackEntry& e) { log.push_back(e.AnimationName() + ":complete"); });
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

class SkeletonTest : public TestSupport::EngineTest {
protected:
    SkeletonAnimation* Make(const char* text = kUnit) {
        GameObject* go = GameObject::Create("unit");
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->SetSkeletonData(Data(text));
        s->Initialize(true);
        return s;
    }
};

TEST_F(SkeletonTest, ParsesBonesSlotsSkinsAndClips) {
    auto d = Data();
    ASSERT_EQ(d->Bones().size(), 4u);
    EXPECT_EQ(d->Bones()[d->FindBone("muzzle")].parent, d->FindBone("arm"));
    EXPECT_EQ(d->Slots()[1].attachment, "sword");
    EXPECT_FLOAT_EQ(d->Slots()[0].color.a, 128.0f / 255.0f);
    ASSERT_TRUE(d->FindAttachment(1, "bow"));
    EXPECT_FLOAT_EQ(d->FindAttachment(1, "bow")->width, 0.4f);
    EXPECT_FALSE(d->FindAttachment(1, "axe"));
    const AnimationClip* move = d->FindAnimation("move");
    ASSERT_TRUE(move);
    EXPECT_TRUE(move->loop);
    // Events come sorted by time whatever the file order.
    ASSERT_EQ(move->events.size(), 2u);
    EXPECT_EQ(move->events[0].name, "step0");
    EXPECT_EQ(d->AnimationNames(), (std::vector<std::string>{"atk", "move", "recovery"}));
    // Named points: setup positions through the bone tree (arm turned 90°, muzzle 0.5 along it).
    ASSERT_TRUE(d->FindPoint("muzzle"));
    EXPECT_NEAR(d->FindPoint("muzzle")->x, 1.0f, 1e-5f);
    EXPECT_NEAR(d->FindPoint("muzzle")->y, 1.0f, 1e-5f);

    // Out-of-range numbers and stray types fall back instead of failing or overflowing.
    auto odd = Data(R"({"bones": [{"name": "root", "x": 1e300}, 7], "slots": [{"name": "s", "bone": "nope"}, "x"],
                        "animations": {"a": {"duration": -5, "events": [3, {"name": "e", "time": 1e40}]}}})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->Bones()[0].x, std::numeric_limits<float>::max());
    EXPECT_EQ(odd->Slots()[0].bone, 0);
    EXPECT_EQ(odd->FindAnimation("a")->duration, 0);

    std::string error;
    for (const char* bad : {"", "[1, 2]", "{\"bones\": "}) {
        EXPECT_FALSE(SkeletonData::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(SkeletonTest, TheCompiledFormLoadsWhatTheTextSaid) {
    for (const char* text : {kUnit, kPlaceholder}) {
        auto d = Data(text);
        std::string bytes = d->ToBinary();
        std::string error;
        auto back = SkeletonData::Parse(bytes, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->ToBinary(), bytes);
        EXPECT_EQ(back->Name(), d->Name());
        EXPECT_EQ(back->AnimationNames(), d->AnimationNames());
        EXPECT_EQ(back->Bones().size(), d->Bones().size());
        EXPECT_EQ(back->Parts().size(), d->Parts().size());
    }
    auto back = SkeletonData::Parse(Data()->ToBinary());
    ASSERT_TRUE(back);
    const AnimationClip* move = back->FindAnimation("move");
    ASSERT_TRUE(move);
    EXPECT_TRUE(move->loop);
    EXPECT_FLOAT_EQ(move->duration, 0.4f);
    ASSERT_EQ(move->events.size(), 2u);
    EXPECT_EQ(move->events[0].name, "step0");
    ASSERT_EQ(move->bones.size(), 1u);
    EXPECT_EQ(move->bones[0].translate[1].curve, CurveType::Stepped);
    const AnimationClip* atk = back->FindAnimation("atk");
    ASSERT_TRUE(atk);
    ASSERT_EQ(atk->slots.size(), 1u);
    EXPECT_FALSE(atk->slots[0].attachment[1].name.has_value());
    ASSERT_TRUE(back->FindAttachment(1, "bow"));
    EXPECT_FLOAT_EQ(back->FindAttachment(1, "bow")->width, 0.4f);
    EXPECT_FLOAT_EQ(back->Slots()[0].color.a, 128.0f / 255.0f);
    ASSERT_TRUE(back->FindPoint("muzzle"));
    EXPECT_NEAR(back->FindPoint("muzzle")->y, 1.0f, 1e-5f);

    // Cut short anywhere, or with a wild count, it is refused with a reason instead of read past.
    std::string bytes = Data()->ToBinary();
    for (size_t cut : {size_t{4}, size_t{9}, bytes.size() / 2, bytes.size() - 1}) {
        std::string error;
        EXPECT_FALSE(SkeletonData::Parse(bytes.substr(0, cut), &error)) << cut;
        EXPECT_FALSE(error.empty()) << cut;
    }
    std::string wild = bytes;
    wild[11] = '\xff';  // the top byte of the name's length
    EXPECT_FALSE(SkeletonData::Parse(wild));
}

TEST_F(SkeletonTest, ThePlaceholderFormLoadsWithItsPointsAsSlots) {
    SkeletonAnimation* s = Make(kPlaceholder);
    ASSERT_TRUE(s->valid());
    EXPECT_TRUE(s->HasAnimation("atk"));
    const Slot* muzzle = s->FindSlot("bullet_pos");
    ASSERT_TRUE(muzzle);
    s->transform()->SetPosition({2, 1, 0});
    ExpectNear(s->SlotWorldPosition(muzzle), {2.45f, 1.55f});
    EXPECT_FALSE(s->FindSlot("bullet_pos2"));
    std::vector<SkeletonQuad> quads;
    s->BuildQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(quads[0].texturePath.empty());
    EXPECT_NEAR(quads[0].corners[0].x, 1.75f, 1e-5f);  // top left
    EXPECT_NEAR(quads[0].corners[0].y, 1.6f, 1e-5f);
}

TEST_F(SkeletonTest, ClipTimingEventsAndCompletionFollowTheTimeScale) {
    // A 0.4 s clip with its event at 0.25 s, played once, at 60 frames a second.
    struct Case {
        float timeScale;
        int eventFrame;
        int completeFrame;
    };
    for (Case c : {Case{1, 15, 24}, Case{1.5f, 10, 16}, Case{0, -1, -1}}) {
        SkeletonAnimation* s = Make();
        s->timeScale = c.timeScale;
        Recorder r;
        r.Attach(s);
        s->SetAnimation(0, "atk", false);
        int eventFrame = -1, completeFrame = -1, events = 0;
        for (int f = 1; f <= 120; ++f) {
            size_t before = r.log.size();
            Frame();
            for (size_t i = before; i < r.log.size(); ++i) {
                if (r.log[i] == "atk:atk") eventFrame = f, ++events;
                if (r.log[i] == "atk:complete") completeFrame = f;
            }
        }
        // 0.25 s and 0.4 s of clip time, within the frame that crosses them (float sums may land a frame late).
        EXPECT_NEAR(eventFrame, c.eventFrame, c.eventFrame < 0 ? 0 : 1) << c.timeScale;
        EXPECT_NEAR(completeFrame, c.completeFrame, c.completeFrame < 0 ? 0 : 1) << c.timeScale;
        EXPECT_EQ(events, c.eventFrame < 0 ? 0 : 1);
        GameObject::DestroyImmediate(s->gameObject());
    }
}

TEST_F(SkeletonTest, OneLongUpdateFiresEveryEventPassedInOrder) {
    SkeletonAnimation* s = Make();
    Recorder r;
    r.Attach(s);
    s->SetAnimation(0, "move", true);
    s->UpdateAnimation(1.0f);  // 2.5 loops of 0.4 s
    EXPECT_EQ(r.log, (std::vector<std::string>{"move:step0", "move:step", "move:complete", "move:step0", "move:step",
                                               "move:complete", "move:step0"}));
    // Replaying the same clip on each completion does not lose or double events.
    r.log.clear();
    s->SetAnimation(0, "atk", false);
    s->UpdateAnimation(0.4f);
    s->UpdateAnimation(0.4f);
    EXPECT_EQ(r.log, (std::vector<std::string>{"atk:atk", "atk:complete"}));
}

TEST_F(SkeletonTest, ALoopedClipCompletesOncePerLoopOverALongRun) {
    // Three hours of 60 frames a second: float track time would lose the frame step long before.
    SkeletonAnimation* s = Make();
    int completes = 0, steps = 0, worstFrame = 0;
    s->AddEventHandler(this, [&](TrackEntry&, const std::string& name) { steps += name == "step"; });
    s->AddCompleteHandler(this, [&](TrackEntry&) { ++completes; });
    s->SetAnimation(0, "move", true);
    const int frames = 3 * 3600 * 60;
    for (int f = 0; f < frames; ++f) {
        int before = completes;
        s->UpdateAnimation(1.0f / 60.0f);
        worstFrame = std::max(worstFrame, completes - before);
        ASSERT_LT(s->GetCurrent(0)->AnimationTime(), 0.4f);
    }
    // 0.4 s loops: 24 frames each, one completion and one "step" per loop.
    EXPECT_EQ(worstFrame, 1);
    EXPECT_NEAR(completes, frames / 24, 2);
    EXPECT_NEAR(steps, frames / 24, 2);
    EXPECT_NEAR(s->GetCurrent(0)->TrackTime(), frames / 60.0f, 1.0f);
}

TEST_F(SkeletonTest, AddAnimationWaitsForItsDelay) {
    SkeletonAnimation* s = Make();
    // delay <= 0: after the previous clip's length (plus the delay).
    s->SetAnimation(0, "atk", false);
    s->AddAnimation(0, "move", true, 0);
    s->UpdateAnimation(0.39f);
    EXPECT_EQ(s->GetCurrent(0)->AnimationName(), "atk");
    s->UpdateAnimation(0.02f);
    EXPECT_EQ(s->GetCurrent(0)->AnimationName(), "move");
    EXPECT_NEAR(s->GetCurrent(0)->TrackTime(), 0.01f, 1e-5f);

    // delay > 0: seconds after the previous entry started.
    s->SetAnimation(0, "atk", false);
    s->AddAnimation(0, "recovery", false, 0.1f);
    s->UpdateAnimation(0.15f);
    EXPECT_EQ(s->GetCurrent(0)->AnimationName(), "recovery");

    // On an empty track the delay counts from now and nothing plays before it.
    s->ClearState();
    EXPECT_FALSE(s->GetCurrent(0));
    Recorder r;
    r.Attach(s);
    s->AddAnimation(0, "atk", false, 0.5f);
    s->UpdateAnimation(0.49f);
    EXPECT_TRUE(r.log.empty());
    s->UpdateAnimation(0.3f);  // 0.29 s into the clip: past its event
    EXPECT_EQ(r.log, (std::vector<std::string>{"atk:atk"}));

    LogCapture log;
    EXPECT_FALSE(s->SetAnimation(0, "nope", false));
    EXPECT_FALSE(s->AddAnimation(0, "nope", false, 0));
    EXPECT_TRUE(log.Contains("animation not found: nope"));
    EXPECT_FALSE(s->SetAnimation(1000000, "atk", false));
    EXPECT_TRUE(log.Contains("out of range"));
    EXPECT_EQ(s->GetCurrent(0)->AnimationName(), "atk");
}

TEST_F(SkeletonTest, SlotWorldPositionsFollowRotatedBonesAndTheObjectTransform) {
    SkeletonAnimation* s = Make();
    const Slot* muzzle = s->FindSlot("bullet_pos");
    ASSERT_TRUE(muzzle);
    // Setup: hip (0, 0.5), arm 1 to the right turned 90°, muzzle 0.5 along the arm: (1, 1).
    ExpectNear(s->SlotWorldPosition(muzzle), {1, 1});
    // The attack clip turns the arm back by 90° over 0.4 s: at 0.2 s it points 45° up.
    s->SetAnimation(0, "atk", false);
    s->UpdateAnimation(0.2f);
    float h = 0.5f * std::sqrt(0.5f);
    ExpectNear(s->SlotWorldPosition(muzzle), {1 + h, 0.5f + h});
    ExpectNear(s->BoneWorldPosition("arm"), {1, 0.5f});
    // A mirrored (enemy) object at (3, -1) with scale 0.5: x runs the other way.
    s->transform()->SetPosition({3, -1, 0});
    s->transform()->SetLocalEulerAngles({0, 180, 0});
    s->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectNear(s->SlotWorldPosition(muzzle), {3 - 0.5f * (1 + h), -1 + 0.5f * (0.5f + h)});
    ExpectNear(s->SlotWorldPosition(nullptr), {3, -1});
}

TEST_F(SkeletonTest, QuadsFollowSlotsAttachmentsAndColours) {
    // With the atlas, attachments carry their texture and source rectangle.
    auto d = Data();
    auto atlas =
        SpriteAtlas::Parse("unit", R"({"texture": "unit.png", "sprites": {"torso": {"x": 1, "y": 2, "w": 30, "h": 40},
                                                                                "sword": {"x": 40, "y": 0, "w": 8, "h": 50}}})",
                           "/art");
    ASSERT_TRUE(atlas);
    d->ResolveAtlas(*atlas);
    GameObject* go = GameObject::Create("u");
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->SetSkeletonData(d);
    s->Initialize(true);
    s->color = {1, 1, 1, 0.5f};
    std::vector<SkeletonQuad> quads;
    s->BuildQuads(quads);
    ASSERT_EQ(quads.size(), 2u);  // body, weapon; the point slots draw nothing
    EXPECT_EQ(quads[0].texturePath, "/art/unit.png");
    EXPECT_FLOAT_EQ(quads[0].sourcePixels.width, 30);
    EXPECT_FLOAT_EQ(quads[0].color.r, 1);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f * 128.0f / 255.0f);
    // Body 2 × 1 centred on the hip at (0, 0.5): TL TR BR BL.
    EXPECT_NEAR(quads[0].corners[0].x, -1, 1e-5f);
    EXPECT_NEAR(quads[0].corners[0].y, 1, 1e-5f);
    EXPECT_NEAR(quads[0].corners[2].x, 1, 1e-5f);
    EXPECT_NEAR(quads[0].corners[2].y, 0, 1e-5f);
    // The sword's bone is turned 90°: its 1-long blade lies along x.
    EXPECT_NEAR(quads[1].corners[0].x - quads[1].corners[3].x, -1, 1e-5f);
    // The attack clip hides the weapon from 0.2 s on.
    s->SetAnimation(0, "atk", false);
    s->UpdateAnimation(0.25f);
    quads.clear();
    s->BuildQuads(quads);
    EXPECT_EQ(quads.size(), 1u);
    // A new play of another clip brings back the setup attachment.
    s->SetAnimation(0, "move", true);
    s->UpdateAnimation(0.01f);
    quads.clear();
    s->BuildQuads(quads);
    EXPECT_EQ(quads.size(), 2u);
}

TEST_F(SkeletonTest, HandlersMayReplaceTheClipAndUnsubscribeWhileTheyRun) {
    SkeletonAnimation* s = Make();
    int completes = 0, events = 0;
    const int owner = 0;
    // The unit's pattern: on the end of the attack, play the recovery; on its end, walk.
    s->AddCompleteHandler(&owner, [&](TrackEntry& e) {
        ++completes;
        if (e.AnimationName() == "atk")
            s->SetAnimation(0, "recovery", false);
        else if (e.AnimationName() == "recovery")
            s->SetAnimation(0, "move", true);
    });
    s->AddEventHandler(&owner, [&](TrackEntry&, const std::string&) {
        ++events;
        s->RemoveEventHandler(&owner);
    });
    s->SetAnimation(0, "atk", false);
    for (int i = 0; i < 60; ++i) s->UpdateAnimation(1.0f / 60);
    EXPECT_EQ(s->GetCurrent(0)->AnimationName(), "move");
    EXPECT_EQ(events, 1);  // removed after the first
    EXPECT_GE(completes, 2);
    // Replacing the skeleton data from a handler is safe too.
    auto other = Data(kPlaceholder);
    s->AddCompleteHandler(&owner, [&](TrackEntry&) { s->SetSkeletonData(other); });
    s->UpdateAnimation(0.5f);
    EXPECT_FALSE(s->valid());
    EXPECT_TRUE(s->SetAnimation(0, "move", true));  // the new data initialises on use
    EXPECT_TRUE(s->FindSlot("be_hit_point"));
    s->RemoveHandlers(&owner);
}

TEST_F(SkeletonTest, InactiveOrZeroScaledSkeletonsStandStillInTheLoop) {
    SkeletonAnimation* a = Make();
    SkeletonAnimation* b = Make();
    a->SetAnimation(0, "move", true);
    b->SetAnimation(0, "move", true);
    b->gameObject()->SetActive(false);
    Frames(6);
    EXPECT_NEAR(a->GetCurrent(0)->TrackTime(), 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(b->GetCurrent(0)->TrackTime(), 0);
    // A copy carries data and settings but no tracks or handlers.
    a->timeScale = 1.5f;
    GameObject* copy = GameObject::Instantiate(a->gameObject());
    auto* c = copy->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->timeScale, 1.5f);
    EXPECT_TRUE(c->HasAnimation("atk"));
    EXPECT_FALSE(c->GetCurrent(0));
}
