/*
 * Plays animation clips on numbered tracks, where one entry is current and later ones wait in a
 * queue. Update moves each current entry forward, fires event and completion handlers as time
 * passes them, and hands over to the queue when the next entry is due. Apply and CapturePose only
 * read the resulting times. Handlers may change tracks in the middle of an update, so replaced
 * entries are parked in retired_ and recycled through spare_ only once no update is running.
 */
#include "Engine/Skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "Engine/Debug.h"
#include "Engine/Skeleton/Skeleton.h"

namespace Engine {

// Looping entries already hold a time within the clip. Others keep counting past the end, so the
// clamp makes them hold the last pose.
float TrackEntry::AnimationTime() const {
    float d = clip_->duration;
    if (d <= 0) return 0;
    if (loop) return trackTime_;
    return std::min(trackTime_, d);
}

// For a loop this is the total played time: three loops of a 2 second clip plus 0.5 gives 6.5.
float TrackEntry::TrackTime() const {
    if (!loop || loops_ == 0) return trackTime_;
    return static_cast<float>(static_cast<double>(loops_) * clip_->duration + trackTime_);
}

namespace {
// Completions fired for one looping entry in one update; a longer jump skips the loops between.
constexpr int kMaxLoopsPerUpdate = 1000;
}  // namespace

// A null data is accepted; SetAnimation and AddAnimation then log an error and return null.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

std::unique_ptr<TrackEntry> AnimationState::NewEntry() {
    if (spare_.empty()) return std::make_unique<TrackEntry>();
    std::unique_ptr<TrackEntry> e = std::move(spare_.back());
    spare_.pop_back();
    *e = TrackEntry{};
    return e;
}

// Takes ownership but keeps the object alive, so its address cannot be reused while Advance still
// compares against it.
void AnimationState::Retire(std::unique_ptr<TrackEntry> e) {
    if (e) retired_.push_back(std::move(e));
}

void AnimationState::FreeRetired() {
    // Kept for reuse, up to a handful; a wild caller must not grow the spares without bound.
    for (auto& e : retired_)
        if (spare_.size() < 16) spare_.push_back(std::move(e));
    retired_.clear();
}

// The caller must have checked the range. Growing may move the tracks, which invalidates
// references obtained earlier.
AnimationState::Track& AnimationState::GetTrack(int track) {
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
    return tracks_[track];
}

namespace {
// Tracks are layers of clips; a handful is plenty, and a wild index must not allocate millions.
constexpr int kMaxTracks = 32;
}  // namespace

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const AnimationClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
    if (track < 0 || track >= kMaxTracks) {
        Debug::LogError("animation track " + std::to_string(track) + " out of range for " + name);
        return nullptr;
    }
    if (!clip) {
        Debug::LogError("animation not found: " + name + (data_ ? " in skeleton " + data_->Name() : ""));
        return nullptr;
    }
    Track& t = GetTrack(track);
    // An entry whose handler is running must outlive this call.
    Retire(std::move(t.current));
    for (auto& q : t.queue) Retire(std::move(q));
    t.queue.clear();
    // Outside an update the old entries can be recycled at once, so a pointer returned earlier for
    // this track may soon refer to a different animation.
    if (!updating_) FreeRetired();
    auto e = NewEntry();
    e->track_ = track;
    e->clip_ = clip;
    e->loop = loop;
    e->started_ = true;
    t.current = std::move(e);
    return t.current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
    if (track < 0 || track >= kMaxTracks) {
        Debug::LogError("animation track " + std::to_string(track) + " out of range for " + name);
        return nullptr;
    }
    if (!clip) {
        Debug::LogError("animation not found: " + name + (data_ ? " in skeleton " + data_->Name() : ""));
        return nullptr;
    }
    Track& t = GetTrack(track);
    auto e = NewEntry();
    e->track_ = track;
    e->clip_ = clip;
    e->loop = loop;
    TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    // With nothing to follow, the delay is a plain wait before the start. A zero delay starts now,
    // so Apply shows the entry even before the next Update.
    if (!last) {
        e->delay = std::max(0.0f, delay);
        e->delayLeft_ = e->delay;
        e->started_ = e->delayLeft_ <= 0;
        t.current = std::move(e);
        return t.current.get();
    }
    // The delay counts from the start of the previous entry. Zero or less is relative to its
    // clip's end: after a 2 second clip, -0.5 gives 1.5, an early start by half a second.
    e->delay = delay > 0 ? delay : std::max(0.0f, last->clip_->duration + delay);
    t.queue.push_back(std::move(e));
    return t.queue.back().get();
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].current.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[track];
    Retire(std::move(t.current));
    for (auto& q : t.queue) Retire(std::move(q));
    t.queue.clear();
    if (!updating_) FreeRetired();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

// Leaving out the end lets adjoining spans share a boundary without firing its event twice. The
// early break relies on events sorted by time.
void AnimationState::FireSpan(TrackEntry& e, float from, float to, bool includeEnd) {
    // Events in [from, to), and at to itself when the span ends the clip.
    int index = e.track_;
    for (const AnimationEventData& ev : e.clip_->events) {
        if (ev.time < from) continue;
        if (ev.time > to || (ev.time == to && !includeEnd)) break;
        if (onEvent) onEvent(e, ev.name);
        // The handler may have replaced or cleared this entry, whose remaining events must then
        // stay silent.
        if (tracks_[index].current.get() != &e) return;
    }
}

