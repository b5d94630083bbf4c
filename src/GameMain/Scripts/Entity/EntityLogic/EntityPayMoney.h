// A floating money label ("+N"): grows in, rises while fading out, then reports its room id.
// Nothing in the battle shows it today; it is kept for the kinds of entity that may.
#pragma once
#include <string>

#include "Engine/Math.h"
#include "Engine/Object.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataPayMoney.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityLogicEx.h"
#include "GameMain/Scripts/Entity/IPause.h"

namespace Quillo {

// The two outline materials of the label, set on the template.
class EntityPayMoneyMaterial : public Engine::CloneableComponent<EntityPayMoneyMaterial> {
public:
    std::string outLineBlack = "OutlineBlack";
    std::string outLineWhite = "OutlineWhite";
};

class EntityPayMoney : public EntityLogicEx, public IPause {
public:
    static constexpr float kGrowTime = 0.6f;
    static constexpr float kRiseTime = 1.0f;

    Quillo::EntityDataPayMoney* EntityDataPayMoney() const { return entityData; }
    bool IsPause() const { return isPause; }

    void OnShow(GameFramework::IReference* userData) override;
    void OnHide(bool isShutdown, GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void Pause() override {
        isPause = true;
        timeScale = 0;
    }
    void Resume() override {
        isPause = false;
        timeScale = 1;
    }
    void SpeedUp() override {}

    const std::string& Text() const { return text; }
    Engine::Color TextColor() const { return color; }
    const std::string& Material() const { return material; }
    Engine::Vector3 LabelLocalPosition() const { return labelPosition; }
    float LabelScale() const { return labelScale; }
    const char* SortingLayer() const { return "Room"; }
    int SortingOrder() const { return 36; }

    // Easing of the grow (in-out back) and the fade (in expo), t in [0, 1].
    static float EaseInOutBack(float t);
    static float EaseInExpo(float t);

private:
    Quillo::EntityDataPayMoney* entityData = nullptr;
    std::string text;
    Engine::Color color;
    std::string material;
    Engine::Vector3 labelPosition{0, 0.3f, 0};
    float labelScale = 0;
    float clock = 0;
    float timeScale = 1;
    bool finished = false;
    bool isPause = false;
};

}  // namespace Quillo
