// Tracks of clips playing on a skeleton: each track plays one entry at a time and may hold a queue of
// entries waiting to start. Events and completions fire during Update, in time order; every event
// time passed in one long update fires, and a looping entry completes at the end of each loop.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/SkeletonData.h"

namespace Engine {

class Skeleton;

class TrackEntry {
public:
    int TrackIndex() const { return track_; }
    const AnimationClip* Animation() const { return clip_; }
    const std::string& AnimationName() const { return clip_->name; }
    bool Loop() const { return loop; }
    // Seconds this entry has played (after its delay).
    float TrackTime() const;
    // Time within the clip: wraps for a looping entry, holds at the end otherwise.
    float AnimationTime() const;
    // A non-looping entry that has played to its end.
    bool IsComplete() const { return completed_; }

    bool loop = false;
    // Seconds to wait (on the track's clock) before the entry starts.
    float delay = 0;
    // Kept for callers that set it; clips switch without blending.
    float mixDuration = 0;
    float timeScale = 1;

private:
    friend class AnimationState;
    int track_ = 0;
    const AnimationClip* clip_ = nullptr;
    // A looping entry keeps its time within the clip and counts whole loops apart, so long runs
    // neither lose precision nor wrap wrongly; trackTime_ then holds only the time within the loop.
    float trackTime_ = 0;
    long long loops_ = 0;
    float delayLeft_ = 0;
    bool started_ = false;
    bool completed_ = false;
};

class AnimationState {
public:
    using EventHandler = std::function<void(TrackEntry&, const std::string& eventName)>;
    using CompleteHandler = std::function<void(TrackEntry&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Plays a clip now, dropping what the track played and queued. Null (and a log line) when the
    // clip does not exist; the track is then left as it was.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues a clip after the last one of the track. delay > 0: seconds after the previous entry
    // starts; delay <= 0: the previous entry's duration plus delay. On an empty track: delay from now.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    // The entry now playing on a track, or null.
    TrackEntry* GetCurrent(int track);
    void ClearTracks();
    void ClearTrack(int track);

    // Advances every track by dt seconds (already scaled), firing events and completions.
    void Update(float dt);
    // Poses the skeleton at the current time of every track (higher tracks over lower ones).
    void Apply(Skeleton& skeleton) const;

    // What a pose is made of: the clip and its time on each playing track, lowest track first.
    // Kept after an update, it lets the pose be worked out later, only if something reads it.
    struct PoseLayer {
        const AnimationClip* clip;
        float time;
    };
    void CapturePose(std::vector<PoseLayer>& out) const;
    static void ApplyPose(const std::vector<PoseLayer>& layers, Skeleton& skeleton);

    EventHandler onEvent;
    CompleteHandler onComplete;

    // Hints for a pass over many skeletons: what Update will read, the tracks, then their entries.
    void PrefetchTracks() const { __builtin_prefetch(tracks_.data()); }
    void PrefetchEntries() const {
        for (const Track& t : tracks_) __builtin_prefetch(t.current.get());
    }

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;  // a few at most; front first
    };
    Track& GetTrack(int track);
    // A fresh entry, reusing one that ended: units switch clips many times a second.
    std::unique_ptr<TrackEntry> NewEntry();
    void Retire(std::unique_ptr<TrackEntry> e);
    void FreeRetired();
    void Advance(int track, float dt);
    void FireSpan(TrackEntry& e, float from, float to, bool includeEnd);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    // Entries replaced while a handler of theirs runs; freed after the update.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    std::vector<std::unique_ptr<TrackEntry>> spare_;
    int updating_ = 0;
};

}  // namespace Engine
