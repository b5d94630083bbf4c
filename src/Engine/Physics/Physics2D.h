// The 2D physics world (Box2D underneath): layer names and their collision matrix, and the fixed
// step that moves every body. A step runs after the components' physics-step hooks: transforms that
// were moved since the last step teleport their bodies, the world steps, and body positions are
// written back to the transforms.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math.h"

class b2World;

namespace Engine {

class Rigidbody2D;
class Collider2D;

// Layer names by index, as set by the physics settings.
class LayerMask {
public:
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // Empty when the layer has no name.
    static std::string LayerToName(int layer);
};

class Physics2D {
public:
    static constexpr int kMaxLayers = 32;

    // Reads layer names and the collision matrix from the settings JSON (format in
    // Assets/GameMain/README.md). Bad text keeps the settings in force and reports false.
    static bool LoadLayerSettings(const std::string& jsonText, std::string* error = nullptr);
    // The same from a file; a missing or bad file logs an error and keeps the settings in force.
    static bool LoadLayerSettingsFile(const std::string& path);
    // Collision between two layers (both directions); by default every pair collides.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // One fixed step of dt seconds (the loop calls it; tests may call it directly).
    static void Step(float dt);
    // Registers the step in the main loop's physics phase unless it is registered already.
    static void EnsureInstalled();
    // Bodies now in the world.
    static int BodyCount();
    // Changes whenever bodies may have moved their transforms (each step, each body placed by
    // hand) and never repeats, so a cache of body positions can tell it is stale.
    static uint64_t MoveSerial();
    // Internal: a body was placed by hand.
    static void BodyPlaced();
    // Drops every body and the layer settings (between tests); components rebuild on their next step.
    static void Reset();

    // Internal: the Box2D world, created on first use.
    static b2World& World();
    static void Register(Rigidbody2D* body);
    static void Unregister(Rigidbody2D* body);
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);

private:
    static void SyncCollider(Collider2D* c, Rigidbody2D* holder, std::vector<float>& shape);
};

}  // namespace Engine
