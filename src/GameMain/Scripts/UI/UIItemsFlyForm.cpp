/*
 * Flies a number of reward icons from a start point to the on-screen counter that belongs to the
 * item type, then closes itself. Opening picks the sprite and the end point, fills a list of icon
 * objects and hands over to one of three flight tracks. The tracks run on tweens owned by the
 * form, and their completion callbacks report arrivals and trigger the close. Closing kills the
 * remaining tweens before it resets the icons. The icon objects stay under the root, so a later
 * open uses them again.
 */
#include "GameMain/Scripts/UI/UIItemsFlyForm.h"

#include <sstream>

#include "Engine/Debug.h"
#include "Engine/Random.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/UISprites.h"
#include "Extensions/DataManager/DataComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Utility/LoadManage.h"

namespace Quillo {
using ItemType = UIItemsFlyParam::ItemType;

// Without a UIBehavior nothing is looked up and the item and root stay null. OnOpen tests for
// exactly that and closes the form instead of flying.
void UIItemsFlyForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    _uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (!_uiBehavior) return;
    item = _uiBehavior->FindGameObject("Item");
    // The template itself stays hidden. OnOpen clones it when it needs more icons than the root
    // already holds.
    if (item) item->SetActive(false);
    itemRoot = _uiBehavior->FindTransForm("ItemRoot");
    coinEndPoint = _uiBehavior->FindTransForm("coinEndPoint");
    gemEndPoint = _uiBehavior->FindTransForm("gemEndPoint");
    shopPoint = _uiBehavior->FindTransForm("shopPoint");
    battlesCoinEndPoint = _uiBehavior->FindTransForm("battleCoinEndPoint");
    bottleEndPoint = _uiBehavior->FindTransForm("bottleEndPoint");
    ticketEndPoint = _uiBehavior->FindTransForm("adTicketEndPoint");
    adaptTrans = _uiBehavior->FindTransForm("adapt");
}

// Returns the atlas first and the sprite name second. A card whose data cannot be found still
// yields the Card atlas, but with an empty name, and a type without a case gives the Icons atlas
// with an empty name.
std::pair<std::string, std::string> UIItemsFlyForm::IconOf(ItemType type, int cardId) {
    switch (type) {
        case ItemType::COIN:
        case ItemType::BATTLECOIN:
            return {"Icons", "icon_jinbi_xiao"};
        case ItemType::GEM:
        case ItemType::PIGGYGEM:
            return {"Icons", "icon_baoshi_xiao"};
        case ItemType::BLUEBOTTLE:
            return {"Icons", "icon_lanping"};
        case ItemType::REDBOTTLE:
            return {"Icons", "icon_hongping"};
        case ItemType::SHOPADTICKET:
        case ItemType::ADTICKET:
            return {"Icons", "icon_guanggaoquan_xiao"};
        case ItemType::CARD: {
            auto* data = GameEntry::Data();
            auto* cards = data ? data->GetData<DataCard>() : nullptr;
            const CardData* card = cards ? cards->GetCardData(cardId) : nullptr;
            return {"Card", card ? card->Icon() : std::string()};
        }
    }
    return {"Icons", ""};
}

// Several types share a target: both bottle colours and cards fly to the same point. The result is
// null when the layout lacks that point, and OnOpen then uses the position of the item root.
Engine::Transform* UIItemsFlyForm::EndPointOf(ItemType type) const {
    switch (type) {
        case ItemType::COIN:
            return coinEndPoint;
        case ItemType::GEM:
            return gemEndPoint;
        case ItemType::PIGGYGEM:
            return shopPoint;
        case ItemType::BLUEBOTTLE:
        case ItemType::REDBOTTLE:
        case ItemType::CARD:
            return bottleEndPoint;
        case ItemType::BATTLECOIN:
            return battlesCoinEndPoint;
        case ItemType::SHOPADTICKET:
            return ticketEndPoint;
        default:
            Engine::Debug::Log("xxxx");
            return shopPoint;
    }
}

void UIItemsFlyForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // The scale goes on the template's first child, the one that carries the image, so clones made
    // later inherit it. The tracks animate the outer object's scale and leave this one untouched.
    float s = ApplyAdapt(adaptTrans);
    if (s > 0 && item && item->transform()->childCount() > 0) item->transform()->GetChild(0)->SetLocalScale({s, s, s});
    auto* param = dynamic_cast<UIItemsFlyParam*>(userData);
    // The form object is reused between opens, so the arrival count and both closing flags must
    // start fresh. A leftover count would make the last arrival miss the total.
    arrived_ = 0;
    closing_ = false;
    closeWithoutParam_ = false;
    if (!param || !itemRoot || !item) {
        // Closed from the next update: a close started here would be cancelled by the group's
        // resume of the new form, which stops the form's routines.
        uIItemsFlyParam = nullptr;
        closeWithoutParam_ = true;
        return;
    }
    uIItemsFlyParam = param;
    // The list is rebuilt from the children of the root, which include icons cloned during earlier
    // opens. Only the shortfall is cloned below.
    flyItems.clear();
    for (int i = 0; i < itemRoot->childCount(); ++i) {
        Engine::GameObject* go = itemRoot->GetChild(i)->gameObject();
        Engine::Transform* first = go->transform()->childCount() > 0 ? go->transform()->GetChild(0) : nullptr;
        flyItems.push_back({go, first ? first->gameObject()->GetComponent<Engine::Image>() : nullptr});
    }
    auto [atlas, name] = IconOf(param->FlyItemType, param->CardId);
    // The loaded sprites are asked first and the UI sprite table is the fallback. If both fail,
    // the icons get a null sprite.
    const Engine::Sprite* sprite = SpriteLoadManage::Sprite(atlas, name);
    if (!sprite) sprite = Engine::UISprites::Find(atlas, name);
    for (int i = 0; i < param->ItemCount; ++i) {
        // Grows the list on demand. With 3 children and an ItemCount of 5, the clones are made at
        // i = 3 and i = 4, and they stay inactive until a track shows them.
        if (static_cast<int>(flyItems.size()) < i + 1) {
            Engine::GameObject* copy = Engine::GameObject::Instantiate(item, itemRoot);
            copy->SetActive(false);
            Engine::Transform* first = copy->transform()->childCount() > 0 ? copy->transform()->GetChild(0) : nullptr;
            flyItems.push_back({copy, first ? first->gameObject()->GetComponent<Engine::Image>() : nullptr});
        }
        if (Engine::Image* icon = flyItems[i].icon) {
            icon->sprite = sprite;
            // Must follow the sprite assignment, because the native size is taken from the sprite
            // now set.
            icon->SetNativeSize();
        }
    }
    Engine::Transform* endPoint = EndPointOf(param->FlyItemType);
    // This is a world position, while the start points are local to the root. That is why the
    // flights to the counter use Move and the scatter uses LocalMove.
    Engine::Vector3 end = endPoint ? endPoint->position() : itemRoot->position();
    switch (param->FlyType) {
        case UIItemsFlyParam::FlyTrackType::PointExplosion_PointBack:
            ExplosionTrack(end);
            break;
        case UIItemsFlyParam::FlyTrackType::PointToPoint:
            PointToPointTrack(end);
            break;
        case UIItemsFlyParam::FlyTrackType::SceneDropCoin:
            DropCoinTrack(end);
            break;
    }
}

namespace {
// Only the first point of the path is used, multiplied by 100, so (1.5, 2) becomes (150, 200). An
// empty path starts at the root's origin.
Engine::Vector3 StartOf(const UIItemsFlyParam* p) {
    return p->PassPointsInPath.empty() ? Engine::Vector3{} : p->PassPointsInPath[0] * 100.0f;
}
}  // namespace

// The icons' motions belong to the form: they stand still while it is hidden and die with it.
Engine::TweenPtr UIItemsFlyForm::Owned(Engine::TweenPtr tween, Engine::Ease ease, float delay) {
    return tween->SetEase(ease)
        ->SetDelay(delay)
        ->SetOwnerObject(gameObject())
        ->SetClock(Engine::TweenClock::OwnerPaused);
}

