// The base of everything the UI draws: a colour, a raycast-target flag, a material (the "UIGray"
// material draws it grey) and a mesh built in the node's local coordinates. Meshes are rebuilt
// at every draw, so SetVerticesDirty only exists for the callers that mark a change.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/Renderer.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

struct UIVertex {
    Vector3 position;  // node-local, y up
    Color color = Color::white();
    Vector2 uv;
};

// A triangle list in a node's local coordinates.
class UIMesh {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(vertices.size()); }
    void AddVert(const UIVertex& v) { vertices.push_back(v); }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // A quad of the rectangle with uvs over uvRect (u0, v0 at the lower-left).
    void AddRect(Rect r, Color c, Rect uv = {0, 0, 1, 1});
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
};

// Components that refresh what they show right before each draw (slider fills, toggle marks,
// selectable tints); the draw pass calls them as it reaches their object.
class IUIVisual {
public:
    virtual ~IUIVisual() = default;
    virtual void UpdateVisuals() = 0;
};

// Asked by the hit test for every component up the hierarchy of a hit graphic that has it.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 uiWorldPoint) = 0;
};

struct UIDrawContext;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    std::shared_ptr<const Material> material;
    // Set by the selectable that drives this graphic (pressed and disabled tints) and by toggles
    // (their check mark fades out when off); both multiply the colour when drawn.
    Color stateTint = Color::white();
    float crossFadeAlpha = 1;

    RectTransform* rectTransform() const;
    bool IsGray() const;
    void SetVerticesDirty() {}
    virtual void SetNativeSize() {}

    // The mesh in local coordinates; the default is the filled rectangle.
    virtual void OnPopulateMesh(UIMesh& mesh);
    // The texture of the mesh's uvs; empty for a flat colour.
    virtual std::string MeshTexture() const { return {}; }
    // Draws the graphic; the default draws the populated mesh.
    virtual void Draw(UIDrawContext& ctx);
    // Whether a press at this UI world point lands on the graphic (its rectangle by default).
    virtual bool Raycast(Vector2 uiWorldPoint) const;
};

// What the draw pass hands a graphic.
struct UIDrawContext {
    IRenderer* renderer = nullptr;
    float alpha = 1;              // product of the canvas groups above
    Color tint = Color::white();  // the drawn graphic's state tint
    // Transforms a node-local point to the renderer's layout space.
    static Vector2 ToLayout(const Transform* t, Vector3 local);
    // Draws a local-space mesh of a node with the context's alpha.
    void DrawMesh(const Transform* t, const UIMesh& mesh, const std::string& texture, bool gray,
                  BlendMode blend = BlendMode::Blend);
};

}  // namespace Engine
