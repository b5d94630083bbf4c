// Small parts of the battle: the camera fit and the show-data records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameMain/Scripts/Camera/CameraControl.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataBallisticObject.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataMeteor.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataPayMoney.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EnumEntity.h"

using namespace Quillo;

TEST(CameraControlTest, TheViewIsSevenAndAHalfUnitsWide) {
    // The orthographic size is half the view height. For 1080 x 2340 the height is 7.5 * 2340 /
    // 1080 = 16.25, half of which is 8.125; for 750 x 1560 it is 15.6, so 7.8.
    EXPECT_FLOAT_EQ(CameraControl::FitOrthographicSize(1080, 2340), 8.125f);
    EXPECT_FLOAT_EQ(CameraControl::FitOrthographicSize(750, 1560), 7.8f);
}

TEST(EntityDataTest, RecordsClearWhatTheirKindOwnsAndKeepTheRest) {
    // The enum value is 200000 plus the number in the name: 200000 + 10102 = 210102.
    EXPECT_EQ(static_cast<int>(EnumEntity::Ballistic_10102), 210102);
    EXPECT_EQ(static_cast<int>(EnumEntity::Ballistic_70603), 270603);

    auto* unit = EntityDataUnit::Create(nullptr, BIorF(5), BIorF(20), true, Engine::Vector3(1, 2, 0), nullptr);
    unit->SetCost(7);
    unit->SetAsDecoy();
    EXPECT_EQ(unit->UserData(), nullptr);
    unit->Clear();
    // Clear resets the position but leaves damage and cost alone, so a caller can't take a cleared
    // unit record for an empty one.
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
    // A shot drops its references to the source and the target. The unit record itself stays in
    // use and is released on its own below.
    shot->Clear();
    EXPECT_EQ(shot->SourceEntityData(), nullptr);
    EXPECT_EQ(shot->TargetEntity(), nullptr);

    auto* meteor = EntityDataMeteor::Create(nullptr);
    EXPECT_EQ(meteor->Position.x, 0);
    EXPECT_EQ(meteor->Position.y, 0);

    auto* money = EntityDataPayMoney::Create(10, 3, Engine::Vector3(), 1);
    // Only the amount goes from 10 to 0; room and quality keep the values given to Create.
    money->Clear();
    EXPECT_EQ(money->PayValue(), 0);
    EXPECT_EQ(money->RoomSid(), 3);
    EXPECT_EQ(money->Quality(), 1);
    // The direct Clear calls above returned nothing to the pool, so each record is released here
    // exactly once. The unit goes before the shot, which no longer points to it.
    for (GameFramework::IReference* r : std::vector<GameFramework::IReference*>{unit, again, shot, meteor, money})
        GameFramework::ReferencePool::Release(r);
}
