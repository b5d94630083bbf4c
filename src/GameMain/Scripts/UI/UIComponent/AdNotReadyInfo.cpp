/*
 * Sets the banner's label and runs its rise as one tween. isAnimating_ is the guard: it is set
 * when a rise starts and cleared by the tween's completion or by Reset.
 */
#include "GameMain/Scripts/UI/UIComponent/AdNotReadyInfo.h"

#include "Engine/Tween/Tween.h"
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
    // Taken before the move starts, because both ways of ending it return the banner here;
    // otherwise each rise would begin 200 units higher.
    home_ = banner_->transform()->position();
    if (isReady) {
        isAnimating_ = false;
        return;
    }
    Engine::Vector3 up = home_ + Engine::Vector3{0, 200, 0};
    // The completion captures this, so the object must outlive the motion or be Reset first.
    motion_ = Engine::Tweens::Move(banner_->transform(), up, 0.7f)
                  ->SetEase(Engine::Ease::Linear)
                  ->SetOwnerObject(owner_ ? owner_ : banner_)
                  ->SetClock(Engine::TweenClock::OwnerPaused)
                  ->OnComplete([this] {
                      banner_->SetActive(false);
                      banner_->transform()->SetPosition(home_);
                      isAnimating_ = false;
                      motion_.reset();
                  });
}

void AdNotReadyBanner::Reset() {
    if (!isAnimating_ || !banner_) return;
    if (motion_) motion_->Kill();
    banner_->SetActive(false);
    banner_->transform()->SetPosition(home_);
    isAnimating_ = false;
    motion_.reset();
}

}  // namespace Quillo
