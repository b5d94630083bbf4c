/*
 * Turns a clip and a time into a posed skeleton in two stages. ApplyAnimation samples keyframes
 * and writes only local values and slot states; UpdateWorldTransform then combines the local
 * values down the bone hierarchy into skeleton-space matrices. Both stages work in place on the
 * Skeleton's bones and slots, so after any local change the matrices stay stale until
 * UpdateWorldTransform runs again.
 */
#include "Engine/Skeleton/Skeleton.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Needs keys in ascending time. Without keys it returns false and leaves out untouched, so the
// caller keeps its present value. Times outside the keys hold the nearest end value. With keys 10
// at 0 s and 30 at 2 s, time 0.5 gives 10 + 20 * 0.25 = 15.
template <class K, class V, class Lerp>
bool Sample(const std::vector<K>& keys, float t, V& out, Lerp lerp) {
    if (keys.empty()) return false;
    if (t < keys.front().time) {
        out = keys.front().value;
        return true;
    }
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const K& a = keys[i];
        const K& b = keys[i + 1];
        // At exactly a key's time that key wins; of several keys sharing a time, the last one
        // does.
        if (t >= b.time) continue;
        float span = b.time - a.time;
        if (a.curve == CurveType::Stepped || span <= 0) {
            out = a.value;
        } else {
            out = lerp(a.value, b.value, (t - a.time) / span);
        }
        return true;
    }
    out = keys.back().value;
    return true;
}

float LerpF(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 LerpV(Vector2 a, Vector2 b, float t) {
    return {LerpF(a.x, b.x, t), LerpF(a.y, b.y, t)};
}
Color LerpC(Color a, Color b, float t) {
    return {LerpF(a.r, b.r, t), LerpF(a.g, b.g, t), LerpF(a.b, b.b, t), LerpF(a.a, b.a, t)};
}
}  // namespace

float Bone::WorldRotation() const {
    // (a, c) is where the bone's x axis points, so parent rotation and mirroring are included. The
    // result lies within -180 to 180 degrees.
    return std::atan2(c, a) / kDegToRad;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    for (const BoneData& b : data_->Bones()) {
        Bone bone;
        bone.data = &b;
        bone.parent = b.parent;
        bones_.push_back(bone);
    }
    for (const SlotData& s : data_->Slots()) {
        Slot slot;
        slot.data = &s;
        slot.bone = s.bone;
        slots_.push_back(slot);
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x, b.y = b.data->y, b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX, b.scaleY = b.data->scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) {
        s.color = s.data->color;
        if (s.data->attachment.empty())
            s.attachment.reset();
        else
            s.attachment = s.data->attachment;
    }
}

void Skeleton::UpdateWorldTransform() {
    // One pass is enough only because a parent stands before its children; a child placed earlier
    // would read its parent's old matrix.
    for (Bone& b : bones_) {
        float r = b.rotation * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        // Scale first, then rotation: 90 degrees with scaleX 2 sends the x axis to about (0, 2).
        float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        if (b.parent < 0) {
            b.a = la, b.b = lb, b.c = lc, b.d = ld, b.worldX = b.x, b.worldY = b.y;
            continue;
        }
        const Bone& p = bones_[b.parent];
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
    }
}

Bone* Skeleton::FindBone(const std::string& name) {
    for (Bone& b : bones_)
        if (b.data->name == name) return &b;
    return nullptr;
}
const Bone* Skeleton::FindBone(const std::string& name) const {
    return const_cast<Skeleton*>(this)->FindBone(name);
}

Slot* Skeleton::FindSlot(const std::string& name) {
    for (Slot& s : slots_)
        if (s.data->name == name) return &s;
    return nullptr;
}
const Slot* Skeleton::FindSlot(const std::string& name) const {
    return const_cast<Skeleton*>(this)->FindSlot(name);
}

// Properties the clip has no keys for keep their current values, so clips applied in turn layer,
// the later one winning where both have keys.
void ApplyAnimation(const AnimationClip& clip, float time, Skeleton& skeleton) {
    auto& bones = skeleton.Bones();
    for (const BoneTimeline& tl : clip.bones) {
        if (tl.bone < 0 || tl.bone >= static_cast<int>(bones.size())) continue;
        Bone& b = bones[tl.bone];
        float angle;
        // Keys are offsets from the setup pose, so repeated calls don't accumulate: setup 30 with
        // key 15 gives 45. Angles blend as plain numbers, so 350 to 10 turns back through 180.
        if (Sample(tl.rotate, time, angle, LerpF)) b.rotation = b.data->rotation + angle;
        Vector2 v;
        if (Sample(tl.translate, time, v, LerpV)) b.x = b.data->x + v.x, b.y = b.data->y + v.y;
        // Scale keys multiply the setup scale: 2 with key 1.5 gives 3.
        if (Sample(tl.scale, time, v, LerpV)) b.scaleX = b.data->scaleX * v.x, b.scaleY = b.data->scaleY * v.y;
    }
    auto& slots = skeleton.Slots();
    for (const SlotTimeline& tl : clip.slots) {
        if (tl.slot < 0 || tl.slot >= static_cast<int>(slots.size())) continue;
        Slot& s = slots[tl.slot];
        Color c;
        // Unlike bone keys, a colour key replaces the setup colour outright.
        if (Sample(tl.color, time, c, LerpC)) s.color = c;
        // The last attachment key at or before the time; before the first key the setup stays.
        const AttachmentKey* key = nullptr;
        for (const AttachmentKey& k : tl.attachment)
            if (k.time <= time) key = &k;
        if (key) s.attachment = key->name;
    }
}

}  // namespace Engine