// Each icon pops out to a random spot around the start, then flies to the counter once that move
// has finished. Icons start 0.05 s apart, so with ten icons the last one leaves after 0.45 s and
// arrives at 0.45 + 1 + 0.7 = 2.15 s.
void UIItemsFlyForm::ExplosionTrack(Engine::Vector3 end) {
    int n = uIItemsFlyParam->ItemCount;
    auto& rnd = Engine::Random::Stream(Engine::RandomStream::Cosmetic);
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* go = flyItems[i].item;
        go->SetActive(true);
        // Reverses the order among siblings: with n = 5 the first icon gets index 4 and the last
        // gets index 0.
        go->transform()->SetSiblingIndex(n - 1 - i);
        go->transform()->SetLocalScale({0, 0, 0});
        Engine::Vector3 start = StartOf(uIItemsFlyParam);
        go->transform()->SetLocalPosition(start);
        int dx = rnd.Range(-170, 170), dy = rnd.Range(-170, 170);
        std::ostringstream os;
        os << "(" << dx << ", " << dy << ")";
        Engine::Debug::Log(os.str());
        Engine::Vector3 scatter = start + Engine::Vector3{static_cast<float>(dx), static_cast<float>(dy), 0};
        float delay = i * 0.05f;
        Engine::Transform* t = go->transform();
        Owned(Engine::Tweens::Scale(t, {2, 2, 2}, 1), Engine::Ease::OutBack, delay);
        Owned(Engine::Tweens::LocalMove(t, scatter, 1), Engine::Ease::OutBack, delay)->OnComplete([this, t, end, n] {
            Owned(Engine::Tweens::Move(t, end, 0.7f), Engine::Ease::InBack)->OnComplete([this, n] {
                // A callback may close the form before the other icons land. OnClose clears the
                // parameter, so a late arrival stops here instead of reading a record that was
                // given back.
                if (closing_ || !uIItemsFlyParam) return;
                if (uIItemsFlyParam->CompetedCallback) uIItemsFlyParam->CompetedCallback();
                // Counts landings rather than relying on the last index, and closes when all n are
                // in. The callback runs before this, because closing gives up the parameter that
                // holds it.
                if (++arrived_ == n) {
                    closing_ = true;
                    Close();
                }
            });
        });
    }
}

// Every icon takes its own random time between 0.9 and 1.1 s, so they spread out along the way. A
// single wait of 1.1 s, the longest possible flight, ends the form instead of counting arrivals.
void UIItemsFlyForm::PointToPointTrack(Engine::Vector3 end) {
    auto& rnd = Engine::Random::Stream(Engine::RandomStream::Cosmetic);
    for (int i = 0; i < uIItemsFlyParam->ItemCount; ++i) {
        Engine::GameObject* go = flyItems[i].item;
        go->SetActive(true);
        go->transform()->SetLocalScale({1, 1, 1});
        go->transform()->SetLocalPosition(StartOf(uIItemsFlyParam));
        Owned(Engine::Tweens::Move(go->transform(), end, rnd.Range(0.9f, 1.1f)), Engine::Ease::OutQuad);
    }
    Owned(Engine::Tweens::Wait(1.1f), Engine::Ease::Linear)->OnComplete([this] {
        closing_ = true;
        Close();
    });
}

// Flies only the first icon, whatever the item count. The scale is not set here, since OnClose
// leaves every used icon at 1.
void UIItemsFlyForm::DropCoinTrack(Engine::Vector3 end) {
    if (flyItems.empty()) {
        Close();
        return;
    }
    auto& rnd = Engine::Random::Stream(Engine::RandomStream::Cosmetic);
    Engine::GameObject* go = flyItems[0].item;
    go->SetActive(true);
    go->transform()->SetLocalPosition(StartOf(uIItemsFlyParam));
    Owned(Engine::Tweens::Move(go->transform(), end, rnd.Range(0.5f, 0.6f)), Engine::Ease::OutQuad)->OnComplete([this] {
        if (closing_ || !uIItemsFlyParam) return;
        if (uIItemsFlyParam->CompetedCallback) uIItemsFlyParam->CompetedCallback();
        closing_ = true;
        Close();
    });
}

// Carries out the close that OnOpen put off. The flag is cleared first, so the request is made
// only once.
void UIItemsFlyForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiFormEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (closeWithoutParam_) {
        closeWithoutParam_ = false;
        Close(true);
    }
}

void UIItemsFlyForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // Motions left (the point-to-point track ends by time) would resume on the next open; the
    // icons are put back below anyway.
    Engine::Tweens::KillAll(gameObject());
    // Runs after the tweens are killed, because a living tween could move or scale an icon again
    // after the reset.
    for (auto& f : flyItems) {
        f.item->transform()->SetLocalPosition({0, 0, 0});
        f.item->transform()->SetLocalScale({1, 1, 1});
        f.item->SetActive(false);
    }
    // Drops only the list. The icon objects remain children of the root, where the next OnOpen
    // collects them.
    flyItems.clear();
    // The open's record goes back to the pool after this close; nothing may call into it.
    uIItemsFlyParam = nullptr;
}

}  // namespace Quillo
