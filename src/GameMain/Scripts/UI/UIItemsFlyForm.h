// The reward fly form: icons fly from a point to the counter they add to, with one callback per
// arriving icon; the form closes itself when the flight is over. Several may run at once.
#pragma once
#include <vector>

#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"

namespace Quillo {

class UIItemsFlyForm : public UGuiFormEx {
public:
    struct FlyItem {
        Engine::GameObject* item = nullptr;
        Engine::Image* icon = nullptr;
    };

    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    const std::vector<FlyItem>& FlyItems() const { return flyItems; }
    Engine::Transform* ItemRoot() const { return itemRoot; }
    // The icon sprite of an item type ("Atlas/name"); the card's icon for CARD.
    static std::pair<std::string, std::string> IconOf(UIItemsFlyParam::ItemType type, int cardId);

private:
    Engine::Transform* EndPointOf(UIItemsFlyParam::ItemType type) const;
    Engine::TweenPtr Owned(Engine::TweenPtr tween, Engine::Ease ease, float delay = 0);
    void ExplosionTrack(Engine::Vector3 end);
    void PointToPointTrack(Engine::Vector3 end);
    void DropCoinTrack(Engine::Vector3 end);

    UIBehavior* _uiBehavior = nullptr;
    Engine::Transform* itemRoot = nullptr;
    Engine::GameObject* item = nullptr;
    UIItemsFlyParam* uIItemsFlyParam = nullptr;
    Engine::Transform* coinEndPoint = nullptr;
    Engine::Transform* gemEndPoint = nullptr;
    Engine::Transform* shopPoint = nullptr;
    Engine::Transform* battlesCoinEndPoint = nullptr;
    Engine::Transform* bottleEndPoint = nullptr;
    Engine::Transform* ticketEndPoint = nullptr;
    Engine::Transform* adaptTrans = nullptr;
    FlyItem baseItem;
    std::vector<FlyItem> flyItems;
    int arrived_ = 0;
    bool closing_ = false;
    bool closeWithoutParam_ = false;
};

}  // namespace Quillo
