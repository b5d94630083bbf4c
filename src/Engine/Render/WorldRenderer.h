// The world draw pass: every active sprite, skeleton, particle system and line seen by the main
// camera, in sorting-layer order, then sorting order, then hierarchy order. It runs before the UI.
#pragma once
#include <vector>

#include "Engine/Math.h"
#include "Engine/Renderer.h"

namespace Engine {

class Camera;
class ParticleSystem;

class WorldRenderer {
public:
    // Adds the pass to the main loop's drawing; returns the hook id.
    static int Install();
    // Draws the world through the main camera (nothing without one).
    static void Draw(IRenderer& renderer);
    static void Draw(IRenderer& renderer, const Camera& camera);

    // A line drawn over the world in this frame only (immediate-mode debug drawing); width in
    // layout units.
    static void DrawLine(Vector3 from, Vector3 to, Color color, float width = 2.0f);

    // A textured quad in layout units (corners top-left, top-right, bottom-right, bottom-left).
    // overlay.a > 0 blends a flat overlay.rgb by that amount over the picture's own shape.
    static void DrawQuad(IRenderer& renderer, Texture* texture, const Vector2 corners[4], const Vector2 uv[4],
                         Color color, Color overlay = Color::clear(), bool gray = false,
                         BlendMode blend = BlendMode::Blend);

    // An emitter's particles: a point p lands at origin + p * scale (y flipped when yUp). The world
    // pass calls it with the camera's mapping; the UI draws its own emitters with the canvas's.
    static void DrawParticles(IRenderer& renderer, const ParticleSystem& particles, Vector2 origin, float scale,
                              bool yUp);

    // How many items the last pass drew (tests and benchmarks).
    static int LastDrawCount();
};

}  // namespace Engine
