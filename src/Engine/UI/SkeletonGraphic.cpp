/*
 * Loads a skeleton lazily, advances its clip and builds one textured quad per visible attachment,
 * or a single bobbing sprite when there is no skeleton. EnsureLoaded is the gate: Update,
 * SetAnimation, HasSkeleton and OnPopulateMesh call it first, and it rebuilds the pose when the
 * asset name has changed. Completion comes from the animation state or, if no clip is running,
 * from a timer in Update; both end in Complete, which fires once until SetAnimation rearms it.
 */
#include "Engine/UI/SkeletonGraphic.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/Loop.h"
#include "Engine/Time.h"
#include "Engine/UI/UISprites.h"

namespace Engine {

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& o)
    : CloneableComponent<SkeletonGraphic, Graphic>(o),
      skeletonDataAsset(o.skeletonDataAsset),
      startingAnimation(o.startingAnimation),
      startingLoop(o.startingLoop),
      timeScale(o.timeScale),
      fallbackSprite(o.fallbackSprite),
      bobAmplitude(o.bobAmplitude),
      fallbackClipSeconds(o.fallbackClipSeconds) {}

SkeletonGraphic::~SkeletonGraphic() = default;

void SkeletonGraphic::EnsureLoaded() {
    if (loaded_ == skeletonDataAsset) return;
    // Recorded before the read, so a file that fails is logged once and not tried again until the
    // name changes.
    loaded_ = skeletonDataAsset;
    data_.reset();
    state_.reset();
    skeleton_.reset();
    if (skeletonDataAsset.empty()) return;
    std::filesystem::path path = std::filesystem::path(Device::ContentRoot()) / skeletonDataAsset;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::shared_ptr<SkeletonData> data =
        in ? SkeletonData::Parse(text.str(), &error, path.parent_path().string()) : nullptr;
    if (!data) {
        Debug::LogError("SkeletonGraphic: can not read " + skeletonDataAsset + (error.empty() ? "" : ": " + error));
        return;
    }
    data_ = std::move(data);
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    state_->onComplete = [this](TrackEntry& e) {
        // Looping clips are left out, so only a clip that ends reaches the handlers.
        if (!e.Loop()) Complete();
    };
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    // Poses the skeleton now, so that it can be drawn before the first Update.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

bool SkeletonGraphic::HasSkeleton() {
    EnsureLoaded();
    return skeleton_ != nullptr;
}

void SkeletonGraphic::SetAnimation(const std::string& name, bool loop) {
    // Stored before EnsureLoaded, so a load triggered here starts with this clip, and the timer in
    // Update sees the new loop flag.
    startingAnimation = name;
    startingLoop = loop;
    time_ = 0;
    completed_ = false;
    EnsureLoaded();
    if (!state_) return;
    // Clears what the previous clip left on bones and slots that the new one does not touch.
    skeleton_->SetToSetupPose();
    if (!state_->SetAnimation(0, name, loop)) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::AddCompleteHandler(const void* owner, std::function<void()> fn) {
    completeSubs_.push_back({owner, std::move(fn)});
}

void SkeletonGraphic::RemoveCompleteHandler(const void* owner) {
    // Drops every handler of that owner, as one owner may have added several.
    std::erase_if(completeSubs_, [owner](const CompleteSub& s) { return s.owner == owner; });
}

void SkeletonGraphic::Complete() {
    // Update can call this every frame once the timer has run out; the flag lets only the first
    // call through.
    if (completed_) return;
    completed_ = true;
    // A handler may remove handlers or close the form that holds this graphic.
    auto subs = completeSubs_;
    for (auto& s : subs)
        if (s.fn) s.fn();
}

void SkeletonGraphic::Update() {
    float dt = Time::unscaledDeltaTime() * timeScale;
    // Counts scaled seconds: with timeScale 2, a fallbackClipSeconds of 1 is over after half a
    // real second.
    time_ += dt;
    EnsureLoaded();
    if (state_) {
        state_->Update(dt);
        if (!skeleton_) return;
        state_->Apply(*skeleton_);
        skeleton_->UpdateWorldTransform();
        // A clip the data lacks never starts; it still ends, so nothing waits on it forever.
        if (!startingLoop && !state_->GetCurrent(0) && time_ >= fallbackClipSeconds) Complete();
    } else if (!startingLoop && !startingAnimation.empty() && time_ >= fallbackClipSeconds) {
        Complete();
    }
}

// The first slot whose attachment names a texture decides the image for the whole graphic.
// Otherwise the fallback sprite is looked up and cached in mutable members, again only when its
// name changes, so a failed lookup is not repeated.
std::string SkeletonGraphic::MeshTexture() const {
    if (skeleton_) {
        const auto& slots = skeleton_->Slots();
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i].attachment) continue;
            const AttachmentData* a =
                data_->FindAttachment(static_cast<int>(i), *slots[i].attachment, skeleton_->Skin());
            if (a && !a->texturePath.empty()) return a->texturePath;
        }
    }
    if (resolved_ != fallbackSprite) {
        resolved_ = fallbackSprite;
        sprite_ = fallbackSprite.empty() ? nullptr : UISprites::Find(fallbackSprite);
    }
    return sprite_ ? sprite_->texturePath : std::string();
}

