/*
 * Runs tweens: values, or sequences of them, moved over time. A runner's Update hands each of its
 * tweens a time step; Advance spends the delay, GoTo splits the time into loops, and Apply writes
 * the eased value or positions a sequence's children. A tween's runner_ names the list that drives
 * it, while a nested tween has none and moves only through its sequence. Kills during an update
 * only mark the tween, and the list is compacted once the update ends. The registry of runners
 * lets a kill by owner reach all of them.
 */
#include "Engine/Tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Debug.h"
#include "Engine/Loop.h"
#include "Engine/Object.h"
#include "Engine/Time.h"

namespace Engine {

namespace {

struct Registry {
    std::vector<TweenRunner*> runners;  // every runner alive, the engine's first
    std::vector<TweenRunner*> killScratch;
    int hookId = 0;
};
// Never destroyed: tween targets may be freed during static destruction at exit.
Registry& R() {
    static Registry* r = new Registry;
    return *r;
}

// Total length of an endless tween, so the clamp and the end test in GoTo do not stop it.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

template <class T>
T LerpValue(T a, T b, float t) {
    return a + (b - a) * t;
}
template <>
Color LerpValue(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <class T>
T AddValue(T a, T b) {
    return a + b;
}
template <>
Color AddValue(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// Used with AddValue and MulValue to shift the range of incremental loops.
template <class T>
T SubValue(T a, T b) {
    return a - b;
}
template <>
Color SubValue(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <class T>
T MulValue(T a, float s) {
    return a * s;
}
template <>
Color MulValue(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// Kills the tweens of an object when the object goes away.
class TweenTargetGuard : public Component {
public:
    // The pointer serves as a key: a kill by owner compares it and does not read through it, so it
    // works while the object is being torn down.
    explicit TweenTargetGuard(GameObject* target) : target_(target) {}
    ~TweenTargetGuard() override { Tweens::KillAll(target_); }

private:
    GameObject* target_;
};

}  // namespace

// ---- Tween ----

Tween::~Tween() = default;

// Setters return the tween for chaining. shared_from_this requires that a shared_ptr already holds
// the tween.
TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1, which means endless; 0 is raised to one loop.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::SetOwner(const void* owner) {
    owner_ = owner;
    // A plain owner is only a key for kills, so the object that TweenClock::OwnerPaused asks about
    // is dropped.
    ownerObject_ = nullptr;
    return shared_from_this();
}
// Besides the kill key, this records the object whose active state can hold the tween back, and
// guards it so that its destruction kills the tween.
TweenPtr Tween::SetOwnerObject(GameObject* owner) {
    owner_ = owner;
    ownerObject_ = owner;
    Tweens::GuardTarget(owner);
    return shared_from_this();
}
TweenPtr Tween::SetClock(TweenClock clock) {
    clock_ = clock;
    return shared_from_this();
}
TweenPtr Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return shared_from_this();
}
TweenPtr Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return shared_from_this();
}

// Length without the delay: a loop of 2 with 3 loops gives 6. Endless tweens return -1, which
// callers must not add up as a time.
float Tween::Duration(bool includeLoops) const {
    float d = LoopDuration();
    if (!includeLoops) return d;
    if (loops_ < 0) return -1;
    return d * static_cast<float>(loops_);
}

int Tween::CompletedLoops() const {
    float d = LoopDuration();
    // With no length there is nothing to divide by, so the loops count as done all together when
    // the tween finishes.
    if (d <= 0) return finished_ ? loops_ : 0;
    int n = static_cast<int>(std::floor(elapsed_ / d));
    return loops_ < 0 ? n : std::min(n, loops_);
}

// The flag is set first, so a kill from inside the callback returns at once. The kill callback is
// moved out and the others cleared before it runs, which also releases what they captured.
void Tween::MarkKilled() {
    if (killed_) return;
    killed_ = true;
    auto fn = std::move(onKill_);
    onStart_ = onUpdate_ = onComplete_ = onKill_ = nullptr;
    if (fn) fn();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // Removal from the runner may drop the last other reference, and members are still read after
    // the callbacks.
    auto keep = shared_from_this();
    if (complete) Complete();
    MarkKilled();
    // A nested tween is in no runner's list; its sequence skips it by the killed flag.
    if (!nested_) Tweens::Remove(this);
}

// Treats the delay as served and jumps to the end, so the usual callbacks and the automatic kill
// still happen. An endless tween has no end to jump to and is left alone.
void Tween::Complete() {
    if (killed_ || finished_ || loops_ < 0) return;
    auto keep = shared_from_this();
    delayElapsed_ = delay_;
    GoTo(Duration(true));
}

// Leaves started_ as it is, so Startup and the start callback do not run a second time. A killed
// tween cannot be brought back this way.
void Tween::Restart() {
    if (killed_) return;
    elapsed_ = 0;
    delayElapsed_ = 0;
    finished_ = false;
    playing_ = true;
}

void Tween::Advance(float dt) {
    if (killed_ || !playing_ || finished_) return;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time beyond the delay goes into the tween: with a delay of 1, 0.9 already waited and a
        // step of 0.3, the tween moves by 0.2.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    GoTo(elapsed_ + dt);
}

// Moves to absolute time p, counted over all loops and without the delay. The first call also runs
// Startup and the start callback. Since callbacks can kill the tween, the killed flag is checked
// again after each stage.
void Tween::GoTo(float p) {
    if (killed_) return;
    auto keep = shared_from_this();  // a callback may drop the last other reference
    bool first = !started_;
    if (first) {
        started_ = true;
        Startup();
        if (onStart_) {
            // A copy is called because a kill inside the callback clears the member, which would
            // destroy the function while it runs. The update and complete callbacks are treated
            // the same way.
            auto fn = onStart_;
            fn();
            if (killed_) return;
        }
    }
    float d = LoopDuration();
    float full = loops_ < 0 ? kInfinity : d * static_cast<float>(loops_);
    p = std::max(0.0f, std::min(p, full));
    float prev = elapsed_;
    elapsed_ = p;
    // Yoyo plays loops 1, 3, 5 and so on in reverse; loop 0 runs forwards.
    auto backwards = [&](int loop) { return loopType_ == LoopType::Yoyo && (loop % 2) == 1; };
    if (d <= 0) {
        // A tween with no length gets one Apply for all its loops. If its loop count is finite,
        // full is 0 and it finishes in this same call.
        Apply(0, first ? -1 : 0, 0, false);
    } else {
        // Example with d = 2, three loops, prev = 1.5 and p = 4.5: loop 0 runs from 1.5 to 2, loop
        // 1 runs whole, and loop 2 runs from its start to 0.5.
        int loopPrev = static_cast<int>(std::floor(prev / d));
        int loopNow = static_cast<int>(std::floor(p / d));
        bool atEnd = p >= full;
        // At the very end the division gives one loop too many, such as 6 / 2 = 3 for three loops.
        // Staying on the last index with local time d lands on the end value instead of the start
        // of another loop.
        if (atEnd) loopNow = loops_ - 1;
        if (first && prev == 0) loopPrev = 0;
        // -1 tells Apply that the loop begins here, so a sequence resets its children and includes
        // callbacks placed at 0.
        float from = first ? -1 : prev - static_cast<float>(loopPrev) * d;
        // Runs out every loop passed, so callbacks inside a sequence fire once per loop.
        for (int loop = loopPrev; loop < loopNow && !killed_; ++loop) {
            Apply(d, from, loop, backwards(loop));
            from = -1;
        }
        if (killed_) return;
        float local = atEnd ? d : p - static_cast<float>(loopNow) * d;
        Apply(local, from, loopNow, backwards(loopNow));
    }
    if (killed_) return;
    if (onUpdate_) {
        auto fn = onUpdate_;
        fn();
        if (killed_) return;
    }
    if (p >= full) {
        // Set before the callback, so a Complete call from inside it does nothing.
        finished_ = true;
        if (onComplete_) {
            auto fn = onComplete_;
            fn();
        }
        // A nested tween stays alive after finishing, as its sequence may play it again in the
        // next loop.
        if (autoKill_ && !nested_) Kill();
    }
}

// ---- ValueTween ----

template <class T>
void ValueTween<T>::Apply(float loopTime, float, int loop, bool backwards) {
    // A zero duration counts as fully played. Reversal happens before easing, so a yoyo loop
    // retraces the same curve backwards.
    float t = duration_ > 0 ? loopTime / duration_ : 1.0f;
    if (backwards) t = 1 - t;
    float e = EaseValue(ease_, t);
    // Each incremental loop starts where the one before ended: from 0 to 10, loop 2 runs from 20
    // to 30.
    T from = from_;
    if (loopType_ == LoopType::Incremental && loop > 0)
        from = AddValue(from_, MulValue(SubValue(end_, from_), static_cast<float>(loop)));
    T to = loopType_ == LoopType::Incremental ? AddValue(from, SubValue(end_, from_)) : end_;
    // The setter may be empty, as in the tween Missing returns.
    if (set_) set_(LerpValue(from, to, e));
}

// The body of Apply is visible only here, so a new value type needs its own line.
template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;

// ---- Sequence ----

SequencePtr Sequence::Self() {
    // Gives the sequence type back to chained calls, where the base setters return a plain
    // TweenPtr.
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

// Takes the tween away from its runner so that only the sequence drives it. On refusal an error is
// logged and the caller adds nothing.
bool Sequence::Adopt(const TweenPtr& tween) {
    if (!tween || tween.get() == this || tween->killed_ || tween->nested_) {
        Debug::LogError("a tween can join one sequence once, and not when killed");
        return false;
    }
    // Must come before runner_ is cleared, since the runner is found through it. If that runner is
    // updating, the entry stays until compaction and is skipped because the tween is nested.
    Tweens::Remove(tween.get());
    tween->runner_ = nullptr;
    tween->nested_ = true;
    return true;
}

// Time a child takes up in its sequence: delay 0.5 and three loops of 2 give 6.5. An endless child
// counts as a single loop, 2.5 here, so the sequence keeps a finite length.
static float Span(const Tween& t) {
    float d = t.Duration(true);
    return t.Delay() + (d < 0 ? t.Duration(false) : d);
}

SequencePtr Sequence::Insert(float at, TweenPtr tween) {
    if (!Adopt(tween)) return Self();
    at = std::max(0.0f, at);
    Element e{at, tween, nullptr};
    // Kept sorted by start; equal starts stay in insertion order.
    auto pos =
        std::upper_bound(elements_.begin(), elements_.end(), at, [](float v, const Element& x) { return v < x.start; });
    elements_.insert(pos, std::move(e));
    lastStart_ = at;
    // The span is measured now, so a delay or loop count set on the child later does not lengthen
    // the sequence.
    duration_ = std::max(duration_, at + Span(*tween));
    return Self();
}

SequencePtr Sequence::Append(TweenPtr tween) {
    // duration_ includes intervals, so a gap added earlier is kept.
    return Insert(duration_, std::move(tween));
}

SequencePtr Sequence::Join(TweenPtr tween) {
    // Starts together with the tween inserted last: after one at 0 to 2 and another at 2 to 3, a
    // joined tween starts at 2.
    float at = lastStart_;
    return Insert(at, std::move(tween));
}

SequencePtr Sequence::AppendInterval(float seconds) {
    // A gap needs no element; moving the end makes the next append start later.
    duration_ += std::max(0.0f, seconds);
    return Self();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (auto& e : elements_) e.start += seconds;
    duration_ += seconds;
    // Moves with the elements, so a later Join still lines up with the same tween.
    lastStart_ += seconds;
    return Self();
}

// Leaves lastStart_ alone, so a Join after a callback still pairs with the last tween.
SequencePtr Sequence::InsertCallback(float at, std::function<void()> fn) {
    at = std::max(0.0f, at);
    auto pos =
        std::upper_bound(elements_.begin(), elements_.end(), at, [](float v, const Element& x) { return v < x.start; });
    elements_.insert(pos, Element{at, nullptr, std::move(fn)});
    duration_ = std::max(duration_, at);
    return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(duration_, std::move(fn));
}

SequencePtr Sequence::AppendProgress(float seconds, std::function<void(float)> onProgress) {
    // Built directly instead of through Tweens::Progress, so it does not enter the engine's runner
    // first.
    auto t =
        std::make_shared<ValueTween<float>>([] { return 0.0f; }, std::move(onProgress), 1.0f, std::max(0.0f, seconds));
    t->ease_ = Ease::Linear;
    return Append(t);
}

// This and the following setters repeat the base ones only to return SequencePtr, so a chain can
// go on with Append or Join.
SequencePtr Sequence::SetDelay(float s) {
    Tween::SetDelay(s);
    return Self();
}
SequencePtr Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return Self();
}
SequencePtr Sequence::SetOwner(const void* owner) {
    Tween::SetOwner(owner);
    return Self();
}
SequencePtr Sequence::SetOwnerObject(GameObject* owner) {
    Tween::SetOwnerObject(owner);
    return Self();
}
SequencePtr Sequence::SetClock(TweenClock clock) {
    Tween::SetClock(clock);
    return Self();
}
SequencePtr Sequence::SetAutoKill(bool autoKill) {
    Tween::SetAutoKill(autoKill);
    return Self();
}
SequencePtr Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return Self();
}
SequencePtr Sequence::OnComplete(std::function<void()> fn) {
    Tween::OnComplete(std::move(fn));
    return Self();
}
SequencePtr Sequence::OnKill(std::function<void()> fn) {
    Tween::OnKill(std::move(fn));
    return Self();
}

void Sequence::Apply(float loopTime, float previousLoopTime, int loop, bool backwards) {
    (void)loop;
    // previousLoopTime < 0: the loop starts here, so elements at 0 are reached too.
    float cur = loopTime;
    // The sequence's own ease bends its playhead, and with it the timing of everything inside.
    // Here Unset leaves time straight, unlike in a value tween, where it means OutQuad.
    if (ease_ != Ease::Unset && ease_ != Ease::Linear && duration_ > 0)
        cur = duration_ * EaseValue(ease_, loopTime / duration_);
    if (backwards) {
        for (auto& e : elements_) {
            if (!e.tween || e.tween->killed_) continue;
            // Mirrors the playhead: with duration 4, cur = 1 and a start of 2, the child is placed
            // at 3 - 2 = 1. A child the mirrored time has not reached is held at 0. Callbacks do
            // not run in reversed loops.
            float local = std::max(0.0f, (duration_ - cur) - e.start);
            // Needed before each placement, as nestedGoTo ignores a child already marked finished.
            e.tween->nestedReset();
            e.tween->nestedGoTo(local);
            if (killed_) return;
        }
        return;
    }
    bool fromStart = previousLoopTime < 0;
    float prev = fromStart ? 0 : previousLoopTime;
    if (fromStart)
        for (auto& e : elements_)
            if (e.tween && !e.tween->killed_) e.tween->nestedReset();
    // Indexing, as a callback may not add elements but may kill the sequence.
    for (size_t i = 0; i < elements_.size() && !killed_; ++i) {
        Element& e = elements_[i];
        if (e.callback) {
            // The window excludes prev and includes cur, so a callback at 1 runs once when updates
            // stop at 0.9, 1 and 1.1. A loop's first step also includes callbacks at 0.
            bool reached = fromStart ? e.start <= cur : (e.start > prev && e.start <= cur);
            if (reached) {
                auto fn = e.callback;
                fn();
            }
            continue;
        }
        if (!e.tween || e.tween->killed_) continue;
        if (cur < e.start) continue;
        float span = Span(*e.tween);
        // Skip tweens already run out in an earlier update of this loop.
        if (!fromStart && prev > e.start + span) continue;
        // Holds the child while its own callbacks run.
        auto keep = e.tween;
        // Capped at the span, so a long frame still lands the child on its end: start 1, span 2
        // and cur = 5 give 2.
        keep->nestedGoTo(std::min(cur - e.start, span));
    }
}

// ---- nested driving ----

void Tween::nestedReset() {
    // Rewinds time only; started_ stays set, so the start callback does not repeat in each loop.
    elapsed_ = 0;
    delayElapsed_ = 0;
    finished_ = false;
}

// Marks matching children without erasing them, because Apply may be walking elements_ at this
// moment. A child sequence that does not match is searched in turn, and the count covers those
// inner kills.
int Sequence::KillNested(const void* owner) {
    int n = 0;
    for (auto& e : elements_) {
        if (!e.tween || e.tween->killed_) continue;
        if (e.tween->owner_ == owner || e.tween->target_ == owner) {
            e.tween->MarkKilled();
            ++n;
        } else if (auto* inner = dynamic_cast<Sequence*>(e.tween.get())) {
            n += inner->KillNested(owner);
        }
    }
    return n;
}

void Tween::nestedGoTo(float localWithDelay) {
    if (killed_ || finished_) return;
    // The time passed in includes the child's delay: with a delay of 0.5, 0.3 does nothing and 0.8
    // goes to 0.3.
    float t = localWithDelay - delay_;
    if (t < 0) return;
    GoTo(t);
}

// Returns a reused tween to a blank state. A new setting must be reset here too, or it would carry
// over into the next use.
void Tween::ResetSettings() {
    ease_ = Ease::Unset;
    delay_ = 0;
    loops_ = 1;
    loopType_ = LoopType::Restart;
    owner_ = target_ = nullptr;
    autoKill_ = playing_ = true;
    started_ = finished_ = killed_ = nested_ = false;
    fresh_ = true;
    clock_ = TweenClock::Unscaled;
    ownerObject_ = nullptr;
    runner_ = nullptr;
    delayElapsed_ = elapsed_ = 0;
    onStart_ = onUpdate_ = onComplete_ = onKill_ = nullptr;
}

void Sequence::Recycle() {
    elements_.clear();
    duration_ = lastStart_ = 0;
    ResetSettings();
}

// ---- TweenRunner ----

TweenRunner::TweenRunner(Start start) : start_(start) {
    // The registry holds a raw pointer, which the destructor takes out again.
    R().runners.push_back(this);
}

TweenRunner::~TweenRunner() {
    Reset();
    // Reset keeps the list if an update is running, so the back pointers are cleared here as well;
    // tweens held elsewhere can outlive the runner.
    for (auto& t : active_)
        if (t && t->runner_ == this) t->runner_ = nullptr;
    std::erase(R().runners, this);
}

TweenRunner& TweenRunner::Main() {
    // Never destroyed, as the registry.
    static TweenRunner* main = new TweenRunner(Start::NextUpdate);
    return *main;
}

// Reuses a spare sequence when there is one. The result is already in this runner, so the caller
// must not add it again to have it play.
SequencePtr TweenRunner::Sequence() {
    SequencePtr s;
    if (spare_.empty()) {
        s = std::make_shared<Engine::Sequence>();
    } else {
        s = std::move(spare_.back());
        spare_.pop_back();
    }
    s->recyclable_ = true;
    s->ease_ = Ease::Linear;
    Add(s);
    return s;
}

void TweenRunner::Add(const TweenPtr& tween) {
    if (!tween || tween->killed_ || tween->nested_) return;
    // A second entry would advance the tween twice in each update.
    if (tween->runner_ == this) return;
    if (tween->runner_) tween->runner_->Remove(tween.get());
    // If the old runner is in the middle of an update, its entry remains for now; the changed
    // runner_ makes that runner skip and later drop it.
    tween->runner_ = this;
    active_.push_back(tween);
    // Only the engine's runner is hooked into the loop. Another runner moves when its holder calls
    // Update.
    if (this == &Main()) Tweens::EnsureInstalled();
}

void TweenRunner::Remove(Tween* tween) {
    if (tween && tween->runner_ == this && !updating_) tween->runner_ = nullptr;
    // During an update the list is compacted afterwards (killed and nested tweens leave it).
    if (updating_) return;
    std::erase_if(active_, [tween](const TweenPtr& t) { return t.get() == tween; });
}

void TweenRunner::Update(float unscaledDt, float scaledDt) {
    // A counter rather than a flag, since a callback may call Update again; the list is compacted
    // only when the outermost call ends.
    ++updating_;
    // Next update: tweens made during this update wait; same pass: the list may grow as it runs.
    size_t n = active_.size();
    for (size_t i = 0; i < active_.size() && (start_ == Start::SamePassFromZero || i < n); ++i) {
        // Copies the pointer, because a callback that adds a tween may reallocate the list.
        TweenPtr t = active_[i];
        if (!t || t->killed_ || t->nested_ || t->runner_ != this) continue;
        // While its owner is inactive the tween gets no time at all, and its delay stands still
        // too.
        if (t->clock_ == TweenClock::OwnerPaused && t->ownerObject_ && !t->ownerObject_->activeInHierarchy()) continue;
        float dt = t->clock_ == TweenClock::FrameTime ? scaledDt : unscaledDt;
        // A tween joining the running pass first shows its start value and takes real time from
        // the next update on.
        if (start_ == Start::SamePassFromZero && t->fresh_) dt = 0;
        t->fresh_ = false;
        t->Advance(dt);
    }
    --updating_;
    if (!updating_) KeepSpareSequences();
}

void TweenRunner::KeepSpareSequences() {
    // Drops entries that were killed, nested or moved to another runner. A sequence killed outside
    // an update is erased by Remove instead and does not become a spare.
    std::erase_if(active_, [this](TweenPtr& t) {
        bool gone = !t || t->killed_ || t->nested_ || t->runner_ != this;
        if (!gone) return false;
        bool mine = t && t->runner_ == this;
        // A tween that moved away already names its new runner, which must stay.
        if (mine) t->runner_ = nullptr;
        // Only this list holds it: nobody can see it again, so it may come back as a new sequence.
        if (mine && t->recyclable_ && t->killed_ && !t->nested_ && t.use_count() == 1)
            leaving_.push_back(std::static_pointer_cast<Engine::Sequence>(std::move(t)));
        return true;
    });
    // Emptied after the list is settled: dropping elements runs their captures' destructors.
    for (auto& s : leaving_) {
        s->Recycle();
        spare_.push_back(std::move(s));
    }
    leaving_.clear();
}

int TweenRunner::KillAll(const void* owner, bool complete) {
    // Null would otherwise match tweens that have no owner.
    if (!owner) return 0;
    int n = 0;
    // Every hide kills by owner: the copy's storage is kept (taken, so a kill inside a kill is safe).
    std::vector<TweenPtr> list = std::move(killScratch_);
    // Works on a copy, since Kill erases from active_ outside an update.
    list.assign(active_.begin(), active_.end());
    for (auto& t : list) {
        // Checked at each step, as the callbacks of an earlier kill may have killed or moved this
        // one.
        if (!t || t->killed_ || t->runner_ != this) continue;
        if (t->owner_ == owner || t->target_ == owner) {
            t->Kill(complete);
            ++n;
        } else if (auto* seq = dynamic_cast<Engine::Sequence*>(t.get())) {
            // A sequence that does not match stays alive and loses only its matching children.
            n += seq->KillNested(owner);
        }
    }
    // Emptied before it is stored, so the kept storage holds no tween alive between calls.
    list.clear();
    killScratch_ = std::move(list);
    return n;
}

void TweenRunner::KillAll() {
    // Copied because each kill edits the list. Unlike Reset, this runs the kill callbacks.
    std::vector<TweenPtr> list = active_;
    for (auto& t : list)
        if (t && t->runner_ == this) t->Kill();
}

// Dead entries can remain during an update, so the list's size would count too many. Paused tweens
// are included.
int TweenRunner::ActiveCount() const {
    int n = 0;
    for (auto& t : active_)
        if (t && !t->killed_ && !t->nested_ && t->runner_ == this) ++n;
    return n;
}

// Looks only at tweens the runner drives itself; a match nested inside a sequence is not found.
bool TweenRunner::IsTweening(const void* owner) const {
    for (auto& t : active_)
        if (t && !t->killed_ && t->runner_ == this && (t->owner_ == owner || t->target_ == owner)) return true;
    return false;
}

// Drops everything silently: callbacks are cleared without being called. During an update the
// entries stay, marked as killed, until compaction.
void TweenRunner::Reset() {
    for (auto& t : active_)
        if (t) {
            t->killed_ = true;
            t->onStart_ = t->onUpdate_ = t->onComplete_ = t->onKill_ = nullptr;
        }
    if (!updating_) {
        for (auto& t : active_)
            if (t && t->runner_ == this) t->runner_ = nullptr;
        active_.clear();
    }
}

// ---- Tweens ----

void Tweens::Add(const TweenPtr& tween) {
    TweenRunner::Main().Add(tween);
}

void Tweens::Remove(Tween* tween) {
    if (tween && tween->runner_) tween->runner_->Remove(tween);
}

void Tweens::EnsureInstalled() {
    Registry& r = R();
    // Asks the loop instead of relying on the stored id, so a hook that has gone is installed
    // again.
    if (Loop::Instance().HasHook(r.hookId)) return;
    r.hookId = Loop::Instance().AddHook(
        FramePhase::Tween, [](float) { TweenRunner::Main().Update(Time::unscaledDeltaTime(), Time::deltaTime()); });
}

void Tweens::Update(float dt) {
    TweenRunner::Main().Update(dt);
}

int Tweens::KillAll(const void* owner, bool complete) {
    int n = 0;
    // A copy, as a kill's callback may drop a runner; its storage is kept (taken, for nested kills).
    std::vector<TweenRunner*> runners = std::move(R().killScratch);
    runners.assign(R().runners.begin(), R().runners.end());
    for (TweenRunner* runner : runners)
        if (std::find(R().runners.begin(), R().runners.end(), runner) != R().runners.end())
            n += runner->KillAll(owner, complete);
    runners.clear();
    R().killScratch = std::move(runners);
    return n;
}

void Tweens::KillAll() {
    // Covers the engine's runner only, while the form that takes an owner goes through every
    // registered runner.
    TweenRunner::Main().KillAll();
}

int Tweens::ActiveCount() {
    return TweenRunner::Main().ActiveCount();
}

bool Tweens::IsTweening(const void* owner) {
    for (TweenRunner* runner : R().runners)
        if (runner->IsTweening(owner)) return true;
    return false;
}

void Tweens::Reset() {
    TweenRunner::Main().Reset();
}

template <class T>
static std::shared_ptr<ValueTween<T>> MakeValue(std::function<T()> g, std::function<void(T)> s, T end, float duration) {
    // A negative duration becomes 0. The tween joins the runner at once but moves only in an
    // update, so the caller can still chain settings on it.
    auto t = std::make_shared<ValueTween<T>>(std::move(g), std::move(s), end, std::max(0.0f, duration));
    Tweens::Add(t);
    return t;
}

std::shared_ptr<ValueTween<float>> Tweens::To(std::function<float()> g, std::function<void(float)> s, float end,
                                              float d) {
    return MakeValue<float>(std::move(g), std::move(s), end, d);
}
std::shared_ptr<ValueTween<Vector2>> Tweens::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end,
                                                float d) {
    return MakeValue<Vector2>(std::move(g), std::move(s), end, d);
}
std::shared_ptr<ValueTween<Vector3>> Tweens::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end,
                                                float d) {
    return MakeValue<Vector3>(std::move(g), std::move(s), end, d);
}
std::shared_ptr<ValueTween<Color>> Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end,
                                              float d) {
    return MakeValue<Color>(std::move(g), std::move(s), end, d);
}

