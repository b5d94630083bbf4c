/*
 * Turns a graphic into renderer geometry. Draw has the virtual OnPopulateMesh fill a fresh UIMesh
 * in node-local coordinates, then passes it with MeshTexture and the grey flag to
 * UIDrawContext::DrawMesh. That step moves each vertex to layout space, multiplies in the
 * context's tint and alpha, and submits one indexed triangle list. No mesh is kept between draws,
 * so a subclass only has to override the populate and texture steps.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/UI/UISprites.h"

namespace Engine {

// Indices count from b, the vertices already present, so quads can be appended to a mesh: with 4
// vertices in it, the new triangles are 4, 5, 6 and 6, 7, 4.
void UIMesh::AddRect(Rect r, Color c, Rect uv) {
    int b = currentVertCount();
    AddVert({{r.x, r.y, 0}, c, {uv.x, uv.y}});
    AddVert({{r.x, r.y + r.height, 0}, c, {uv.x, uv.y + uv.height}});
    AddVert({{r.x + r.width, r.y + r.height, 0}, c, {uv.x + uv.width, uv.y + uv.height}});
    AddVert({{r.x + r.width, r.y, 0}, c, {uv.x + uv.width, uv.y}});
    AddTriangle(b, b + 1, b + 2);
    AddTriangle(b + 2, b + 3, b);
}

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

bool Graphic::IsGray() const {
    return material && (material->name == "UIGray" || material->shader.find("Gray") != std::string::npos);
}

void Graphic::OnPopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    auto* rt = rectTransform();
    if (!rt) return;
    mesh.AddRect(rt->rect(), color);
}

void Graphic::Draw(UIDrawContext& ctx) {
    UIMesh mesh;
    OnPopulateMesh(mesh);
    ctx.DrawMesh(transform(), mesh, MeshTexture(), IsGray());
}

bool Graphic::Raycast(Vector2 p) const {
    auto* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(p);
}

Vector2 UIDrawContext::ToLayout(const Transform* t, Vector3 local) {
    Vector3 w = t->TransformPoint(local);
    return UIScreen::ToLayout({w.x, w.y});
}

void UIDrawContext::DrawMesh(const Transform* t, const UIMesh& mesh, const std::string& texture, bool gray,
                             BlendMode blend) {
    // A graphic without a RectTransform leaves its mesh empty and ends here, before any texture
    // lookup.
    if (!renderer || mesh.indices.empty()) return;
    std::vector<Vertex> v;
    v.reserve(mesh.vertices.size());
    for (auto& u : mesh.vertices) {
        Color c = u.color;
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
        // Uvs are authored with v up; textures are stored top row first.
        v.push_back({ToLayout(t, u.position), c, {u.uv.x, 1 - u.uv.y}});
    }
    // An empty path gives a null texture, which draws the vertex colours alone.
    Texture* tex = texture.empty() ? nullptr : UISprites::GetTexture(*renderer, texture);
    renderer->DrawGeometry(tex, v.data(), static_cast<int>(v.size()), mesh.indices.data(),
                           static_cast<int>(mesh.indices.size()), gray ? TextureVariant::Gray : TextureVariant::Normal,
                           blend);
}

}  // namespace Engine
