// The engine's one animation module: tweens and sequences (appends, joins, inserts, intervals and
// callbacks on one timeline) with a delay, an easing curve and loops. Each tween has an owner (any
// pointer) so that its owner can kill it; a tween of a transform also dies with that transform's
// object, and one given an owner object dies with that object. Finished tweens are killed and freed
// unless auto-kill is off; a killed tween never calls back again.
//
// Every tween lives in a runner. The engine's own runner (the one Tweens::To and friends use) runs
// once a frame in the tween phase, in creation order, and each tween reads the clock it names:
// Unscaled (the real frame time; the default), FrameTime (the frame time scaled by the time scale),
// OwnerPaused (the real frame time, standing still while its owner object is inactive). A runner
// someone else holds (the battle's) runs when its holder calls Update, on the time the holder passes.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Tween/Ease.h"

namespace Engine {

class Transform;
class GameObject;
class Sequence;
class Tween;
class TweenRunner;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

enum class TweenClock { Unscaled = 0, FrameTime, OwnerPaused };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(float seconds);
    // loops = -1 repeats for ever.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr SetOwner(const void* owner);
    // The owner is an object: the tween dies with it (and OwnerPaused stands still while it is inactive).
    TweenPtr SetOwnerObject(GameObject* owner);
    TweenPtr SetClock(TweenClock clock);
    TweenPtr SetAutoKill(bool autoKill);
    TweenPtr OnStart(std::function<void()> fn);
    TweenPtr OnUpdate(std::function<void()> fn);
    TweenPtr OnComplete(std::function<void()> fn);
    TweenPtr OnKill(std::function<void()> fn);

    // Stops for good; with complete, jumps to the end first (and calls OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end (the end of the last loop; not for infinite loops).
    void Complete();
    void Pause() { playing_ = false; }
    void Play() { playing_ = true; }
    // Back to the start and playing (auto-kill off keeps a finished tween for this).
    void Restart();

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !finished_; }
    bool IsComplete() const { return finished_; }
    const void* Owner() const { return owner_; }
    const void* Target() const { return target_; }
    TweenClock Clock() const { return clock_; }
    float Delay() const { return delay_; }
    // One loop's length, or every loop's (-1 for infinite loops).
    float Duration(bool includeLoops = true) const;
    // Seconds played after the delay, over all loops.
    float Elapsed() const { return elapsed_; }
    int CompletedLoops() const;

    // Internal: advances by dt seconds.
    void Advance(float dt);

protected:
    Tween() = default;
    friend class Sequence;
    friend class Tweens;
    friend class TweenRunner;
    // Goes to position p (seconds after the delay, over all loops); fires callbacks on the way.
    void GoTo(float p);
    // Called the first time the tween runs, to capture start values.
    virtual void Startup() {}
    // Applies one loop's eased progress (or, for a sequence, its local time).
    virtual void Apply(float loopTime, float previousLoopTime, int loop, bool backwards) = 0;
    virtual float LoopDuration() const = 0;
    void MarkKilled();
    // Driven by a sequence: back to the start, and to a time that includes the delay.
    void nestedReset();
    void nestedGoTo(float localWithDelay);
    // Back to a new tween's settings (a runner reuses its finished sequences).
    void ResetSettings();

    Ease ease_ = Ease::Unset;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    const void* owner_ = nullptr;
    const void* target_ = nullptr;
    bool autoKill_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool finished_ = false;
    bool killed_ = false;
    bool nested_ = false;      // inside a sequence: the sequence drives it
    bool fresh_ = true;        // not yet run by its runner
    bool recyclable_ = false;  // a sequence its runner made, reusable once nothing holds it
    TweenClock clock_ = TweenClock::Unscaled;
    GameObject* ownerObject_ = nullptr;
    TweenRunner* runner_ = nullptr;
    float delayElapsed_ = 0;
    float elapsed_ = 0;
    std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;
};

// A tween of a value between a start (taken when the tween starts) and an end.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    ValueTween(Getter get, Setter set, T end, float duration)
        : get_(std::move(get)), set_(std::move(set)), end_(end), duration_(duration) {}
    // Starts from this value instead of the getter's.
    std::shared_ptr<ValueTween> From(T start) {
        from_ = start;
        hasFrom_ = true;
        return std::static_pointer_cast<ValueTween>(shared_from_this());
    }

protected:
    void Startup() override {
        if (!hasFrom_) from_ = get_();
    }
    void Apply(float loopTime, float, int loop, bool backwards) override;
    float LoopDuration() const override { return duration_; }

private:
    Getter get_;
    Setter set_;
    T from_{};
    T end_;
    float duration_;
    bool hasFrom_ = false;
};

// Elements placed on a timeline: tweens, intervals and callbacks.
class Sequence : public Tween {
public:
    Sequence() = default;
    // Places a tween at the end of the sequence.
    SequencePtr Append(TweenPtr tween);
    // Places a tween at the start time of the last appended or joined element.
    SequencePtr Join(TweenPtr tween);
    SequencePtr Insert(float atPosition, TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> fn);
    // Appends a tween that calls onProgress with its linear progress 0..1 (1 at its end).
    SequencePtr AppendProgress(float seconds, std::function<void(float)> onProgress);
    SequencePtr InsertCallback(float atPosition, std::function<void()> fn);