void SkeletonGraphic::OnPopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    auto* rt = rectTransform();
    if (!rt) return;
    EnsureLoaded();
    if (skeleton_) {
        // One texture per graphic: the skeleton's own atlas image.
        std::string texture = MeshTexture();
        IRenderer* r = Loop::Instance().Renderer();
        Vector2 size{};
        if (r && !texture.empty()) size = r->TextureSize(UISprites::GetTexture(*r, texture));
        Rect box = rt->rect();
        Vector2 origin{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
        const auto& slots = skeleton_->Slots();
        for (size_t i = 0; i < slots.size(); ++i) {
            const Slot& s = slots[i];
            if (!s.attachment) continue;
            const AttachmentData* a = data_->FindAttachment(static_cast<int>(i), *s.attachment, skeleton_->Skin());
            // The mesh is drawn with a single texture, so attachments from another image are
            // skipped, as are slots with a bone index out of range.
            if (!a || a->texturePath != texture || s.bone < 0 || s.bone >= static_cast<int>(skeleton_->Bones().size()))
                continue;
            const Bone& bone = skeleton_->Bones()[s.bone];
            float rad = a->rotation * 3.14159265358979f / 180.0f;
            float cs = std::cos(rad), sn = std::sin(rad);
            float hw = a->width * 0.5f, hh = a->height * 0.5f;
            // Corners bottom-left, top-left, top-right, bottom-right, as the uvs run.
            const Vector2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
            Rect px = a->sourcePixels;
            Rect uv{0, 0, 1, 1};
            if (size.x > 0 && size.y > 0)
                uv = {px.x / size.x, 1 - (px.y + px.height) / size.y, px.width / size.x, px.height / size.y};
            const Vector2 uvs[4] = {
                {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
            Color c{s.color.r * color.r, s.color.g * color.g, s.color.b * color.b, s.color.a * color.a};
            int b = mesh.currentVertCount();
            for (int k = 0; k < 4; ++k) {
                // Turns the corner about the attachment's centre, then shifts it to its place on
                // the bone. At 90 degrees a corner (1, 0.5) becomes (x - 0.5, y + 1).
                Vector2 p{a->x + local[k].x * cs - local[k].y * sn, a->y + local[k].x * sn + local[k].y * cs};
                Vector2 w = bone.LocalToSkeleton(p);
                mesh.AddVert(
                    {{origin.x + w.x * UnitsPerSkeletonUnit, origin.y + w.y * UnitsPerSkeletonUnit, 0}, c, uvs[k]});
            }
            mesh.AddTriangle(b, b + 1, b + 2);
            mesh.AddTriangle(b + 2, b + 3, b);
        }
        return;
    }
    // Called for its side effect: it refreshes sprite_.
    MeshTexture();
    if (!sprite_) return;
    // The fallback keeps the sprite's aspect inside the rectangle and bobs along its up axis.
    Rect r = rt->rect();
    float sa = sprite_->rect.height > 0 ? sprite_->rect.width / sprite_->rect.height : 1;
    float w = r.width, h = r.width / sa;
    // Fits by width first, then by height if that is too tall. In a 100 by 100 rectangle, a 50 by
    // 100 sprite first gets a height of 200, so it ends up 50 by 100.
    if (h > r.height) {
        h = r.height;
        w = h * sa;
    }
    // One cycle per second of time_: with an amplitude of 12 the offset is 0 at the start, 12 at
    // half a second and 0 again at one.
    float bob = bobAmplitude * 0.5f * (1 - std::cos(time_ * 6.2831855f));
    Rect q{r.x + (r.width - w) / 2, r.y + (r.height - h) / 2 - bob, w, h};
    mesh.AddRect(q, color, UISprites::UVOf(*sprite_));
}

}  // namespace Engine
