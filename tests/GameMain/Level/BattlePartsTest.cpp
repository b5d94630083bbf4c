// Small parts of the battle: the controller's sequences, the camera fit and the show-data records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameMain/Scripts/Camera/CameraControl.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataBallisticObject.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataMeteor.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataPayMoney.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EnumEntity.h"
#include "GameMain/Scripts/Level/BattleSequences.h"

using namespace Quillo;

TEST(BattleSequencesTest, StepsRunInOrderOnFrameTimeAndDieWhenKilled) {
    BattleSequences seqs;
    std::vector<std::string> log;
    float t = 0;
    auto& a = seqs.Create();
    a.AppendCallback([&] { log.push_back("a0@" + std::to_string(t)); }).AppendInterval(0.1f).AppendCallback([&] {
        log.push_back("a1@" + std::to_string(t));
    });
    std::vector<float> progress;
    seqs.Create().AppendTween(0.2f, [&](float p) { progress.push_back(p); });
    auto step = [&](float dt) {
        seqs.Update(dt);
        t += dt;
    };
    step(0.05f);  // created before this update: starts at time 0
    ASSERT_EQ(log.size(), 1u);
    step(0.05f);
    step(0.05f);
    EXPECT_EQ(log.size(), 2u) << "the callback after 0.1 s came in the second 0.05 s frame";
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(seqs.Count(), 0u) << "finished sequences go";

    // Killed from inside its own callback: nothing after it runs; KillAll ends the rest.
    int calls = 0;
    auto& b = seqs.Create();
    int id = b.Id();
    for (int i = 0; i < 5; ++i)
        b.AppendCallback([&, id] {
            if (++calls == 2) seqs.Kill(id);
        });
    seqs.Create().AppendInterval(10).AppendCallback([&] { ++calls; });
    seqs.Update(0);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seqs.IsRunning(id));
    seqs.KillAll();
    seqs.Update(20);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seqs.Count(), 0u);
}

TEST(BattleSequencesTest, ASequenceMadeInACallbackStartsInTheSamePass) {
    BattleSequences seqs;
    int inner = 0;
    seqs.Create().AppendCallback([&] { seqs.Create().AppendCallback([&] { ++inner; }); });
    seqs.Update(0.016f);
    EXPECT_EQ(inner, 1);
}

TEST(CameraControlTest, TheViewIsSevenAndAHalfUnitsWide) {
    EXPECT_FLOAT_EQ(CameraControl::FitOrthographicSize(1080, 2340), 8.125f);
    EXPECT_FLOAT_EQ(CameraControl::FitOrthographicSize(750, 1560), 7.8f);
}

TEST(EntityDataTest, RecordsClearWhatTheirKindOwnsAndKeepTheRest) {
    EXPECT_EQ(static_cast<int>(EnumEntity::Ballistic_10102), 210102);
    EXPECT_EQ(static_cast<int>(EnumEntity::Ballistic_70603), 270603);

    auto* unit = EntityDataUnit::Create(nullptr, BIorF(5), BIorF(20), true, Engine::Vector3(1, 2, 0), nullptr);
    unit->SetCost(7);
    unit->SetAsDecoy();
    EXPECT_EQ(unit->UserData(), nullptr);
    unit->Clear();
    EXPECT_EQ(unit->Position.x, 0);
    EXPECT_EQ(unit->Damage().f, 5) << "a unit record keeps its own fields until the next Create";
    EXPECT_EQ(unit->Cost(), 7);
    auto* again = EntityDataUnit::Create(nullptr, BIorF(1), BIorF(1), false, Engine::Vector3(), nullptr);
    EXPECT_FALSE(again->IsDecoy());
    EXPECT_EQ(again->Cost(), 0);

    auto* shot = EntityDataBallisticObject::Create(unit, nullptr, 42, {1, 2}, {3, 4}, 2);
    EXPECT_EQ(shot->SourceEntityData(), unit);
    EXPECT_EQ(shot->Position.y, 2);
    EXPECT_EQ(shot->TargetEntityId(), 42);
    shot->Clear();
    EXPECT_EQ(shot->SourceEntityData(), nullptr);
    EXPECT_EQ(shot->TargetEntity(), nullptr);

    auto* meteor = EntityDataMeteor::Create(nullptr);
    EXPECT_EQ(meteor->Position.x, 0);
    EXPECT_EQ(meteor->Position.y, 0);

    auto* money = EntityDataPayMoney::Create(10, 3, Engine::Vector3(), 1);
    money->Clear();
    EXPECT_EQ(money->PayValue(), 0);
    EXPECT_EQ(money->RoomSid(), 3);
    EXPECT_EQ(money->Quality(), 1);
    for (GameFramework::IReference* r : std::vector<GameFramework::IReference*>{unit, again, shot, meteor, money})
        GameFramework::ReferencePool::Release(r);
}