void Tweens::GuardTarget(GameObject* target) {
    // One guard serves all tweens of an object.
    if (!target || target->GetComponent<TweenTargetGuard>()) return;
    target->AddComponent<TweenTargetGuard>(target);
}

TweenPtr Tweens::OnTransform(Transform* tr, TweenPtr t) {
    GameObject* go = tr->gameObject();
    t->owner_ = go;
    // Kept apart from owner_, so a kill by object still finds the tween after SetOwner has named
    // another owner.
    t->target_ = go;
    GuardTarget(go);
    return t;
}

namespace {
TweenPtr Missing() {
    Debug::LogError("tween of a missing transform ignored");
    // Callers get a real tween rather than null, so chained setters keep working.
    auto t = std::make_shared<ValueTween<float>>(nullptr, nullptr, 0.0f, 0.0f);
    return t;  // never added: it does nothing
}
}  // namespace

TweenPtr Tweens::Move(Transform* tr, Vector3 end, float d) {
    if (!tr) return Missing();
    // The functions hold the raw transform pointer; the guard added by OnTransform kills the tween
    // when its object is destroyed.
    return OnTransform(tr, To([tr] { return tr->position(); }, [tr](Vector3 v) { tr->SetPosition(v); }, end, d));
}
TweenPtr Tweens::MoveX(Transform* tr, float end, float d) {
    if (!tr) return Missing();
    return OnTransform(tr, To([tr] { return tr->position().x; },
                              [tr](float v) {
                                  // The position is read afresh at each step and only x replaced,
                                  // so another tween can move the other axes at the same time.
                                  Vector3 p = tr->position();
                                  p.x = v;
                                  tr->SetPosition(p);
                              },
                              end, d));
}
TweenPtr Tweens::MoveY(Transform* tr, float end, float d) {
    if (!tr) return Missing();
    return OnTransform(tr, To([tr] { return tr->position().y; },
                              [tr](float v) {
                                  Vector3 p = tr->position();
                                  p.y = v;
                                  tr->SetPosition(p);
                              },
                              end, d));
}
TweenPtr Tweens::LocalMove(Transform* tr, Vector3 end, float d) {
    if (!tr) return Missing();
    return OnTransform(tr,
                       To([tr] { return tr->localPosition(); }, [tr](Vector3 v) { tr->SetLocalPosition(v); }, end, d));
}
TweenPtr Tweens::LocalMoveX(Transform* tr, float end, float d) {
    if (!tr) return Missing();
    return OnTransform(tr, To([tr] { return tr->localPosition().x; },
                              [tr](float v) {
                                  Vector3 p = tr->localPosition();
                                  p.x = v;
                                  tr->SetLocalPosition(p);
                              },
                              end, d));
}
TweenPtr Tweens::LocalMoveY(Transform* tr, float end, float d) {
    if (!tr) return Missing();
    return OnTransform(tr, To([tr] { return tr->localPosition().y; },
                              [tr](float v) {
                                  Vector3 p = tr->localPosition();
                                  p.y = v;
                                  tr->SetLocalPosition(p);
                              },
                              end, d));
}
TweenPtr Tweens::Scale(Transform* tr, Vector3 end, float d) {
    if (!tr) return Missing();
    return OnTransform(tr, To([tr] { return tr->localScale(); }, [tr](Vector3 v) { tr->SetLocalScale(v); }, end, d));
}
TweenPtr Tweens::Scale(Transform* tr, float end, float d) {
    // A missing transform is handled by the overload this calls.
    return Scale(tr, Vector3(end, end, end), d);
}

