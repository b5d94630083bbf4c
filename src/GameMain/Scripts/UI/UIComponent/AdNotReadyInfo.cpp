#include "GameMain/Scripts/UI/UIComponent/AdNotReadyInfo.h"

#include "GameMain/Scripts/UI/UIComponent/UITweener.h"
#include "Platform/LocalizationPackage.h"

namespace Quillo {

void AdNotReadyInfo::Awake() {
    if (!text) text = gameObject()->GetComponent<Engine::Text>();
}

void AdNotReadyInfo::Start() {
    if (text) text->SetText(Platform::LocalizationPackage::GetText(464));
}

void AdNotReadyBanner::DisplayAdNotReadyMessage(bool isReady) {
    if (isAnimating_ || !banner_) return;
    isAnimating_ = true;
    banner_->SetActive(!isReady);
    home_ = banner_->transform()->position();
    if (isReady) {
        isAnimating_ = false;
        return;
    }
    Engine::Vector3 up = home_ + Engine::Vector3{0, 200, 0};
    motion_ =
        UITweener::On(owner_ ? owner_ : banner_)->MoveWorld(banner_->transform(), up, 0.7f, UIEase::Linear, 0, [this] {
            banner_->SetActive(false);
            banner_->transform()->SetPosition(home_);
            isAnimating_ = false;
            motion_ = 0;
        });
}

void AdNotReadyBanner::Reset() {
    if (!isAnimating_ || !banner_) return;
    if (motion_ && owner_)
        if (auto* tw = owner_->GetComponent<UITweener>()) tw->Kill(motion_);
    banner_->SetActive(false);
    banner_->transform()->SetPosition(home_);
    isAnimating_ = false;
    motion_ = 0;
}

}  // namespace Quillo
