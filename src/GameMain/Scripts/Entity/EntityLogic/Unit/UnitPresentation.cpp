/*
 * Looks up the unit's visual parts once, then dresses them anew for each showing. Init finds the
 * child objects and records the template's scale, from which the rest scale and bar height are
 * derived. At each showing ShowBars resets bars and facing, then ShowSkeleton loads the art,
 * attaches the clip handlers and collects the launch slots; Hide detaches the handlers again.
 * During battle the remaining methods change the tint, health bar, scale and draw order, and most
 * tolerate a missing child.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Unit/UnitPresentation.h"

#include "Engine/Debug.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Engine/Tween/Tween.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Unit/UnitData.h"
#include "GameMain/Scripts/Entity/BattleContext.h"
#include "GameMain/Scripts/Entity/EntityLogic/BattleMath.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "GameMain/Scripts/Utility/LoadManage.h"

namespace Quillo {
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Shared by SetMoraleTint and Flash, so a flash on a unit in morale returns to exactly the same
// tint.
const Engine::Color kMoraleFill{1.0f, 146.0f / 255.0f, 0.0f, 0.5f};  // #ff9200, half transparent

// Returns null when the path or the component is missing, so a template may leave parts out;
// callers check before use.
template <class T>
T* ChildComponent(Engine::Transform* root, const char* path) {
    Engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

Engine::GameObject* ChildObject(Engine::Transform* root, const char* path) {
    Engine::Transform* t = root->Find(path);
    return t ? t->gameObject() : nullptr;
}
}  // namespace

void UnitPresentation::PlaySound(int soundId) {
    // Sound id 0 means the unit has no sound.
    if (soundId == 0) return;
    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(sound, soundId, nullptr, nullptr);
}

void UnitPresentation::Init() {
    Engine::Transform* root = unit_.transform();
    unitSpine_ = ChildComponent<Engine::SkeletonAnimation>(root, "unit");
    beHitPoint_ = root->Find("be_hit_point");
    beHitPointBottom_ = root->Find("be_hit_point_bottom");
    healthLabel_ = ChildObject(root, "health");
    blood_ = ChildObject(root, "blood");
    bloodIcon_ = root->Find("blood/icon");
    if (unitSpine_) {
        // Must be read before any showing changes the scale, or a rest or enlarged scale would be
        // taken for the template's.
        templateSpineScale_ = unitSpine_->transform()->localScale();
        templateSpineScaleKnown_ = true;
    }
}

void UnitPresentation::ShowBars(bool enemy) {
    // The text comes from unit_.health, so the unit's health has to be set before this call.
    healthText_ = unit_.health.ToString();
    if (healthLabel_) healthLabel_->SetActive(false);
    if (blood_) blood_->SetActive(false);
    if (bloodIcon_) bloodIcon_->SetLocalScale({1, 1, 1});

    if (blood_) blood_->transform()->SetLocalPosition({0, GetBloodHeight(), 0});
    if (unitSpine_) unitSpine_->transform()->SetLocalScale(SpineRestScale());

    const Engine::Quaternion facing = enemy ? Engine::Quaternion::Euler(0, 180, 0) : Engine::Quaternion::identity();
    unit_.transform()->SetRotation(facing);
    // The label and bar turn by the same angle as their parent. For an enemy, 180 plus 180 degrees
    // makes a full turn, so they aren't mirrored along with the unit.
    if (healthLabel_) healthLabel_->transform()->SetLocalRotation(facing);
    if (blood_) blood_->transform()->SetLocalRotation(facing);
}

void UnitPresentation::ShowSkeleton(bool enemy, bool legend, float speedUpRate) {
    // Slots from an earlier showing belong to other art and must go, even when there is no
    // skeleton to fill them again.
    unitSpineAtkSlots_.clear();
    if (!unitSpine_) return;
    const Quillo::UnitData* unitData = unit_.UnitData();
    unitSpine_->ClearState();
    auto data = SpineLoadManage::Spine(unitData->SpineName());
    if (!data)
        Engine::Debug::LogError(
            GameFramework::Text::Format("load spine asset data failed. spine name is <<{0}>>", unitData->SpineName()));
    unitSpine_->SetSkeletonData(data);
    SetFill(Engine::Color::white(), 0);
    unitSpine_->Initialize(true);
    EntityUnitLogicBase* unit = &unit_;
    // Both handlers are registered under the unit's address, the key Hide uses to remove them.
    // Without that removal, a reused unit would collect handlers and count each attack event more
    // than once.
    unitSpine_->AddEventHandler(
        unit, [unit](Engine::TrackEntry& entry, const std::string& e) { unit->OnUnitEvent(entry, e); });
    unitSpine_->AddCompleteHandler(unit, [unit](Engine::TrackEntry& entry) { unit->OnUnitAnimationComplete(entry); });
    SetAnimationTimeScale(speedUpRate);
    // The art marks the enemy side's team colours on a track of their own.
    if (enemy && unitSpine_->HasAnimation("enemy")) unitSpine_->SetAnimation(1, "enemy", true);
    // Legends are fought by heroes of myth: gilded, so they never pass for the main line's
    // troops of another age. Pooled units take their colour at every showing.
    unitSpine_->color = legend ? Engine::Color{1.0f, 0.84f, 0.42f, 1.0f} : Engine::Color::white();
    // The first launch slot has no number and the following ones count from 2. The search stops at
    // the first gap: with bullet_pos, bullet_pos2 and bullet_pos4, only the first two are used.
    if (unitSpine_->FindSlot("bullet_pos")) unitSpineAtkSlots_.push_back("bullet_pos");
    for (int i = 2;; ++i) {
        std::string name = "bullet_pos" + std::to_string(i);
        if (!unitSpine_->FindSlot(name)) break;
        unitSpineAtkSlots_.push_back(name);
    }
}

void UnitPresentation::Hide() {
    if (unitSpine_) unitSpine_->RemoveHandlers(&unit_);
    if (blood_) blood_->SetActive(false);
}

void UnitPresentation::RestoreScale() {
    if (unitSpine_) unitSpine_->transform()->SetLocalScale(SpineRestScale());
}

void UnitPresentation::SetHealthText(const BIorF& health) {
    healthText_ = health.ToString();
}

// Writes the short form into the existing string, which ReceiveDamage does on every hit the unit
// survives.
void UnitPresentation::SetHealthTextShort(const BIorF& health) {
    IntStringUtility::BIorFToString3Into(health, healthText_);
}

// The bar stays hidden from ShowBars until the first call here. Only the width is scaled: a
// fraction of 0.25 leaves a quarter of the icon's full width.
void UnitPresentation::ShowHealthBar(float fraction) {
    if (blood_ && !blood_->activeSelf()) blood_->SetActive(true);
    if (bloodIcon_) {
        Vector3 s = bloodIcon_->localScale();
        bloodIcon_->SetLocalScale({fraction, s.y, s.z});
    }
}

void UnitPresentation::SetFill(Engine::Color color, float phase) {
    if (!unitSpine_) return;
    // The current override is read, changed and written back, so its other settings are kept.
    Engine::MaterialOverride m = unitSpine_->materialOverride();
    m.fillColor = color;
    m.fillPhase = phase;
    unitSpine_->SetMaterialOverride(m);
}

void UnitPresentation::SetMoraleTint() {
    SetFill(kMoraleFill, 0.7f);
}

void UnitPresentation::Flash(bool inMorale) {
    if (!unitSpine_) return;
    SetFill(Engine::Color::white(), 0.7f);
    // Without a level there is no sequence to end the flash, so the white fill stays until the
    // next SetFill.
    BattleContext* level = unit_.Level();
    if (!level) return;
    // A capture this small stays inside the callback: no allocation per hit.
    level->sequences.Sequence()->SetOwner(&unit_)->AppendInterval(0.075f)->AppendCallback(
        [this, inMorale] { SetFill(inMorale ? kMoraleFill : Engine::Color::white(), inMorale ? 0.7f : 0.0f); });
}

// Multiplies the current scale, not the template's: a rest scale of 0.9 becomes 1.35. RestoreScale
// sets an absolute value and so undoes any enlargement.
void UnitPresentation::Enlarge() {
    if (!unitSpine_) return;
    Vector3 s = unitSpine_->transform()->localScale();
    unitSpine_->transform()->SetLocalScale({1.5f * s.x, 1.5f * s.y, 0});
}

void UnitPresentation::SetAnimationTimeScale(float scale) {
    if (unitSpine_) unitSpine_->timeScale = scale;
}

void UnitPresentation::UpdateSortingOrder() {
    // The factor 1000 keeps small height differences apart in a whole-number order: y 1.25 gives
    // -1250 and y -0.5 gives 500, which draws in front.
    if (unitSpine_) unitSpine_->sortingOrder = -static_cast<int>(unit_.transform()->position().y * 1000);
}

// A unit's picture rests at 0.9 of its template's scale (the template decides how large units read).
Vector3 UnitPresentation::SpineRestScale() const {
    const Vector3 t = templateSpineScaleKnown_ ? templateSpineScale_ : Vector3{1, 1, 1};
    return {0.9f * t.x, 0.9f * t.y, 1};
}

float UnitPresentation::GetBloodHeight() const {
    float scaleY = templateSpineScaleKnown_ ? templateSpineScale_.y : 1.0f;
    // The bar sits 0.2 above the scaled model: a template scale of 1.2 and a model height of 1.5
    // give 2.0.
    return scaleY * unit_.UnitData()->ModelHeight() + 0.2f;
}

// Leaves point untouched when it returns false, which CreateBallisticEntity relies on for its
// fallback. With three slots, shot 4 wraps round to slot 0. The slot is looked up by name at each
// launch, so its position follows the current pose.
bool UnitPresentation::LaunchPoint(int atkCountNum, Vector2& point) const {
    int slot = BattleMath::LaunchSlotIndex(atkCountNum, static_cast<int>(unitSpineAtkSlots_.size()));
    if (slot < 0 || !unitSpine_) return false;
    const auto* s = unitSpine_->FindSlot(unitSpineAtkSlots_[slot]);
    if (!s) return false;
    Vector3 p = unitSpine_->SlotWorldPosition(s);
    point = {p.x, p.y};
    return true;
}

}  // namespace Quillo