TweenPtr Tweens::BezierMove(Transform* tr, std::vector<Vector3> points, float d) {
    if (!tr) return Missing();
    // With no points the curve is a single point, and the object stays where it is. Otherwise the
    // move begins at the first point given, not at the object's position.
    if (points.empty()) points.push_back(tr->position());
    auto t = To([] { return 0.0f; },
                [tr, points = std::move(points)](float v) {
                    // Clamped so that an ease that overshoots cannot carry the object past the
                    // ends of the curve.
                    tr->SetPosition(BezierPoint(points, std::max(0.0f, std::min(1.0f, v))));
                },
                1.0f, d);
    t->SetEase(Ease::Linear);
    return OnTransform(tr, t);
}

TweenPtr Tweens::Wait(float d) {
    // Writes nothing; it only takes up time, for its callbacks or as a child in a sequence.
    auto t = To([] { return 0.0f; }, [](float) {}, 0.0f, d);
    t->SetEase(Ease::Linear);
    return t;
}

TweenPtr Tweens::Progress(float d, std::function<void(float)> onProgress) {
    auto t = To([] { return 0.0f; }, std::move(onProgress), 1.0f, d);
    t->SetEase(Ease::Linear);
    return t;
}

SequencePtr Tweens::Sequence() {
    return TweenRunner::Main().Sequence();
}

Vector3 BezierPoint(const std::vector<Vector3>& p, float t) {
    if (p.empty()) return {};
    // De Casteljau: stable for any number of control points.
    std::vector<Vector3> q = p;
    // Each pass blends neighbours and leaves one point fewer: 0, 10, 10 at t = 0.5 become 5, 10
    // and then 7.5. Going left to right in place works because q[i + 1] still holds the previous
    // pass's value.
    for (size_t n = q.size(); n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i) q[i] = q[i] + (q[i + 1] - q[i]) * t;
    return q[0];
}

}  // namespace Engine
