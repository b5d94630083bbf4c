// A skeleton-animated scene object: skeleton data, its pose and its animation tracks, updated once a
// frame after the framework update on the frame time times timeScale. Positions it reports are world
// positions through the object's transform (its scale and rotation apply). Drawing reads BuildQuads.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/Skeleton/AnimationState.h"
#include "Engine/Skeleton/MaterialOverride.h"
#include "Engine/Skeleton/Skeleton.h"

namespace Engine {

// One attachment to draw: texture region and its four world corners (TL TR BR BL). An empty texture
// path is a flat-coloured quad (placeholder skeletons).
struct SkeletonQuad {
    std::string texturePath;
    Rect sourcePixels;
    Vector2 corners[4];
    Color color;
};

class SkeletonAnimation : public CloneableComponent<SkeletonAnimation> {
public:
    SkeletonAnimation() = default;
    // A copy keeps the data and the settings; it starts with no tracks and no handlers.
    SkeletonAnimation(const SkeletonAnimation& o);
    ~SkeletonAnimation() override;

    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeletonDataAsset() const { return data_; }
    // Builds the skeleton and its tracks from the data; overwrite rebuilds one that exists.
    void Initialize(bool overwrite);
    bool valid() const { return skeleton_ != nullptr; }
    // Stops every track (the pose stays where it is).
    void ClearState();

    // Null when the clip does not exist or the skeleton has no data.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* GetCurrent(int track);
    bool HasAnimation(const std::string& name) const;

    float timeScale = 1;
    // Multiplied into every slot colour.
    Color color = Color::white();
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    // Handlers by owner; a handler may add or remove handlers while it runs.
    using EventHandler = std::function<void(TrackEntry&, const std::string& eventName)>;
    using CompleteHandler = std::function<void(TrackEntry&)>;
    void AddEventHandler(const void* owner, EventHandler fn);
    void AddCompleteHandler(const void* owner, CompleteHandler fn);
    void RemoveEventHandler(const void* owner);
    void RemoveCompleteHandler(const void* owner);
    void RemoveHandlers(const void* owner);

    // Null when there is no slot or bone of that name.
    const Slot* FindSlot(const std::string& name) const;
    const Bone* FindBone(const std::string& name) const;
    // World position of the slot's bone / the bone at the current pose (the object's position when null).
    Vector3 SlotWorldPosition(const Slot* slot) const;
    Vector3 BoneWorldPosition(const Bone* bone) const;
    Vector3 BoneWorldPosition(const std::string& boneName) const;

    void SetMaterialOverride(const MaterialOverride& m) { material_ = m; }
    void ClearMaterialOverride() { material_ = MaterialOverride{}; }
    const MaterialOverride& materialOverride() const { return material_; }

    // The visible attachments in draw order, back to front, with world corners; each colour is the
    // slot colour times `color` (the material override is left to the renderer).
    void BuildQuads(std::vector<SkeletonQuad>& out) const;

    // Advances the tracks by deltaTime × timeScale and poses the skeleton (the loop calls it).
    void UpdateAnimation(float deltaTime);
    Skeleton* skeleton() {
        EnsurePose();
        return skeleton_.get();
    }
    const Skeleton* skeleton() const {
        EnsurePose();
        return skeleton_.get();
    }
    AnimationState* state() { return state_.get(); }

    // Updates every enabled skeleton of the active objects, in creation order.
    static void UpdateAll(float deltaTime);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();
    // Asks the memory for what an update will read, `ahead` skeletons before its turn (4 .. 1).
    void Prefetch(int ahead) const;
    void DispatchEvent(TrackEntry& e, const std::string& name);
    void DispatchComplete(TrackEntry& e);
    void DropSkeleton();
    // The pose of the last update, computed when something first reads it, so skeletons that
    // nothing draws (a headless battle reads only clip times, events and a launch slot now and
    // then) cost only their clock.
    void EnsurePose() const;

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    MaterialOverride material_;
    struct EventSub {
        const void* owner;
        EventHandler fn;
    };
    struct CompleteSub {
        const void* owner;
        CompleteHandler fn;
    };
    std::vector<EventSub> eventSubs_;
    std::vector<CompleteSub> completeSubs_;
    bool registered_ = false;
    mutable bool poseDirty_ = false;
    std::vector<AnimationState::PoseLayer> pose_;  // the tracks as the last update left them
    int updating_ = 0;
    int dispatching_ = 0;
    std::vector<std::unique_ptr<AnimationState>> retiredState_;
    std::vector<std::unique_ptr<Skeleton>> retiredSkeleton_;
};

}  // namespace Engine
