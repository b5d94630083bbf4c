// Layout and clean-up of UI object trees.
#pragma once
#include "Engine/Math.h"

namespace Engine {
class Transform;
class GameObject;
}  // namespace Engine

namespace Quillo {

class UIUtility {
public:
    // Rebuilds every content-size fitter under transform now, inner nodes before their containers;
    // inactive nodes are skipped with their descendants.
    static void RefreshContentFitters(Engine::Transform* transform);
    // Destroys every child of content now, from the last to the first.
    static void DestroyImmediateContent(Engine::Transform* content);
    // Makes line a black bar 4 units wide from startPos to endPos.
    static void DrawLine(Engine::GameObject* line, Engine::Vector2 startPos, Engine::Vector2 endPos);
};

}  // namespace Quillo