    // The shared settings, typed for chaining.
    SequencePtr SetDelay(float seconds);
    SequencePtr SetLoops(int loops, LoopType type = LoopType::Restart);
    SequencePtr SetOwner(const void* owner);
    SequencePtr SetOwnerObject(GameObject* owner);
    SequencePtr SetClock(TweenClock clock);
    SequencePtr SetAutoKill(bool autoKill);
    SequencePtr SetEase(Ease ease);
    SequencePtr OnComplete(std::function<void()> fn);
    SequencePtr OnKill(std::function<void()> fn);

protected:
    void Apply(float loopTime, float previousLoopTime, int loop, bool backwards) override;
    float LoopDuration() const override { return duration_; }

private:
    struct Element {
        float start = 0;
        TweenPtr tween;                  // or
        std::function<void()> callback;  // at start
    };
    friend class Tweens;
    friend class TweenRunner;
    SequencePtr Self();
    bool Adopt(const TweenPtr& tween);
    // Empty and back to a new sequence's settings, its element storage kept.
    void Recycle();
    // Kills the nested tweens of an owner or target; returns how many.
    int KillNested(const void* owner);
    std::vector<Element> elements_;
    float duration_ = 0;
    float lastStart_ = 0;
};

// A set of tweens run together in creation order. The engine's own runner is Main(); a holder may
// keep its own and call Update itself, so that its tweens run at its point of the frame and on its
// time. A runner's tweens die with it, without calling back.
class TweenRunner {
public:
    // NextUpdate: a tween made during an update first runs in the next one, on that update's time.
    // SamePassFromZero: a tween first runs at time 0, in the update it was made in (or the next one).
    enum class Start { NextUpdate, SamePassFromZero };
    explicit TweenRunner(Start start = Start::NextUpdate);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner& Main();

    // A new empty sequence in this runner.
    SequencePtr Sequence();
    // Moves a tween that is in no sequence into this runner.
    void Add(const TweenPtr& tween);
    void Remove(Tween* tween);

    // Runs every tween: Unscaled and OwnerPaused read unscaledDt, FrameTime reads scaledDt.
    void Update(float unscaledDt, float scaledDt);
    // A holder's update: every clock reads dt.
    void Update(float dt) { Update(dt, dt); }

    // Kills this runner's tweens of an owner (or target object); returns how many.
    int KillAll(const void* owner, bool complete = false);
    void KillAll();
    int ActiveCount() const;
    bool IsTweening(const void* owner) const;
    // Drops every tween without calling back.
    void Reset();

private:
    friend class Tweens;
    // Moves the finished sequences nothing else holds to spare_, emptied (a hit's flash should not
    // allocate a sequence each time).
    void KeepSpareSequences();
    Start start_;
    std::vector<TweenPtr> active_;  // creation order
    std::vector<SequencePtr> spare_;
    std::vector<SequencePtr> leaving_;
    std::vector<TweenPtr> killScratch_;
    int updating_ = 0;
};

// Creating, running and killing tweens in the engine's own runner.
class Tweens {
public:
    // A value from the getter's current value to end.
    static std::shared_ptr<ValueTween<float>> To(std::function<float()> getter, std::function<void(float)> setter,
                                                 float end, float duration);
    static std::shared_ptr<ValueTween<Vector2>> To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                                                   Vector2 end, float duration);
    static std::shared_ptr<ValueTween<Vector3>> To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                                   Vector3 end, float duration);
    static std::shared_ptr<ValueTween<Color>> To(std::function<Color()> getter, std::function<void(Color)> setter,
                                                 Color end, float duration);

    // Transform tweens (owner defaults to the transform's object; they die with it).
    static TweenPtr Move(Transform* t, Vector3 end, float duration);
    static TweenPtr MoveX(Transform* t, float end, float duration);
    static TweenPtr MoveY(Transform* t, float end, float duration);
    static TweenPtr LocalMove(Transform* t, Vector3 end, float duration);
    static TweenPtr LocalMoveX(Transform* t, float end, float duration);
    static TweenPtr LocalMoveY(Transform* t, float end, float duration);
    static TweenPtr Scale(Transform* t, Vector3 end, float duration);
    static TweenPtr Scale(Transform* t, float end, float duration);
    // World position along the Bézier curve of the control points (first = start, last = end).
    static TweenPtr BezierMove(Transform* t, std::vector<Vector3> controlPoints, float duration);
    // A tween that changes nothing for a while (a pause inside a sequence).
    static TweenPtr Wait(float duration);
    // Calls onProgress with the linear progress 0..1 every update for that long (1 at the end).
    static TweenPtr Progress(float duration, std::function<void(float)> onProgress);
    static SequencePtr Sequence();

    // Kills every tween of an owner (or target object) in every runner; returns how many.
    static int KillAll(const void* owner, bool complete = false);
    // Kills every tween of the engine's runner.
    static void KillAll();
    static int ActiveCount();
    // Whether an owner (or target object) has a live tween in any runner.
    static bool IsTweening(const void* owner);

    // Advances every tween of the engine's runner by dt seconds, whatever its clock (the loop runs
    // the runner on the frame's clocks).
    static void Update(float dt);
    // Registers the update in the main loop's tween phase unless it is registered already.
    static void EnsureInstalled();
    // Drops every tween without calling back (between tests).
    static void Reset();

    // Internal.
    static void Add(const TweenPtr& tween);
    static void Remove(Tween* tween);
    static void GuardTarget(GameObject* target);

private:
    static TweenPtr OnTransform(Transform* t, TweenPtr tween);
};

extern template class ValueTween<float>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Color>;

// Point on the Bézier curve of the control points at t in [0, 1].
Vector3 BezierPoint(const std::vector<Vector3>& controlPoints, float t);

}  // namespace Engine
