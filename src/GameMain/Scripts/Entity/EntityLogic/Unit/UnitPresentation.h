// What the player sees of a unit: its skeleton (clips, tint, hit flash, draw order), its hidden
// health label, its health bar, and the points projectiles aim at and leave from.
#pragma once
#include <string>
#include <vector>

#include "Engine/Math.h"

namespace Engine {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace Engine

namespace Quillo {

class EntityUnitLogicBase;
class BIorF;

class UnitPresentation {
public:
    explicit UnitPresentation(EntityUnitLogicBase& unit) : unit_(unit) {}

    void Init();
    // Per showing, before the skeleton: label and bar hidden and placed, the picture at its rest
    // scale, the unit facing its side's way.
    void ShowBars(bool enemy);
    // Per showing: the skeleton data, its handlers, its side's colours and the launch slots.
    void ShowSkeleton(bool enemy, bool legend, float speedUpRate);
    void Hide();
    // The picture back at its rest scale when a buff enlarged it.
    void RestoreScale();

    void SetHealthText(const BIorF& health);
    void SetHealthTextShort(const BIorF& health);
    void ShowHealthBar(float fraction);
    void SetFill(Engine::Color color, float phase);
    void SetMoraleTint();
    // The white hit flash, back to the morale tint or none 0.075 s later.
    void Flash(bool inMorale);
    void Enlarge();
    void SetAnimationTimeScale(float scale);
    // Lower units draw in front.
    void UpdateSortingOrder();

    Engine::Vector3 SpineRestScale() const;
    float GetBloodHeight() const;
    // The world point of launch slot (atkCountNum − 1) mod n; false without slots.
    bool LaunchPoint(int atkCountNum, Engine::Vector2& point) const;

    static void PlaySound(int soundId);

    Engine::SkeletonAnimation* UnitSpine() const { return unitSpine_; }
    const std::vector<std::string>& AtkSlots() const { return unitSpineAtkSlots_; }
    const std::string& HealthText() const { return healthText_; }
    Engine::GameObject* Blood() const { return blood_; }
    Engine::Transform* BloodIcon() const { return bloodIcon_; }
    Engine::Transform* BeHitPoint() const { return beHitPoint_; }
    Engine::Transform* BeHitPointBottom() const { return beHitPointBottom_; }

private:
    EntityUnitLogicBase& unit_;
    Engine::SkeletonAnimation* unitSpine_ = nullptr;
    std::vector<std::string> unitSpineAtkSlots_;
    Engine::GameObject* healthLabel_ = nullptr;
    std::string healthText_;
    Engine::GameObject* blood_ = nullptr;
    Engine::Transform* bloodIcon_ = nullptr;
    Engine::Transform* beHitPoint_ = nullptr;
    Engine::Transform* beHitPointBottom_ = nullptr;
    // The skeleton's scale in the template: the bar height is measured from it, never from a
    // scale a buffed showing left behind.
    Engine::Vector3 templateSpineScale_{1, 1, 1};
    bool templateSpineScaleKnown_ = false;
};

}  // namespace Quillo
