// The floating texts of the battle HUD: a battle text (critical, block, extra coins) and the
// number of food dropped, each shown where it happened and gone after 1 s.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"

namespace Engine {
class Text;
class Image;
}  // namespace Engine

namespace Quillo {

class UIBehavior;

class UIBattleText : public Engine::CloneableComponent<UIBattleText> {
public:
    static constexpr float LifeTime = 1.0f;
    void PlayEffect(EffectType effectType);
    bool Playing() const { return playing; }
    Engine::Text* Label() const { return text; }

protected:
    void Awake() override;
    void Update() override;

private:
    UIBehavior* _uiBehavior = nullptr;
    Engine::GameObject* animated = nullptr;
    Engine::Text* text = nullptr;
    bool playing = false;
    float age = 0;
};

class UIDroppedCost : public Engine::CloneableComponent<UIDroppedCost> {
public:
    static constexpr float LifeTime = 1.0f;
    void PlayEffect(int num);
    Engine::Text* Label() const { return costNum; }

protected:
    void Awake() override;
    void Update() override;

private:
    UIBehavior* _uiBehavior = nullptr;
    Engine::Image* costImg = nullptr;
    Engine::Text* costNum = nullptr;
    bool playing = false;
    float age = 0;
};

}  // namespace Quillo
