/*
 * Drives a dropped coin with one clock: a long hop, a short rebound, a rest and then a single
 * hand-over. OnShow resets the clock and has the whole path worked out in advance, so OnUpdate
 * only evaluates curves. The hand-over gives the completion callback to the flying form, or runs
 * it directly, and then hides the entity.
 */
#include "GameMain/Scripts/Entity/EntityLogic/EntityCoinBase.h"

#include "Engine/Random.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Definition/EnumUIForm.h"
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Extension/UIExtension.h"

namespace Quillo {
using namespace GameFramework;
using Engine::Vector3;

void EntityCoinBase::OnShow(IReference* userData) {
    EntityLogicEx::OnShow(userData);
    entityData = dynamic_cast<Quillo::EntityDataCoinBase*>(userData);
    handedOver = false;
    resting = false;
    clock = 0;
    if (!entityData) return;
    loaderOwner = entityData->entityLoader ? entityData->entityLoader->Owner() : nullptr;
    DropAndRebound(entityData->StartPos);
}

void EntityCoinBase::OnHide(bool isShutdown, IReference* userData) {
    entityData = nullptr;
    loaderOwner = nullptr;
    EntityLogicEx::OnHide(isShutdown, userData);
}

void EntityCoinBase::DropAndRebound(Vector3 start) {
    // Where a coin lands is only for the eye: cosmetic draws.
    Engine::RandomGenerator& rng = Engine::Random::Stream(Engine::RandomStream::Cosmetic);
    startPos = start;
    endPos = BattleMath::CoinEndPos(start, rng);
    // The first hop covers 80% of the way. On level ground from x 0 to 10 it ends at 8, and the
    // rebound covers the last 2. With r = 0.75 the control points lie 0.75 * 8 = 6 and 0.75 * 2 =
    // 1.5 above the middles; sharing r keeps the two hops in proportion.
    oneEnd = start + (endPos - start) * 0.8f;
    float r = rng.Range(0.6f, 1.0f);
    oneMidHigh = (start + oneEnd) * 0.5f;
    oneMidHigh.y += r * (start - oneEnd).magnitude();
    twoMidHigh = (oneEnd + endPos) * 0.5f;
    twoMidHigh.y += r * (oneEnd - endPos).magnitude();
}

void EntityCoinBase::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!entityData || handedOver) return;
    clock += elapseSeconds;
    Engine::Transform* t = transform();
    if (clock < kArcTime) {
        t->SetPosition(BattleMath::QuadraticBezier(startPos, oneMidHigh, oneEnd, clock / kArcTime));
    } else if (clock < kArcTime + kReboundTime) {
        // The rebound has its own progress from 0 to 1: at clock 0.45 it is (0.45 - 0.4) / 0.1 =
        // 0.5.
        t->SetPosition(BattleMath::QuadraticBezier(oneEnd, twoMidHigh, endPos, (clock - kArcTime) / kReboundTime));
    } else if (!resting || t->localPosition() != restLocal || t->position() != restWorld) {
        // Placing a resting coin again would give the same place while neither it nor its parents
        // moved, so it is placed only when something did.
        t->SetPosition(endPos);
        resting = true;
        // Read back after placing, so the next comparison is with what the transform really holds.
        restLocal = t->localPosition();
        restWorld = t->position();
    }
    // Due at 0.4 + 0.1 + 1.0 = 1.5. Even if one long frame skips the hops, the coin has been put
    // at endPos above, so the form starts from there.
    if (clock >= kArcTime + kReboundTime + kStayTime) HandOver();
}

void EntityCoinBase::HandOver() {
    // Set before anything is called, so a coin is handed over once even if it is not hidden
    // straight away.
    handedOver = true;
    std::function<void()> callback = entityData->completedCallback;
    std::optional<int> serial;
    if (auto* ui = GameEntry::UI()) {
        auto* param =
            UIItemsFlyParam::Create(UIItemsFlyParam::ItemType::BATTLECOIN, UIItemsFlyParam::FlyTrackType::SceneDropCoin,
                                    1, callback, {transform()->position()});
        serial = UIExtension::OpenUIForm(ui, EnumUIForm::UIItemsFlyForm, param);
    }
    // A coin the form cannot carry is counted at once rather than lost.
    if (!serial && callback) callback();
    EntityLoader* loader = entityData->entityLoader;
    // The coin is hidden only if the loader still has the owner seen at show and still maps this
    // id to this entity; otherwise the id could hide something else.
    if (loader && loaderOwner && loader->Owner() == loaderOwner && loader->GetEntity(Id()) == Entity())
        loader->HideEntity(Id());
}

}  // namespace Quillo
