// A battlefield without screens: the framework components the battle entities use, a level
// controller with its own entity loader, and small authored templates and skeletons whose clip
// lengths the tests choose.
#pragma once
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/Random.h"
#include "Extensions/Item/ItemComponent.h"
#include "Framework/Components/BaseComponent.h"
#include "Framework/Components/EntityComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/FsmComponent.h"
#include "Framework/Components/ObjectPoolComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Components/SoundComponent.h"
#include "Framework/Components/UIComponent.h"
#include "Framework/Resource/ResourceManager.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/LevelData.h"
#include "GameMain/Scripts/Data/Unit/UnitData.h"
#include "GameMain/Scripts/DataTable/DataRowTypes.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Entity/BattleTemplateComponents.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataBase.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Entity/EnumEntity.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/Utility/LoadManage.h"
#include "support/EngineFixture.h"

namespace TestSupport {

// A skeleton with the unit clips (lengths in seconds; a negative length leaves the clip out), an
// "atk" event at atkEvent into "atk", and two launch slots.
inline std::string UnitSkeleton(float anticipation, float atk, float recovery, float atkEvent = 0.1f,
                                bool loopAtk = false) {
    // The move clip is there for any arguments, so each later clip can simply begin with a comma
    // and the JSON stays valid even when all the others are left out.
    std::string clips = "\"move\": {\"duration\": 0.6, \"loop\": true}";
    auto clip = [&](const char* name, float d, const std::string& extra = "") {
        // Only a negative length skips the clip. A length of 0 still writes it, as a clip that
        // ends at once.
        if (d < 0) return;
        clips +=
            ", \"" + std::string(name) + "\": {\"duration\": " + std::to_string(d) + ", \"loop\": false" + extra + "}";
    };
    clip("anticipation", anticipation);
    // The event time counts from the start of the clip and is written as given, so pass a value
    // within the length of atk. With the default it appears in the text as 0.100000.
    clip("atk", atk, ", \"events\": [{\"name\": \"atk\", \"time\": " + std::to_string(atkEvent) + "}]");
    clip("recovery", recovery);
    (void)loopAtk;
    // Both launch slots hang on bones 0.3 in front of the root, one at height 0.5 and the other at
    // 0.9, so a test can tell from the starting height which slot a shot used.
    return R"({"name": "unit", "size": [0.5, 1],
  "bones": [{"name": "root"}, {"name": "muzzle", "parent": "root", "x": 0.3, "y": 0.5},
            {"name": "muzzle2", "parent": "root", "x": 0.3, "y": 0.9}],
  "slots": [{"name": "bullet_pos", "bone": "muzzle"}, {"name": "bullet_pos2", "bone": "muzzle2"}],
  "animations": {)" +
           clips + "}}";
}

// An effect skeleton with a "hit" clip (or none when length < 0) and the skill clips.
inline std::string EffectSkeleton(float hit) {
    std::string clips =
        "\"skill_02\": {\"duration\": 0.5}, \"skill_04\": {\"duration\": 0.5}, \"hit_die\": {\"duration\": 0.5}";
    // A length of 0 still adds the clip; only a negative one leaves it out, which lets a test
    // cover an effect that has no hit animation.
    if (hit >= 0) clips += ", \"hit\": {\"duration\": " + std::to_string(hit) + "}";
    return R"({"name": "fx", "bones": [{"name": "root"}], "slots": [], "animations": {)" + clips + "}}";
}

class BattleEntityTest : public EngineTest {
protected:
    // This id is not handled by the switch in SetUp and is mapped separately to the ballistic
    // template. A unit fires that entity when its BallisticEntityId cell holds this number.
    static constexpr int kBallisticId = 210102;

    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test name keep tests that run at the same time out of each
        // other's files. Leftovers of an earlier run under the same name are removed first.
        dir =
            std::filesystem::temp_directory_path() / ("quillo_battle_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "content");
        std::filesystem::create_directories(dir / "data");
        // Both paths have to point into the test's own directory before the components below come
        // to life, or those could read or write elsewhere.
        Engine::Device::SetPersistentDataPath((dir / "data").string());
        GameFramework::ResourceComponent::Manager()->SetContentRoot((dir / "content").string());
        // The record lookup and the skeleton cache are static and outlive a test, so old entries
        // are cleared before this test adds its own.
        Quillo::ResourceRecordLookup::Reset();
        Quillo::SpineLoadManage::Clear();
        Quillo::BattleTemplateComponents::Register();
        // A fixed seed makes the random choices in a battle the same on each run.
        Engine::Random::InitState(7);
        root = Engine::GameObject::Create("GameFramework");
        // The object stays inactive while its components are added, so none of them starts before
        // all are attached. Turning it on afterwards starts them together, and the frame that
        // follows lets them finish.
        root->SetActive(false);
        root->AddComponent<GameFramework::BaseComponent>();
        root->AddComponent<GameFramework::EntityComponent>();
        root->AddComponent<GameFramework::EventComponent>();
        root->AddComponent<GameFramework::FsmComponent>();
        root->AddComponent<GameFramework::ObjectPoolComponent>();
        root->AddComponent<GameFramework::ResourceComponent>();
        root->AddComponent<GameFramework::SettingComponent>();
        root->AddComponent<GameFramework::SoundComponent>();
        root->AddComponent<GameFramework::UIComponent>();
        root->AddComponent<GameFramework::ItemComponent>();
        root->AddComponent<Quillo::GameEntry>();
        root->SetActive(true);
        Frame();

        WriteTemplates();
        // Stands in for the entity and pool tables: an entity id gives a template path, a pool
        // group and pool settings. Units and decoys share a group, and an id that is not listed
        // gives no record.
        Quillo::ResourceRecordLookup::SetEntity([](int id) -> std::optional<Quillo::EntityRecord> {
            using E = Quillo::EnumEntity;
            auto rec = [](const char* path, const char* group) {
                // The same pool settings serve for each template; only the path and the group
                // differ.
                return Quillo::EntityRecord{path, group, Quillo::PoolRecord{60, 64, 60, 0}};
            };
            switch (static_cast<E>(id)) {
                case E::BaseUnit:
                    return rec("Entities/Unit.json", "Unit");
                case E::Decoy:
                    return rec("Entities/Decoy.json", "Unit");
                case E::Base:
                    return rec("Entities/Base.json", "Base");
                case E::DeathUnit:
                    return rec("Entities/Corpse.json", "Corpse");
                case E::Meteor:
                    return rec("Entities/Meteor.json", "Meteor");
                case E::CoinUnit:
                    return rec("Entities/Coin.json", "Coin");
                default:
                    break;
            }
            // The id is no case of the switch, so it falls through the default branch and is
            // picked out here.
            if (id == kBallisticId) return rec("Entities/Ballistic.json", "Ballistic");
            return std::nullopt;
        });

        // The controller comes from the reference pool, so TearDown must give it back there and
        // must not delete it.
        level = GameFramework::ReferencePool::Acquire<Quillo::LevelControl>();
        // The loader is given the controller as its owner, and releasing the controller also
        // returns the loader.
        level->entityLoader = Quillo::EntityLoader::Create(level, "level");
        level->levelInitData = {Quillo::LevelType::MainLine, 2, 3};
        level->levelConstData.coinGainedIncrease = Quillo::BIorF(1);
        level->levelConstData.criticalDamage = 2;
        // The state is set directly, without the controller's own way into a battle, so entities
        // act from the first step although no wave or screen has started.
        level->battleState = Quillo::BattleState::Battling;
    }