void AnimationState::Advance(int index, float dt) {
    // Handlers may add tracks, so the track is looked up again after each of them.
    TrackEntry* e = tracks_[index].current.get();
    // Each pass plays one entry. The bound stops a long chain of zero-delay entries from holding
    // up a single update; the rest continue in the next one.
    for (int guard = 0; e && guard < 64; ++guard) {
        if (!e->started_) {
            if (e->delayLeft_ > dt) {
                e->delayLeft_ -= dt;
                return;
            }
            // Only time beyond the wait is played: with 0.04 left and a dt of 0.1, the entry
            // advances by 0.06.
            dt -= e->delayLeft_;
            e->delayLeft_ = 0;
            e->started_ = true;
        }
        float scale = e->timeScale;
        float step = dt * scale;
        float d = e->clip_->duration;
        bool looping = e->loop && d > 0;
        float from = e->trackTime_;
        float to = from + step;
        // The next queued entry takes over once this one has played for its delay.
        TrackEntry* next = tracks_[index].queue.empty() ? nullptr : tracks_[index].queue.front().get();
        float leftover = -1;
        if (next) {
            double played = looping ? static_cast<double>(e->loops_) * d + from : from;
            if (played + step >= next->delay) {
                // Leftover is in unscaled time, since the next entry has its own scale. At 1.4
                // with scale 2, dt 0.3 and a delay of 1.5, this entry stops at 1.5 and 0.25 passes
                // on.
                leftover = scale > 0 ? static_cast<float>((played + step - next->delay) / scale) : 0;
                to = from + std::max(0.0f, static_cast<float>(next->delay - played));
            }
        }
        int trackIndex = e->track_;
        if (d <= 0) {
            e->trackTime_ = to;
            // A clip without length completes once, or on every update when looping.
            if (!e->completed_ || e->loop) {
                FireSpan(*e, 0, 0, true);
                if (tracks_[index].current.get() != e) return;
                e->completed_ = !e->loop;
                if (onComplete) onComplete(*e);
                if (tracks_[index].current.get() != e) return;
            }
        } else if (!looping) {
            // Time runs on past the clip's end because a queued entry's delay may be longer than
            // the clip.
            e->trackTime_ = to;
            if (!e->completed_) {
                bool ends = to >= d;
                FireSpan(*e, from, std::min(to, d), ends);
                if (tracks_[index].current.get() != e) return;
                if (ends) {
                    e->completed_ = true;
                    if (onComplete) onComplete(*e);
                    if (tracks_[index].current.get() != e) return;
                }
            }
        } else {
            // Time within the loop stays in [0, d): each completed loop subtracts d exactly once.
            float a = from, b = to;
            for (int n = 0; b >= d; ++n) {
                if (n == kMaxLoopsPerUpdate) {
                    // The remaining loops are counted without handlers. With d = 1 and b = 1500.5,
                    // 1000 completions fire, b is then 500.5, loops_ gains 500 and b becomes 0.5.
                    double whole = std::floor(static_cast<double>(b) / d);
                    e->loops_ += static_cast<long long>(whole);
                    b = static_cast<float>(b - whole * d);
                    if (b >= d || b < 0) b = 0;
                    a = 0;
                    break;
                }
                FireSpan(*e, a, d, true);
                if (tracks_[index].current.get() != e) return;
                // Updated before the handler runs, so TrackTime() there reads exactly the finished
                // loops.
                ++e->loops_;
                e->trackTime_ = 0;
                if (onComplete) onComplete(*e);
                if (tracks_[index].current.get() != e) return;
                b -= d;
                a = 0;
            }
            e->trackTime_ = b;
            FireSpan(*e, a, b, false);
            if (tracks_[index].current.get() != e) return;
        }
        // A negative leftover means the next entry is not due yet.
        if (leftover < 0 || tracks_[index].queue.empty()) return;
        // Hand over to the queued entry with the time left in this update.
        Retire(std::move(tracks_[index].current));
        tracks_[index].current = std::move(tracks_[index].queue.front());
        tracks_[index].queue.erase(tracks_[index].queue.begin());
        e = tracks_[index].current.get();
        e->track_ = trackIndex;
        e->started_ = true;
        // The wait was already served while the previous entry played.
        e->delayLeft_ = 0;
        dt = leftover;
    }
}

void AnimationState::Update(float dt) {
    if (dt < 0) dt = 0;
    // A counter, so an Update called from a handler leaves recycling to the outermost one.
    ++updating_;
    // The size is read again each pass, so a track added by a handler also advances in this
    // update.
    for (size_t i = 0; i < tracks_.size(); ++i) Advance(static_cast<int>(i), dt);
    --updating_;
    if (!updating_) FreeRetired();
}

// Tracks are applied in ascending order over the setup pose; entries still waiting out their delay
// are skipped.
void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetToSetupPose();
    for (const Track& t : tracks_)
        if (t.current && t.current->started_) ApplyAnimation(*t.current->clip_, t.current->AnimationTime(), skeleton);
}

// Records what Apply would use, so ApplyPose can rebuild the pose later without this state. The
// layers refer to the clips, which must still exist by then.
void AnimationState::CapturePose(std::vector<PoseLayer>& out) const {
    out.clear();
    for (const Track& t : tracks_)
        if (t.current && t.current->started_) out.push_back({t.current->clip_, t.current->AnimationTime()});
}

void AnimationState::ApplyPose(const std::vector<PoseLayer>& layers, Skeleton& skeleton) {
    skeleton.SetToSetupPose();
    for (const PoseLayer& l : layers) ApplyAnimation(*l.clip, l.time, skeleton);
}

}  // namespace Engine
