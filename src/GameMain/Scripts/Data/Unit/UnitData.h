// One unit kind of either side (a Unit row). Distances and speeds are table units scaled by
// 0.47 (single precision) to scene units; damage, durations and the bar height are not.
#pragma once
#include <string>

#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Localization/LocalizedText.h"

namespace Quillo {

class UnitData {
public:
    // A table AttackRange of 2 becomes 0.94 in the scene. Code that compares a raw row value with
    // one from this class must apply the factor itself.
    static constexpr float kDistanceScale = 0.47f;

    // Keeps only the pointer, so the row must not be null and must outlive this object.
    explicit UnitData(const DRUnit* dRUnit) : dRUnit(dRUnit) {}

    int Id() const { return dRUnit->Id(); }
    const std::string& Name() const { return dRUnit->Name(); }
    // Returned by value, unlike the other text accessors, because the result is what LocalizedText
    // gives for the cell and not the cell itself.
    std::string NameKey() const { return LocalizedText(dRUnit->NameKey()); }
    const std::string& SpriteName() const { return dRUnit->SpriteName(); }
    const std::string& SpineName() const { return dRUnit->SpineName(); }
    int Type() const { return dRUnit->Type(); }
    // An Int column, so the raw cell value comes back and not a bool.
    int IsBallistic() const { return dRUnit->IsBallistic(); }
    int BallisticEntityId() const { return dRUnit->BallisticEntityId(); }
    int IgnoreGravity() const { return dRUnit->IgnoreGravity(); }
    // The Speed column holds whole numbers while MoveSpeed is a Float column; a cell of 10 gives
    // about 4.7 here.
    float Speed() const { return static_cast<float>(dRUnit->Speed()) * kDistanceScale; }
    int IsRotating() const { return dRUnit->IsRotating(); }
    // Passed on unscaled, unlike Speed and MoveSpeed.
    int RotationSpeed() const { return dRUnit->RotationSpeed(); }
    int ExplodeOnHit() const { return dRUnit->ExplodeOnHit(); }
    float ImpactExplosionRadius() const { return dRUnit->ImpactExplosionRadius() * kDistanceScale; }
    float ImpactExplosionDamageMulti() const { return dRUnit->ImpactExplosionDamageMulti(); }
    float MoveSpeed() const { return dRUnit->MoveSpeed() * kDistanceScale; }
    float Damage() const { return dRUnit->Damage(); }
    int Hp() const { return dRUnit->Hp(); }
    float AttackRange() const { return dRUnit->AttackRange() * kDistanceScale; }
    float AttackDuration() const { return dRUnit->AttackDuration(); }
    int HasLoopedAttack() const { return dRUnit->HasLoopedAttack(); }
    int AttackSfx() const { return dRUnit->AttackSfx(); }
    int HitSfx() const { return dRUnit->HitSfx(); }
    const std::string& HitEffect() const { return dRUnit->HitEffect(); }
    int HitPosition() const { return dRUnit->HitPosition(); }
    int SFXForward() const { return dRUnit->SFXForward(); }
    float ModelHeight() const { return dRUnit->ModelHeight(); }

    // Debug text of the record.
    std::string ToString() const;

private:
    const DRUnit* dRUnit;
};

}  // namespace Quillo
