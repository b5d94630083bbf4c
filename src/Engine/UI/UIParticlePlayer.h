// A UI particle effect: a burst of sprites (or soft glows) from the node's centre that fly out,
// shrink and fade. Play() starts a burst; a looping player re-bursts at its rate. Simulated on
// unscaled frame time with the cosmetic random stream, so it never touches gameplay draws.
#pragma once
#include <string>
#include <vector>

#include "Engine/UI/Graphic.h"

namespace Engine {

class UIParticlePlayer : public CloneableComponent<UIParticlePlayer, Graphic> {
public:
    UIParticlePlayer() { raycastTarget = false; }
    UIParticlePlayer(const UIParticlePlayer& o)
        : CloneableComponent<UIParticlePlayer, Graphic>(o),
          sprite(o.sprite),
          burstCount(o.burstCount),
          lifetime(o.lifetime),
          speed(o.speed),
          startSize(o.startSize),
          endSize(o.endSize),
          gravity(o.gravity),
          loop(o.loop),
          loopInterval(o.loopInterval),
          playOnAwake(o.playOnAwake) {}
    std::string sprite = "UIKit/glow";
    int burstCount = 12;
    float lifetime = 0.8f;
    float speed = 260;  // layout units per second
    float startSize = 36, endSize = 6;
    float gravity = -200;
    bool loop = false;
    float loopInterval = 1;
    bool playOnAwake = false;

    void Play();
    void Stop() { playing_ = false; }
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void OnPopulateMesh(UIMesh& mesh) override;
    std::string MeshTexture() const override;
    void Draw(UIDrawContext& ctx) override;

protected:
    void Start() override {
        if (playOnAwake) Play();
    }
    void Update() override;

private:
    struct P {
        Vector2 pos, vel;
        float age = 0;
    };
    void Burst();
    std::vector<P> particles_;
    bool playing_ = false;
    float sinceBurst_ = 0;
};

}  // namespace Engine
