/*
 * Keeps each emitter's particles in a vector and advances them on the CPU once a frame. Awake
 * registers the emitter for the Particles phase, whose callback reaches Simulate through
 * UpdateAll. Simulate moves and retires live particles, then walks the emission clock that Play
 * rewinds. Rate, bursts and direct Emit calls all end in EmitOne, which enforces the cap and draws
 * the random values.
 */
#include "Engine/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/FrameRegistry.h"
#include "Engine/Loop.h"
#include "Engine/Random.h"
#include "Engine/Time.h"

namespace Engine {

namespace {
using Registry = FrameRegistry<ParticleSystem>;
void Install(ParticleSystem* p) {
    Registry::Instance().Add(p, FramePhase::Particles,
                             [](float) { ParticleSystem::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
}
RandomGenerator& Rng() {
    return Random::Stream(RandomStream::Cosmetic);
}
// A fixed range takes nothing from the stream, so opening or closing one shifts every later draw.
float Draw(FloatRange r) {
    return r.min == r.max ? r.min : Rng().Range(r.min, r.max);
}
float LerpF(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void ParticleSystem::Awake() {
    Install(this);
    registered_ = true;
}

void ParticleSystem::OnEnable() {
    // An emitter switched off in mid-play resumes where it stopped; one that has finished and
    // emptied plays again.
    if (playOnAwake && !playing_ && particles_.empty()) Play();
}

void ParticleSystem::OnDestroy() {
    if (!registered_) return;
    Registry::Instance().Remove(this);
    registered_ = false;
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    rateCarry_ = 0;
    nextBurst_ = 0;
    // nextBurst_ only moves forward and halts at the first burst still to come, so the list must
    // be in time order.
    std::sort(bursts.begin(), bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    // Bursts at the very start come out at once.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0) Emit(bursts[nextBurst_++].count);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Particles over the cap are lost, not owed for later, and use no random draws.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    Transform* t = transform();
    Vector2 origin = t ? Vector2(t->position()) : Vector2{};
    // Draw order is fixed so a seed replays the same particles.
    float angle = (directionAngle + (Rng().Value() - 0.5f) * spreadAngle) * 3.14159265358979f / 180.0f;
    // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half the
    // radius.
    float radius = shapeRadius > 0 ? shapeRadius * std::sqrt(Rng().Value()) : 0;
    Vector2 dir{std::cos(angle), std::sin(angle)};
    p.position = origin + dir * radius;
    p.velocity = dir * Draw(startSpeed);
    // The floor keeps Simulate's age / lifetime from dividing by zero.
    p.lifetime = std::max(0.001f, Draw(startLifetime));
    p.startSize = Draw(startSize);
    p.size = p.startSize;
    p.rotation = Draw(startRotation);
    p.angularVelocity = Draw(angularVelocity);
    // One draw serves all four channels, so the colour stays on the line between the two ends.
    float c = Rng().Value();
    p.startColor = {LerpF(startColorMin.r, startColorMax.r, c), LerpF(startColorMin.g, startColorMax.g, c),
                    LerpF(startColorMin.b, startColorMax.b, c), LerpF(startColorMin.a, startColorMax.a, c)};
    p.color = p.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the live particles first, so new ones start at their origin.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        float k = std::min(1.0f, p.age / p.lifetime);
        p.size = p.startSize * LerpF(1, endSize, k);
        p.color = {p.startColor.r * LerpF(1, endColor.r, k), p.startColor.g * LerpF(1, endColor.g, k),
                   p.startColor.b * LerpF(1, endColor.b, k), p.startColor.a * LerpF(1, endColor.a, k)};
    }
    // Removing the dead before emitting frees their room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    float end = time_ + dt;
    // One pass per cycle touched: with duration 1, time_ 0.9 and dt 0.3, a looping emitter runs
    // 0.1 s, wraps, then runs 0.2 s. The limit of 100 bounds a long step over a tiny duration.
    for (int cycles = 0; playing_ && cycles < 100; ++cycles) {
        float cycleEnd = duration > 0 ? std::min(end, duration) : end;
        float span = cycleEnd - time_;
        // The fraction carries over: 10 a second at 0.016 s adds 0.16 a step, so the seventh step
        // reaches 1.12, emits one and keeps 0.12. The span is negative if duration was cut below
        // time_.
        rateCarry_ += rateOverTime * std::max(0.0f, span);
        int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleEnd) Emit(bursts[nextBurst_++].count);
        time_ = cycleEnd;
        if (duration <= 0 || end < duration) break;
        // End of a cycle.
        if (!loop) {
            playing_ = false;
            break;
        }
        end -= duration;
        time_ = 0;
        nextBurst_ = 0;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0) Emit(bursts[nextBurst_++].count);
        if (end <= 0) break;
    }
}

void ParticleSystem::UpdateAll(float scaledDelta, float unscaledDelta) {
    Registry::Instance().ForEach([&](ParticleSystem* p) {
        // Particles of a disabled or inactive emitter freeze rather than age.
        if (p->isActiveAndEnabled()) p->Simulate(p->useUnscaledTime ? unscaledDelta : scaledDelta);
    });
}

}  // namespace Engine