    void TearDown() override {
        // TearDown also runs when SetUp stopped early on a failed assertion, and then there may be
        // no controller yet.
        if (level) {
            // The order matters. Entities are hidden and sequences stopped first, then two frames
            // let the hiding finish while the controller still exists. Releasing it earlier would
            // leave entities holding a controller that is already back in the pool.
            level->entityLoader->HideAllEntity();
            level->sequences.KillAll();
            Frames(2);
            GameFramework::ReferencePool::Release(level);  // gives its loader back too
            level = nullptr;
        }
        // The engine objects go first, and only then are the static lookups and the files they may
        // still use cleared away.
        EngineTest::TearDown();
        Quillo::ResourceRecordLookup::Reset();
        Quillo::SpineLoadManage::Clear();
        std::error_code ec;
        // The error code version does not throw, so a directory that cannot be removed does not
        // turn a passed test into a failed one.
        std::filesystem::remove_all(dir, ec);
    }

    // The name is relative to the content root and may contain folders, which are created as
    // needed. Binary mode matters because compiled skeletons go through here too.
    void WriteAsset(const std::string& name, const std::string& text) {
        auto p = dir / "content" / name;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when the function returns.
        std::ofstream(p, std::ios::binary) << text;
    }

    // Skeleton data under its cache name, compiled as the build does, loaded before it returns.
    void PutSkeleton(const std::string& name, const std::string& json) {
        auto data = Engine::SkeletonData::Parse(json);
        // A failed assertion leaves only this helper, not the test that called it. The failure is
        // recorded, but the test goes on without the skeleton.
        ASSERT_TRUE(data) << name;
        // This path has to match the place where the loader looks for the cache name, so Test/unit
        // becomes Assets/GameMain/Res/Spine/Test/unit.skel.
        WriteAsset("Assets/GameMain/Res/Spine/" + name + ".skel", data->ToBinary());
        Quillo::SpineLoadManage::LoadSKDataAssets(name);
        // Loading takes some frames, so the loop runs up to 50 of them and stops as soon as the
        // skeleton is in the cache.
        for (int i = 0; i < 50 && !Quillo::SpineLoadManage::Spine(name); ++i) Frame();
        ASSERT_TRUE(Quillo::SpineLoadManage::Spine(name)) << name;
    }

