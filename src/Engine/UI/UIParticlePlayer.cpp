/*
 * Simulates short-lived particles around a node and draws them as one additive mesh. Play and the
 * loop timer in Update add particles through Burst, Update moves and removes them, and Draw builds
 * a new mesh from those left. Stop only ends the bursts, so particles in flight live out their
 * time.
 */
#include "Engine/UI/UIParticlePlayer.h"

#include <cmath>

#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/UI/UISprites.h"

namespace Engine {

void UIParticlePlayer::Play() {
    playing_ = true;
    sinceBurst_ = 0;
    Burst();
}

void UIParticlePlayer::Burst() {
    for (int i = 0; i < burstCount; ++i) {
        float a = Random::Stream(RandomStream::Cosmetic).Range(0.0f, 6.2831855f);
        float s = speed * Random::Stream(RandomStream::Cosmetic).Range(0.5f, 1.0f);
        particles_.push_back({{0, 0}, {std::cos(a) * s, std::sin(a) * s}, 0});
    }
}

void UIParticlePlayer::Update() {
    float dt = Time::unscaledDeltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y += gravity * dt;
        p.pos += p.vel * dt;
    }
    std::erase_if(particles_, [this](const P& p) { return p.age >= lifetime; });
    // Without looping, playing_ drops on the first Update, while isPlaying stays true until the
    // last particle is gone. A repeat burst comes after the move, so its particles start from the
    // centre unaged.
    if (playing_) {
        sinceBurst_ += dt;
        if (!loop)
            playing_ = false;
        else if (sinceBurst_ >= loopInterval) {
            sinceBurst_ = 0;
            Burst();
        }
    }
}

std::string UIParticlePlayer::MeshTexture() const {
    const Sprite* s = sprite.empty() ? nullptr : UISprites::Find(sprite);
    return s ? s->texturePath : std::string();
}

void UIParticlePlayer::OnPopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    const Sprite* s = sprite.empty() ? nullptr : UISprites::Find(sprite);
    Rect uv = s ? UISprites::UVOf(*s) : Rect{0, 0, 1, 1};
    for (auto& p : particles_) {
        // With the default sizes and lifetime, age 0.2 of 0.8 gives k 0.25, so size 28.5 and three
        // quarters of the colour's alpha.
        float k = lifetime > 0 ? p.age / lifetime : 1;
        float size = startSize + (endSize - startSize) * k;
        Color c = color;
        c.a *= 1 - k;
        mesh.AddRect({p.pos.x - size / 2, p.pos.y - size / 2, size, size}, c, uv);
    }
}

void UIParticlePlayer::Draw(UIDrawContext& ctx) {
    UIMesh mesh;
    OnPopulateMesh(mesh);
    ctx.DrawMesh(transform(), mesh, MeshTexture(), IsGray(), BlendMode::Add);
}

}  // namespace Engine
