// A small particle emitter: bursts and a steady rate, each particle with a lifetime, speed, size,
// rotation and colour drawn from ranges on the cosmetic random stream. Particles live in the space of
// the emitter's transform positions (world units, or layout units for an emitter under a canvas).
#pragma once
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {

struct Particle {
    Vector2 position;
    float size = 0;
    float rotation = 0;  // degrees
    Color color;
    // Simulation state.
    Vector2 velocity;
    float angularVelocity = 0;
    float age = 0;
    float lifetime = 1;
    float startSize = 0;
    Color startColor;
};

struct FloatRange {
    float min = 0, max = 0;
};

struct ParticleBurst {
    float time = 0;  // seconds into the emitter's cycle
    int count = 0;
};

class ParticleSystem : public CloneableComponent<ParticleSystem> {
public:
    // Cycle length; a looping emitter starts a new cycle at its end (bursts repeat).
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 200;
    float rateOverTime = 0;  // particles per second
    std::vector<ParticleBurst> bursts;

    FloatRange startLifetime{0.5f, 0.5f};
    FloatRange startSpeed{1, 1};
    FloatRange startSize{0.2f, 0.2f};
    FloatRange startRotation{0, 0};
    FloatRange angularVelocity{0, 0};
    // Each particle's colour lies between the two.
    Color startColorMin = Color::white();
    Color startColorMax = Color::white();
    // Colour multiplier and size factor reached at the end of each particle's life.
    Color endColor{1, 1, 1, 0};
    float endSize = 1;
    // Acceleration in units per second squared.
    Vector2 gravity{0, 0};
    // Emission: inside a circle of this radius, in directions within spreadAngle degrees around
    // directionAngle (0 = +x, counter-clockwise; 360 = all round).
    float shapeRadius = 0;
    float directionAngle = 90;
    float spreadAngle = 360;

    // Drawn with this sprite ("" = a soft disc).
    std::string atlas;
    std::string sprite;
    std::string sortingLayer = "Effect";
    int sortingOrder = 0;

    void Play();
    // Stops emitting; with clear, also drops the live particles.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits count particles now.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Advances by dt seconds (the loop calls it).
    void Simulate(float dt);
    // Simulates every enabled emitter of the active objects in creation order.
    static void UpdateAll(float scaledDelta, float unscaledDelta);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Register();
    void EmitOne();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;       // seconds into the current cycle
    float rateCarry_ = 0;  // fraction of a particle owed by the rate
    size_t nextBurst_ = 0;
    bool registered_ = false;
};

}  // namespace Engine
