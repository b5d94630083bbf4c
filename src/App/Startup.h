// Builds the start-up scene in code: the framework object with its components, and the game's
// entry object beside them.
#pragma once

namespace Engine {
class Scene;
class GameObject;
}  // namespace Engine

namespace App {

// Returns the framework's root object.
Engine::GameObject* BuildStartupScene(Engine::Scene& scene);

}  // namespace App
