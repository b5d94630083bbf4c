// A skeletal animation drawn in the UI (the tutorial finger, the running food clock, the
// timeline travel): a skeleton data file and the clip it plays, posed on unscaled time and drawn
// with its root at the centre of the rectangle (one skeleton unit is 100 layout units). Until a
// skeleton is given, or when it can not be read, the fallback sprite is drawn with a gentle bob
// so the graphic still reads as what it is.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Skeleton/AnimationState.h"
#include "Engine/Skeleton/Skeleton.h"
#include "Engine/UI/Image.h"

namespace Engine {

class SkeletonGraphic : public CloneableComponent<SkeletonGraphic, Graphic> {
public:
    static constexpr float UnitsPerSkeletonUnit = 100;

    SkeletonGraphic() { raycastTarget = false; }
    // A copy keeps the settings and loads its own pose.
    SkeletonGraphic(const SkeletonGraphic& o);
    ~SkeletonGraphic() override;
    std::string skeletonDataAsset;  // content path of the skeleton data file
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;
    std::string fallbackSprite;  // "Atlas/name"
    float bobAmplitude = 12;     // layout units of the fallback's bob
    // How long a clip "plays" when there is no skeleton to play it, so completion still comes.
    float fallbackClipSeconds = 1;

    // Plays a clip from its start.
    void SetAnimation(const std::string& name, bool loop);
    float AnimationTime() const { return time_; }
    // Whether the skeleton data was read and is being drawn.
    bool HasSkeleton();
    // Called when a non-looping clip has played to its end; by owner.
    void AddCompleteHandler(const void* owner, std::function<void()> fn);
    void RemoveCompleteHandler(const void* owner);

    void OnPopulateMesh(UIMesh& mesh) override;
    std::string MeshTexture() const override;

protected:
    void Update() override;

private:
    void EnsureLoaded();
    void Complete();

    float time_ = 0;
    mutable const Sprite* sprite_ = nullptr;
    mutable std::string resolved_;
    std::string loaded_;  // the asset the pose was built from
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    bool completed_ = false;
    struct CompleteSub {
        const void* owner;
        std::function<void()> fn;
    };
    std::vector<CompleteSub> completeSubs_;
};

}  // namespace Engine
