// A skeletal animation drawn in the UI (the tutorial finger, the running food clock, the
// timeline travel): a skeleton data file and the clip it plays. Until a skeleton is given, or
// when it can not be read, the fallback sprite is drawn with a gentle bob so the graphic still
// reads as what it is.
#pragma once
#include <string>

#include "Engine/UI/Image.h"

namespace Engine {

class SkeletonGraphic : public CloneableComponent<SkeletonGraphic, Graphic> {
public:
    SkeletonGraphic() { raycastTarget = false; }
    std::string skeletonDataAsset;  // content path of the skeleton data file
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;
    std::string fallbackSprite;  // "Atlas/name"
    float bobAmplitude = 12;     // layout units of the fallback's bob

    // Plays a clip from its start.
    void SetAnimation(const std::string& name, bool loop) {
        startingAnimation = name;
        startingLoop = loop;
        time_ = 0;
    }
    float AnimationTime() const { return time_; }

    void OnPopulateMesh(UIMesh& mesh) override;
    std::string MeshTexture() const override;

protected:
    void Update() override;

private:
    float time_ = 0;
    mutable const Sprite* sprite_ = nullptr;
    mutable std::string resolved_;
};

}  // namespace Engine
