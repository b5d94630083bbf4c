#include "Engine/Skeleton/SkeletonAnimation.h"

#include <cmath>

#include "Engine/FrameRegistry.h"
#include "Engine/Loop.h"

namespace Engine {

namespace {
using Registry = FrameRegistry<SkeletonAnimation>;
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : CloneableComponent<SkeletonAnimation>(o),
      timeScale(o.timeScale),
      color(o.color),
      sortingLayer(o.sortingLayer),
      sortingOrder(o.sortingOrder),
      data_(o.data_),
      material_(o.material_) {}

SkeletonAnimation::~SkeletonAnimation() {
    Unregister();
}

void SkeletonAnimation::Awake() {
    Register();
    if (data_) Initialize(false);
}

void SkeletonAnimation::OnDestroy() {
    Unregister();
}

void SkeletonAnimation::Register() {
    if (registered_) return;
    Registry::Instance().Add(this, FramePhase::Animation, [](float dt) { SkeletonAnimation::UpdateAll(dt); });
    registered_ = true;
}

void SkeletonAnimation::Unregister() {
    if (!registered_) return;
    Registry::Instance().Remove(this);
    registered_ = false;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    if (data == data_) return;
    data_ = std::move(data);
    // The old pose and tracks belong to the old data.
    DropSkeleton();
}

void SkeletonAnimation::EnsurePose() const {
    if (!poseDirty_) return;
    poseDirty_ = false;
    if (!skeleton_) return;
    AnimationState::ApplyPose(pose_, *skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::DropSkeleton() {
    poseDirty_ = false;
    pose_.clear();
    if (updating_) {
        // A handler of this skeleton is running inside its state's update.
        retiredState_.push_back(std::move(state_));
        retiredSkeleton_.push_back(std::move(skeleton_));
    }
    state_.reset();
    skeleton_.reset();
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return;
    if (skeleton_ && state_ && !updating_ && skeleton_->DataPtr() == data_) {
        // Pooled objects start the same skeleton again at every show: a fresh pose and empty
        // tracks on what is there, as a new skeleton would have them.
        state_->ClearTracks();
        skeleton_->SetSkin("default");
        skeleton_->SetToSetupPose();
        skeleton_->UpdateWorldTransform();
        poseDirty_ = false;
        pose_.clear();
        return;
    }
    DropSkeleton();
    if (!data_) return;
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    state_->onEvent = [this](TrackEntry& e, const std::string& name) { DispatchEvent(e, name); };
    state_->onComplete = [this](TrackEntry& e) { DispatchComplete(e); };
}

void SkeletonAnimation::ClearState() {
    if (state_) state_->ClearTracks();
}

TrackEntry* SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    Initialize(false);
    return state_ ? state_->SetAnimation(track, name, loop) : nullptr;
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Initialize(false);
    return state_ ? state_->AddAnimation(track, name, loop, delay) : nullptr;
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) {
    // The caller may change the entry (its loop flag moves the clip time); the pose of the last
    // update was taken apart from it.
    return state_ ? state_->GetCurrent(track) : nullptr;
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
    return data_ && data_->FindAnimation(name);
}

// Removed handlers leave empty places (a dispatch may be walking the list); they are dropped
// when the next handler is added outside a dispatch, so a pooled owner that subscribes at every
// show does not grow the list.
void SkeletonAnimation::AddEventHandler(const void* owner, EventHandler fn) {
    if (!fn) return;
    if (!dispatching_) std::erase_if(eventSubs_, [](const EventSub& s) { return !s.fn; });
    eventSubs_.push_back({owner, std::move(fn)});
}
void SkeletonAnimation::AddCompleteHandler(const void* owner, CompleteHandler fn) {
    if (!fn) return;
    if (!dispatching_) std::erase_if(completeSubs_, [](const CompleteSub& s) { return !s.fn; });
    completeSubs_.push_back({owner, std::move(fn)});
}
void SkeletonAnimation::RemoveEventHandler(const void* owner) {
    for (auto& s : eventSubs_)
        if (s.owner == owner) s.fn = nullptr;
}
void SkeletonAnimation::RemoveCompleteHandler(const void* owner) {
    for (auto& s : completeSubs_)
        if (s.owner == owner) s.fn = nullptr;
}
void SkeletonAnimation::RemoveHandlers(const void* owner) {
    RemoveEventHandler(owner);
    RemoveCompleteHandler(owner);
}

void SkeletonAnimation::DispatchEvent(TrackEntry& e, const std::string& name) {
    // By index with a copy of each handler: handlers may add or remove handlers.
    size_t n = eventSubs_.size();
    ++dispatching_;
    for (size_t i = 0; i < n && i < eventSubs_.size(); ++i) {
        if (!eventSubs_[i].fn) continue;
        auto fn = eventSubs_[i].fn;
        fn(e, name);
    }
    --dispatching_;
}

void SkeletonAnimation::DispatchComplete(TrackEntry& e) {
    size_t n = completeSubs_.size();
    ++dispatching_;
    for (size_t i = 0; i < n && i < completeSubs_.size(); ++i) {
        if (!completeSubs_[i].fn) continue;
        auto fn = completeSubs_[i].fn;
        fn(e);
    }
    --dispatching_;
}

const Slot* SkeletonAnimation::FindSlot(const std::string& name) const {
    EnsurePose();
    return skeleton_ ? skeleton_->FindSlot(name) : nullptr;
}
const Bone* SkeletonAnimation::FindBone(const std::string& name) const {
    EnsurePose();
    return skeleton_ ? skeleton_->FindBone(name) : nullptr;
}

Vector3 SkeletonAnimation::BoneWorldPosition(const Bone* bone) const {
    const Transform* t = transform();
    if (!t) return {};
    if (!bone) return t->position();
    EnsurePose();
    return t->TransformPoint(Vector3(bone->worldX, bone->worldY, 0));
}

Vector3 SkeletonAnimation::BoneWorldPosition(const std::string& boneName) const {
    return BoneWorldPosition(FindBone(boneName));
}

Vector3 SkeletonAnimation::SlotWorldPosition(const Slot* slot) const {
    if (!slot || !skeleton_ || slot->bone < 0 || slot->bone >= static_cast<int>(skeleton_->Bones().size()))
        return BoneWorldPosition(static_cast<const Bone*>(nullptr));
    return BoneWorldPosition(&skeleton_->Bones()[slot->bone]);
}

void SkeletonAnimation::BuildQuads(std::vector<SkeletonQuad>& out) const {
    const Transform* t = transform();
    if (!skeleton_ || !t) return;
    EnsurePose();
    // The material override (tint, fill) is applied by the renderer, not here.
    Color tint = color;
    auto world = [&](Vector2 p) { return Vector2(t->TransformPoint(Vector3(p.x, p.y, 0))); };
    const SkeletonData& data = skeleton_->Data();
    // Placeholder skeletons: flat parts in root space.
    for (const SkeletonPart& p : data.Parts()) {
        SkeletonQuad q;
        Rect b = p.box;
        q.corners[0] = world({b.x, b.y + b.height});
        q.corners[1] = world({b.x + b.width, b.y + b.height});
        q.corners[2] = world({b.x + b.width, b.y});
        q.corners[3] = world({b.x, b.y});
        q.color = Mul(p.color, tint);
        out.push_back(std::move(q));
    }
    const auto& slots = skeleton_->Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        if (!s.attachment) continue;
        const AttachmentData* a = data.FindAttachment(static_cast<int>(i), *s.attachment, skeleton_->Skin());
        if (!a || s.bone < 0 || s.bone >= static_cast<int>(skeleton_->Bones().size())) continue;
        const Bone& bone = skeleton_->Bones()[s.bone];
        float r = a->rotation * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        float hw = a->width * 0.5f, hh = a->height * 0.5f;
        const Vector2 local[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
        SkeletonQuad q;
        q.texturePath = a->texturePath;
        q.sourcePixels = a->sourcePixels;
        for (int k = 0; k < 4; ++k) {
            Vector2 p{a->x + local[k].x * cs - local[k].y * sn, a->y + local[k].x * sn + local[k].y * cs};
            q.corners[k] = world(bone.LocalToSkeleton(p));
        }
        q.color = Mul(s.color, tint);
        out.push_back(std::move(q));
    }
}

void SkeletonAnimation::UpdateAnimation(float deltaTime) {
    if (!state_ || !skeleton_) return;
    // Handlers that run in this update see the pose of the last one (pose_ still holds it).
    ++updating_;
    AnimationState* state = state_.get();
    state->Update(deltaTime * timeScale);
    --updating_;
    if (!updating_) retiredState_.clear(), retiredSkeleton_.clear();
    if (state_.get() != state || !skeleton_) return;  // a handler replaced the data
    state->CapturePose(pose_);
    poseDirty_ = true;
}

void SkeletonAnimation::Prefetch(int ahead) const {
    // Each step reads what the step before asked for: the component, then its object and state,
    // then the state's tracks, then the entries playing on them.
    switch (ahead) {
        case 4:
            __builtin_prefetch(this);
            __builtin_prefetch(&state_);
            break;
        case 3:
            __builtin_prefetch(gameObject());
            if (state_) __builtin_prefetch(state_.get());
            break;
        case 2:
            if (state_) state_->PrefetchTracks();
            break;
        default:
            if (state_) state_->PrefetchEntries();
            break;
    }
}

void SkeletonAnimation::UpdateAll(float deltaTime) {
    // Skeletons lie scattered in memory and each update reads a chain of a few objects, so the
    // pass asks for the next ones' while it works on this one.
    Registry::Instance().ForEach(
        [&](SkeletonAnimation* s) {
            if (s->isActiveAndEnabled()) s->UpdateAnimation(deltaTime);
        },
        [](SkeletonAnimation* s, int ahead) { s->Prefetch(ahead); });
}

}  // namespace Engine
