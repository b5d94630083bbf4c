/*
 * Carries one meteor from its showing to its hiding. OnInit finds the child objects, OnShow
 * readies them and listens for the end of the burst clip, SetShadowMove starts the shadow's
 * tweens, and Boom swaps the falling skeleton for the burst, whose end leads to HideSelf. The show
 * data is also the only way to the level, so without it these steps do nothing. Tweens and clip
 * handler are both registered under this object, which lets OnHide drop them together.
 */
#include "GameMain/Scripts/Entity/EntityLogic/EntityMeteor.h"

#include "Engine/Random.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Engine/Tween/Tween.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Entity/BattleContext.h"
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"

namespace Quillo {
using namespace GameFramework;
using Engine::Vector3;

// The tween lambdas hold a raw shadow pointer, so they must also end when the object is destroyed
// without being hidden first.
EntityMeteor::~EntityMeteor() {
    Engine::Tweens::KillAll(this);
}

void EntityMeteor::OnInit(IReference* userData) {
    EntityLogicEx::OnInit(userData);
    Engine::Transform* m = transform()->Find("meteor_spine");
    Engine::Transform* b = transform()->Find("boom_spine");
    Engine::Transform* s = transform()->Find("sprite_shadow");
    // A missing child leaves a null pointer here; the later methods test each one before use.
    meteorSpine = m ? m->gameObject()->GetComponent<Engine::SkeletonAnimation>() : nullptr;
    boomSpine = b ? b->gameObject()->GetComponent<Engine::SkeletonAnimation>() : nullptr;
    shadowSprite = s ? s->gameObject() : nullptr;
}

void EntityMeteor::OnShow(IReference* userData) {
    EntityLogicEx::OnShow(userData);
    entityData = dynamic_cast<Quillo::EntityDataMeteor*>(userData);
    if (!entityData) {
        Log::Error("Entity meteor '{0}' entity data invaild.", Id());
        return;
    }
    // Left true from an earlier showing, this would make HideSelf return early and the meteor
    // would stay.
    hideRequested = false;
    if (meteorSpine) meteorSpine->gameObject()->SetActive(true);
    if (boomSpine) {
        boomSpine->gameObject()->SetActive(false);
        // Added on each showing and removed in OnHide, so handlers do not pile up on a reused
        // object.
        boomSpine->AddCompleteHandler(this, [this](Engine::TrackEntry& e) { OnBoomSpineComplete(e); });
    }
    transform()->SetPosition(BattleMath::MeteorStartPosition(Engine::Random::Stream(Engine::RandomStream::Gameplay)));
}

void EntityMeteor::OnHide(bool isShutdown, IReference* userData) {
    Engine::Tweens::KillAll(this);
    if (boomSpine) boomSpine->RemoveHandlers(this);
    // Cleared before the base call, which gives the data back to the pool; from here Level()
    // returns null.
    entityData = nullptr;
    EntityLogicEx::OnHide(isShutdown, userData);
}

void EntityMeteor::SetShadowMove(Vector3 startPos, float during) {
    if (!entityData || !shadowSprite) return;
    Engine::Transform* shadow = shadowSprite->transform();
    shadowSprite->SetActive(true);
    shadow->SetLocalPosition(startPos);
    shadow->SetLocalScale({0.2f, 0.2f, 0.2f});
    BattleContext* level = Level();
    if (!level) return;
    // Two separate sequences, so slide and growth run side by side. The slide ends at the local
    // origin: a start x of 4 is at 3 when t is 0.25. The growth takes 1.5 whatever the value of
    // during, and reaches 0.4 at t 0.5.
    level->sequences.Sequence()->SetOwner(this)->AppendProgress(
        during, [shadow, startPos](float t) { shadow->SetLocalPosition(startPos * (1 - t)); });
    level->sequences.Sequence()->SetOwner(this)->AppendProgress(1.5f, [shadow](float t) {
        float s = 0.1f + (0.7f - 0.1f) * t;
        shadow->SetLocalScale({s, s, s});
    });
}

void EntityMeteor::Boom() {
    if (!entityData) return;
    if (meteorSpine) meteorSpine->gameObject()->SetActive(false);
    if (shadowSprite) shadowSprite->SetActive(false);
    // A burst that cannot play would never end: the meteor goes at once.
    if (!boomSpine || !boomSpine->HasAnimation("hit")) {
        HideSelf();
        return;
    }
    boomSpine->gameObject()->SetActive(true);
    // A clip that fails to start sends no completion, so the hide is asked for here.
    if (!boomSpine->SetAnimation(0, "hit", false)) HideSelf();
}

void EntityMeteor::OnBoomSpineComplete(Engine::TrackEntry&) {
    HideSelf();
}

void EntityMeteor::HideSelf() {
    BattleContext* level = Level();
    if (hideRequested || !level) return;
    // Set before the call, so a repeated or nested request for the same showing stops at the test
    // above.
    hideRequested = true;
    level->HideEntity(Id());
}

}  // namespace Quillo
