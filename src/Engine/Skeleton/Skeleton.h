// The pose of one skeleton: bone transforms and slot states over shared skeleton data, and the
// world (skeleton-space) matrices computed from them. Skeleton space has the root at the origin, y up.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Assets/SkeletonData.h"

namespace Engine {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Skeleton-space affine: [a b; c d] plus (worldX, worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    const std::string& name() const { return data->name; }
    // A point of the bone's local space in skeleton space.
    Vector2 LocalToSkeleton(Vector2 local) const {
        return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
    }
    float WorldRotation() const;
};

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color color = Color::white();
    std::optional<std::string> attachment;  // none draws nothing
    const std::string& name() const { return data->name; }
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

    // Bones and slots back to the setup pose.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Recomputes the skeleton-space matrices from the local poses (parents first).
    void UpdateWorldTransform();

    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    Bone* FindBone(const std::string& name);
    const Bone* FindBone(const std::string& name) const;
    Slot* FindSlot(const std::string& name);
    const Slot* FindSlot(const std::string& name) const;
    const std::string& Skin() const { return skin_; }
    void SetSkin(std::string skin) { skin_ = std::move(skin); }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::string skin_ = "default";
};

// Applies a clip's keyframes at time t (seconds into the clip) to a skeleton's local pose.
void ApplyAnimation(const AnimationClip& clip, float time, Skeleton& skeleton);

}  // namespace Engine
