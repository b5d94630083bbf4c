/*
 * Keeps a base's health and shows it. OnShow resets the parts and sets a stand-by health, and
 * SetBaseHealth then gives the real amount and reveals the bar. ReceiveDamage subtracts a hit,
 * pays coins if the base is the enemy's, and updates the bar and flash; the hit that empties the
 * health goes to BaseDestroy, which stops the battle, fades the pictures and settles the level.
 * The flash and fade are owned by this object so that they can be killed before it is hidden or
 * destroyed.
 */
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"

#include <cstring>
#include <map>
#include <vector>

#include "Engine/Debug.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Engine/Tween/Tween.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Level/LevelData.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Entity/BattleContext.h"
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "GameMain/Scripts/Utility/LoadManage.h"

namespace Quillo {
using namespace GameFramework;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// The event component takes the arguments over when it fires them; without one they go back to the
// pool here, so the caller never has to release them.
void Fire(void* sender, GameEventArgs* e) {
    if (auto* events = GameEntry::Event())
        events->Fire(sender, e);
    else
        ReferencePool::Release(e);
}

void PlaySound(EnumSound s) {
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(sound, s);
}

// Gives null both for a missing child and for a child without the component, so a template may
// leave parts out and the callers test each pointer.
template <class T>
T* ChildComponent(Engine::Transform* root, const char* path) {
    Engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

EntityBase::~EntityBase() {
    // The flash and fade callbacks capture this, so none may outlive the object.
    Engine::Tweens::KillAll(this);
}

void EntityBase::OnInit(IReference* userData) {
    EntityLogicEx::OnInit(userData);
    front = ChildComponent<Engine::SpriteRenderer>(transform(), "front");
    backend = ChildComponent<Engine::SpriteRenderer>(transform(), "front/backend");
    edge = gameObject()->GetComponent<Engine::EdgeCollider2D>();
}

void EntityBase::OnShow(IReference* userData) {
    EntityLogicEx::OnShow(userData);
    entityDataBase = dynamic_cast<Quillo::EntityDataBase*>(userData);
    if (!entityDataBase) {
        Log::Error("Entity enemy '{0}' entity data invaild.", Id());
        return;
    }
    sourceLevelId = entityDataBase->SourceLevelData() ? entityDataBase->SourceLevelData()->Id() : 0;
    // Units stop at a base by range; its edge never blocks them.
    if (int layer = Engine::LayerMask::NameToLayer("BattleBase"); layer >= 0) gameObject()->SetLayer(layer);
    breakSpine = ChildComponent<Engine::SkeletonAnimation>(transform(), "break_spine");
    if (auto* data = GameEntry::Data()) {
        dataLevel = data->GetData<DataLevel>();
        dataPlayer = data->GetData<DataPlayer>();
    }
    destroyed = false;
    beAttack = false;
    // Stand-by values until SetBaseHealth is called, which is also when the label and bar appear.
    // They are above zero because ReceiveDamage ignores a base without health.
    maxHealth = BIorF(1);
    health = BIorF(1);
    healthText = IntStringUtility::BigIntegerToString3(health.bi());
    Engine::Transform* label = transform()->Find("health");
    healthLabel = label ? label->gameObject() : nullptr;
    Engine::Transform* bar = transform()->Find("blood");
    blood = bar ? bar->gameObject() : nullptr;
    bloodIcon = transform()->Find("blood/icon");
    if (bloodIcon) bloodIcon->SetLocalScale({1, 1, 1});
    if (healthLabel) healthLabel->SetActive(false);
    if (blood) blood->SetActive(false);

    // An enemy base is mirrored on x. Its label and bar get the same factor, and -1 times -1 is 1,
    // so their contents are not shown reversed.
    const Vector3 side = entityDataBase->IsEnemy() ? Vector3(-1, 1, 1) : Vector3(1, 1, 1);
    transform()->SetLocalScale(side);
    if (healthLabel) healthLabel->transform()->SetLocalScale(side);
    if (blood) blood->transform()->SetLocalScale(side);

    SetPictures(entityDataBase->SourceLevelData());
    // BaseDestroy swaps this material for a plain one, so it has to be put back before SetBeAttack
    // writes the flash property to it.
    for (auto* r : {front, backend})
        if (r) r->material = Engine::MaterialEffect("Custom/HitToWhite");
    SetBeAttack(false);
    // The fade at destruction lowers the alpha, so a reused base needs its colour restored to be
    // visible.
    for (auto* r : {front, backend})
        if (r) r->color = Engine::Color::white();
    if (front) {
        Vector3 p = front->transform()->localPosition();
        front->transform()->SetLocalPosition({p.x, 0.7f, 0});
    }
    if (breakSpine) breakSpine->gameObject()->SetActive(false);
}

void EntityBase::OnHide(bool isShutdown, IReference* userData) {
    Engine::Tweens::KillAll(this);
    // Both are read before entityDataBase is cleared, since IsEnemy answers false without it.
    const int id = Id();
    const bool enemy = IsEnemy();
    // Read at showing: at shutdown the level records may be gone before the bases are hidden.
    const int sourceId = sourceLevelId;
    entityDataBase = nullptr;
    EntityLogicEx::OnHide(isShutdown, userData);
    Engine::Debug::Log(Text::Format("EntityBase OnHide. EntityId: {0}, IsEnemy: {1}, BaseSourceDataID: {2}", id,
                                    enemy ? "True" : "False", sourceId));
}

Vector2 EntityBase::Position2() const {
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

// The front is the stretch between the collider's second and third points, hence the need for at
// least three.
std::pair<Vector2, Vector2> EntityBase::FrontEdgeLocalPoints() const {
    if (edge && edge->points.size() >= 3) return {edge->points[1], edge->points[2]};
    // A template without its edge: a vertical front at the base's own x.
    return {Vector2(0, 1), Vector2(0, -1)};
}

// Each point is scaled and then moved; rotation plays no part. With the base at x 10, an x scale
// of -1 and a local point at x 2, the result is 10 + (-1 * 2) = 8, so a mirrored base has its
// front on the other side. The reference leads to the cached member, so a later call may change
// what it shows.
const EntityBase::WorldEdge& EntityBase::FrontEdgeWorld() const {
    const Engine::Transform* t = transform();
    Vector3 pos = t->position();
    Vector3 scale = t->localScale();
    auto [a, b] = FrontEdgeLocalPoints();
    // Compared by their bits: a value that differs only in its sign of zero gives other results.
    const WorldEdgeKey key{{pos.x, pos.y, pos.z, scale.x, scale.y, scale.z, a.x, a.y, b.x, b.y}};
    // The key is ten floats without padding, so comparing raw bytes is sound. The valid flag keeps
    // the initial zeroed key from matching before anything was computed.
    if (worldEdgeValid_ && std::memcmp(&key, &worldEdgeKey_, sizeof key) == 0) return worldEdge_;
    Vector3 wa(pos.x + scale.x * a.x, pos.y + scale.y * a.y, 0);
    Vector3 wb(pos.x + scale.x * b.x, pos.y + scale.y * b.y, 0);
    worldEdge_.segment = MyHandleUtility::MakeSegment(wa, wb);
    worldEdge_.mid = Vector2((wa.x + wb.x) / 2, (wa.y + wb.y) / 2);
    worldEdgeKey_ = key;
    worldEdgeValid_ = true;
    return worldEdge_;
}

void EntityBase::SetBaseHealth(const BIorF& healthValue) {
    // Both are set together, so the base starts full; maxHealth is the divisor for the bar from
    // then on.
    maxHealth = healthValue;
    health = healthValue;
    healthText = IntStringUtility::BigIntegerToString3(health.bi());
    if (healthLabel) healthLabel->SetActive(true);
    if (blood) blood->SetActive(true);
}

void EntityBase::UpdateLevelResources() {
    BattleContext* level = Level();
    if (!level) return;
    const auto& c = level->levelConstData;
    // Each side has its own current level row. With no row, the old coin source and pictures both
    // stay.
    const LevelData* row = IsEnemy() ? c.currentLevelData.SourceLevelData : c.currentOurLevelData.SourceLevelData;
    // The coin rate follows the pictures: a base kept over a new level pays that level's coins.
    if (entityDataBase && row) {
        entityDataBase->SetSourceLevelData(row);
        sourceLevelId = row->Id();
    }
    SetPictures(row);
}

void EntityBase::SetPictures(const LevelData* levelData) {
    if (!levelData) return;
    if (front) front->SetSprite("Base", levelData->FrontIcon());
    if (backend) backend->SetSprite("Base", levelData->BackendIcon());
}

void EntityBase::SetBeAttack(bool on) {
    beAttack = on;
    for (auto* r : {front, backend})
        if (r) r->material.SetInt("_BeAttack", on ? 1 : 0);
}

// Coins on the enemy base follow the health taken. With a base coin of 2 and a factor of 1.5, a
// hit of 30 pays 30 * 2 * 1.5 = 90, but if only 10 health is left the same hit pays 10 * 2 * 1.5 =
// 30.
void EntityBase::ReceiveDamage(const BIorF& damageValue) {
    // Once health is used up further hits stop here, so the base is destroyed and the last coins
    // are paid only once.
    if (!entityDataBase || health.f <= 0) return;
    BattleContext* level = Level();
    const BIorF before = health;
    health = health - damageValue;
    const bool enemy = IsEnemy();
    const LevelData* source = entityDataBase->SourceLevelData();
    const BIorF coinFactor = level ? level->levelConstData.coinGainedIncrease : BIorF(1);
    const BIorF baseCoin(source ? source->EnemyBaseCoin() : 0);
    if (health.f <= 0) {
        if (enemy && level) {
            // The fatal hit pays for the health that was left, at once.
            const int32_t coins = (before * baseCoin * coinFactor).ToInt32();
            Fire(this, CoinDropEventArgs::Create(coins, Position2()));
            PlaySound(EnumSound::coindrop);
            level->AddBattleCoin(coins);
        }
        BaseDestroy();
        return;
    }
    if (enemy && level) {
        const int32_t coins = (damageValue * baseCoin * coinFactor).ToInt32();
        const Vector2 at = Position2();
        // These coins count when the flying coin calls back, not at the hit. The callback holds
        // the level and plain values, and fires with a null sender, because the base may be hidden
        // by then.
        level->CreateFlyCoin(transform()->position(), [level, coins, at] {
            Fire(nullptr, CoinDropEventArgs::Create(coins, at));
            level->AddBattleCoin(coins);
        });
        PlaySound(EnumSound::coindrop);
    }
    healthText = IntStringUtility::BigIntegerToString3(health.bi());
    if (bloodIcon) {
        // Health 30 of 120 gives 0.25 for the bar's x scale. A maximum of zero counts as full
        // rather than being divided by.
        float f = maxHealth.f > 0 ? (health / maxHealth).f : 1.0f;
        Vector3 s = bloodIcon->localScale();
        bloodIcon->SetLocalScale({BattleMath::HealthFraction(f, 1), s.y, s.z});
    }
    SetBeAttack(true);
    if (level)
        level->sequences.Sequence()->SetOwner(this)->AppendInterval(0.075f)->AppendCallback(
            [this] { SetBeAttack(false); });
}

void EntityBase::BaseDestroy() {
    BattleContext* level = Level();
    destroyed = true;
    const bool enemy = IsEnemy();
    if (level) {
        level->ChangeBattleState(BattleState::Settlement);
        level->Pause();
        // The ids are gathered first so that hiding a unit may change the map without upsetting a
        // loop over it. Only the units on the fallen base's side are hidden.
        std::vector<int> ids;
        for (auto& [id, unit] : enemy ? level->levelBattlingData.dicEnemyUnits : level->levelBattlingData.dicOurUnits)
            ids.push_back(id);
        for (int id : ids) level->HideEntity(id);
    }
    // This has to come before the fade is built, because the fade has the same owner and would be
    // killed too. It also drops a pending flash callback, which would write to the replaced
    // material.
    Engine::Tweens::KillAll(this);
    beAttack = false;
    for (auto* r : {front, backend})
        if (r) r->material = Engine::MaterialEffect("Sprites/Default");
    if (healthLabel) healthLabel->SetActive(false);
    if (blood) blood->SetActive(false);
    if (breakSpine) {
        breakSpine->gameObject()->SetActive(true);
        breakSpine->SetAnimation(0, "hit", false);
    }
    PlaySound(EnumSound::basedie);
    if (!level) return;
    // The starting colours are fixed here so that each step scales the same alpha: from 1, t = 0.5
    // gives 0.5. Scaling the current colour each time would compound the fade.
    const Engine::Color frontFrom = front ? front->color : Engine::Color::white();
    const Engine::Color backFrom = backend ? backend->color : Engine::Color::white();
    // The fade of 2.5 and the wait of 0.5 put SettleLevel 3.0 after the break. Killing this
    // owner's tweens before that also cancels the settling. The side was read earlier, so the last
    // step does not need the base's data.
    level->sequences.Sequence()
        ->SetOwner(this)
        ->AppendProgress(2.5f,
                         [this, frontFrom, backFrom](float t) {
                             if (front) front->color = {frontFrom.r, frontFrom.g, frontFrom.b, frontFrom.a * (1 - t)};
                             if (backend) backend->color = {backFrom.r, backFrom.g, backFrom.b, backFrom.a * (1 - t)};
                         })
        ->AppendInterval(0.5f)
        ->AppendCallback([level, enemy] { level->SettleLevel(enemy); });
}

}  // namespace Quillo