    // Several parts below name the skeleton Test/fx, and units use Test/unit by default. Neither
    // is written here, so a test puts them in place with PutSkeleton before it shows such an
    // entity.
    void WriteTemplates() {
        // Only the inside of a children list, without its brackets, so that the template below can
        // wrap it. The upper and lower hit points lie at heights 0.8 and 0.3, which lets a test
        // see which one was aimed at.
        const char* unitChildren = R"(
          {"name": "unit", "components": [{"type": "SkeletonAnimation"}], "children": [
            {"name": "freeze", "components": [{"type": "SpriteRenderer"}]},
            {"name": "morale", "components": [{"type": "SkeletonAnimation", "skeleton": "Test/fx"}]},
            {"name": "shockwave", "components": [{"type": "SkeletonAnimation", "skeleton": "Test/fx"}]}]},
          {"name": "be_hit_point", "position": [0, 0.8, 0]},
          {"name": "be_hit_point_bottom", "position": [0, 0.3, 0]},
          {"name": "health"},
          {"name": "blood", "children": [{"name": "icon", "components": [{"type": "SpriteRenderer"}]}]})";
        // Units and decoys share this body, so both have a collider of the same size.
        const std::string body =
            R"("components": [{"type": "Rigidbody2D"}, {"type": "CapsuleCollider2D", "size": [0.4, 1.0]}])";
        WriteAsset("Entities/Unit.json",
                   std::string(R"({"name": "Unit", )") + body + R"(, "children": [)" + unitChildren + "]}");
        // The decoy leaves out the freeze, morale and shockwave parts, and its hit points carry no
        // position of their own.
        WriteAsset("Entities/Decoy.json", std::string(R"({"name": "Decoy", )") + body + R"(, "children": [
          {"name": "unit", "components": [{"type": "SkeletonAnimation"}]},
          {"name": "be_hit_point"}, {"name": "be_hit_point_bottom"}, {"name": "health"},
          {"name": "blood", "children": [{"name": "icon"}]}]})");
        // The edge runs from height -2 to 2 and stands out by 0.5 between -1 and 1, so the place
        // where a unit touches the base depends on its height.
        WriteAsset("Entities/Base.json", R"({"name": "Base",
          "components": [{"type": "EdgeCollider2D", "points": [[0, -2], [0.5, -1], [0.5, 1], [0, 2]]}],
          "children": [
            {"name": "front", "components": [{"type": "SpriteRenderer"}], "children": [
               {"name": "backend", "components": [{"type": "SpriteRenderer"}]}]},
            {"name": "break_spine", "components": [{"type": "SkeletonAnimation", "skeleton": "Test/fx"}]},
            {"name": "health"},
            {"name": "blood", "children": [{"name": "icon"}]}]})");
        // The two points lie 0.1 to either side of the image centre, 0.2 apart. The hit skeleton
        // names no data here, unlike the effect parts of the other templates.
        WriteAsset("Entities/Ballistic.json", R"({"name": "Ballistic", "children": [
            {"name": "img", "components": [{"type": "SpriteRenderer"}], "children": [
               {"name": "start_point", "position": [-0.1, 0, 0]}, {"name": "end_point", "position": [0.1, 0, 0]}]},
            {"name": "hit_spine", "components": [{"type": "SkeletonAnimation"}]}]})");
        WriteAsset("Entities/Corpse.json", R"({"name": "Corpse", "children": [
            {"name": "corpse_spine", "components": [{"type": "SkeletonAnimation", "skeleton": "Test/fx"}]}]})");
        // The falling part names no skeleton, while the explosion uses the shared effect skeleton
        // from the start.
        WriteAsset("Entities/Meteor.json", R"({"name": "Meteor", "children": [
            {"name": "meteor_spine", "components": [{"type": "SkeletonAnimation"}]},
            {"name": "boom_spine", "components": [{"type": "SkeletonAnimation", "skeleton": "Test/fx"}]},
            {"name": "sprite_shadow", "components": [{"type": "SpriteRenderer"}]}]})");
        WriteAsset("Entities/Coin.json", R"({"name": "Coin", "components": [{"type": "SpriteRenderer"}]})");
    }

    // A Unit row: the defaults make a melee unit of type 1 that stands still with range 1.
    const Quillo::UnitData* MakeUnit(std::map<std::string, std::string> cells) {
        std::map<std::string, std::string> v = {{"Name", "u"},
                                                {"NameKey", "u"},
                                                {"SpriteName", "u"},
                                                {"SpineName", "Test/unit"},
                                                {"Type", "1"},
                                                {"IsBallistic", "0"},
                                                {"BallisticEntityId", "0"},
                                                {"IgnoreGravity", "0"},
                                                {"Speed", "10"},
                                                {"IsRotating", "0"},
                                                {"RotationSpeed", "0"},
                                                {"ExplodeOnHit", "0"},
                                                {"ImpactExplosionRadius", "0"},
                                                {"ImpactExplosionDamageMulti", "0"},
                                                {"MoveSpeed", "0"},
                                                {"Damage", "1"},
                                                {"Hp", "10"},
                                                {"AttackRange", "2.1276596"},
                                                {"AttackDuration", "1"},
                                                {"HasLoopedAttack", "0"},
                                                {"AttackSfx", "0"},
                                                {"HitSfx", "0"},
                                                {"HitEffect", ""},
                                                {"HitPosition", "0"},
                                                {"SFXForward", "0"},
                                                {"ModelHeight", "1"}};
        // Given cells replace the defaults. A key that matches no column is stored too, but Row
        // looks up only the table's own columns, so a misspelled name has no effect and gives no
        // error.
        for (auto& [k, val] : cells) v[k] = val;
        // The id is 10000 plus the number of units made so far, so the first two are 10000 and
        // 10001. The returned pointer stays valid when more units are added, because a deque does
        // not move its elements when it grows at the end.
        return &units.emplace_back(&Row<Quillo::DRUnit>("Unit", 10000 + static_cast<int>(units.size()), v));
    }

    // Only the coin value changes between levels; the other cells are fillers that parse. Each
    // level row has id 1, so tell two levels apart by pointer and not by id.
    const Quillo::LevelData* MakeLevel(int enemyBaseCoin) {
        std::map<std::string, std::string> v = {{"Name", "l"},
                                                {"Description", "d"},
                                                {"Timeline", "1"},
                                                {"Age", "1"},
                                                {"AgeIcon", "a"},
                                                {"Units", "1"},
                                                {"Map", "m"},
                                                {"FrontIcon", "f"},
                                                {"BackendIcon", "b"},
                                                {"WaveConfig", "1"},
                                                {"InitFood", "0"},
                                                {"UnitFood", "0"},
                                                {"EnemyBaseCoin", std::to_string(enemyBaseCoin)},
                                                {"AdFoodMultiple", "1"}};
        return &levels.emplace_back(&Row<Quillo::DRLevel>("Level", 1, v));
    }

    // Builds a line of text and sends it through the normal text parse, so a test row obeys the
    // same rules as a shipped one. The table name must be a known one and must belong to the class
    // Dr.
    template <class Dr>
    const Dr& Row(const char* table, int id, const std::map<std::string, std::string>& v) {
        const Quillo::DataRowType* type = Quillo::FindDataRowTypeByTable(table);
        // The leading tab leaves cell 0 empty, as the row format expects. For id 1 the line starts
        // with an empty cell, then 1, then the word comment if the table has such a cell, and then
        // the columns.
        std::string line = "\t" + std::to_string(id);
        if (type->HasCommentCell) line += "\tcomment";
        // Starts at 1 because column 0 is the id, which is already in the line.
        for (std::size_t c = 1; c < type->Columns.size(); ++c) {
            auto it = v.find(type->Columns[c].Name);
            // A column missing from the map gets 0. That keeps the number of cells right, but a
            // column that needs different text has to be named by the caller.
            line += "\t" + (it == v.end() ? std::string("0") : it->second);
        }
        auto row = std::make_unique<Dr>();
        Quillo::DataRowParseError error;
        // This cannot be an assertion that leaves the function, since a row must be returned.
        // After a failure the caller gets a row that may be only partly filled.
        EXPECT_TRUE(row->ParseTextRow(line, &error)) << line;
        // The fixture takes ownership here. Moving the pointer leaves the row itself where it is,
        // so the returned reference holds until the fixture is destroyed.
        rows.push_back(std::move(row));
        return static_cast<const Dr&>(*rows.back());
    }

    // Shows a unit through the controller's loader and enters it in its side's dictionary.
    Quillo::EntityUnitLogicBase* ShowUnit(const Quillo::UnitData* data, bool enemy, Engine::Vector3 pos, float hp = 100,
                                          float damage = 10, bool decoy = false) {
        auto* record =
            Quillo::EntityDataUnit::Create(data, Quillo::BIorF(damage), Quillo::BIorF(hp), enemy, pos, level);
        // Each unit shown here has a cost of 8, so tests that work with the cost can count on that
        // number.
        record->SetCost(8);
        // The mark has to be on the record before the entity is shown. The same flag picks the
        // decoy template below, so the two always agree.
        if (decoy) record->SetAsDecoy();
        Quillo::EntityUnitLogicBase* shown = nullptr;
        int id = level->entityLoader->ShowEntity<Quillo::EntityUnitLogicBase>(
            static_cast<int>(decoy ? Quillo::EnumEntity::Decoy : Quillo::EnumEntity::BaseUnit),
            [&shown](GameFramework::Entity* e) { shown = dynamic_cast<Quillo::EntityUnitLogicBase*>(e->Logic()); },
            record);
        // Showing is not immediate: the callback fills the pointer in a later frame, and the loop
        // waits up to 20 steps for it. If the logic is of another type the cast gives null, the
        // loop runs out and the next check fails.
        for (int i = 0; i < 20 && !shown; ++i) Step();
        EXPECT_TRUE(shown);
        // The loader does not enter the unit on a side, so it is done here under the entity id.
        // Without this entry, battle code that goes through the side dictionaries would not find
        // the unit.
        if (shown) (enemy ? level->levelBattlingData.dicEnemyUnits : level->levelBattlingData.dicOurUnits)[id] = shown;
        return shown;
    }

    // Waits for the base in the same way as ShowUnit, then stores its pointer and id in the level
    // data. There is one place for each side, so a second call for the same side replaces the
    // first base.
    Quillo::EntityBase* ShowBase(bool enemy, Engine::Vector3 pos, const Quillo::LevelData* levelData) {
        Quillo::EntityBase* shown = nullptr;
        int id = level->entityLoader->ShowEntity<Quillo::EntityBase>(
            static_cast<int>(Quillo::EnumEntity::Base),
            [&shown](GameFramework::Entity* e) { shown = dynamic_cast<Quillo::EntityBase*>(e->Logic()); },
            Quillo::EntityDataBase::Create(enemy, pos, level, levelData));
        for (int i = 0; i < 20 && !shown; ++i) Step();
        EXPECT_TRUE(shown);
        if (enemy) {
            level->levelConstData.enemyBase = shown;
            level->levelConstData.enemyBaseId = id;
        } else {
            level->levelConstData.ourBase = shown;
            level->levelConstData.ourBaseId = id;
        }
        return shown;
    }

    // One frame, with the controller's sequences run as its update would.
    void Step(float dt = 1.0f / 60.0f) {
        // The frame comes first, so sequences that entities start during it already advance by dt
        // in the same step. Use Step and not Frame when a test depends on sequences, since nothing
        // else here runs them.
        Frame(dt);
        level->sequences.Update(dt);
    }
    void Steps(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Step(dt);
    }
    template <class T>
    std::vector<T*> Shown() {
        std::vector<T*> out;
        // Skips empty entries and entities whose logic is not a T. Classes derived from T are
        // included, so asking for a base class returns more.
        for (auto& [id, e] : level->entityLoader->GetAllEntities())
            if (auto* t = e ? dynamic_cast<T*>(e->Logic()) : nullptr) out.push_back(t);
        return out;
    }

    std::filesystem::path dir;
    Engine::GameObject* root = nullptr;
    // Held only between SetUp and TearDown; it belongs to the reference pool and is set to null
    // once it has been given back.
    Quillo::LevelControl* level = nullptr;
    // Unit and level data are built on pointers to these rows. Members are destroyed in reverse
    // order, so declaring the rows first makes them outlive the data that uses them.
    std::deque<std::unique_ptr<Quillo::DRBase>> rows;
    std::deque<Quillo::UnitData> units;
    std::deque<Quillo::LevelData> levels;
};

}  // namespace TestSupport
