/*
 * Builds the meshes for sprite and whole-texture images. Image::OnPopulateMesh resolves the
 * sprite, then picks one of three shapes: a single quad, a nine-slice grid or a partial fill. Each
 * shape computes positions and uvs side by side, so the texture stays aligned with the piece of
 * the rectangle that is drawn. The resolved sprite also supplies the texture path and the native
 * size, and it is cached by name between draws.
 */
#include "Engine/UI/Image.h"

#include <cmath>
#include <filesystem>

#include "Engine/Device.h"
#include "Engine/Loop.h"
#include "Engine/UI/UISprites.h"

namespace Engine {

const Sprite* Image::ResolvedSprite() const {
    if (sprite) return sprite;
    if (spriteName.empty()) return nullptr;
    // The result of the lookup is kept even when it is null, so an unknown name is not searched
    // for again at every draw; only a different spriteName triggers a new search.
    if (resolvedName_ != spriteName) {
        resolvedName_ = spriteName;
        resolved_ = UISprites::Find(spriteName);
    }
    return resolved_;
}

std::string Image::MeshTexture() const {
    const Sprite* s = ResolvedSprite();
    return s ? s->texturePath : std::string();
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    const Sprite* s = ResolvedSprite();
    if (!rt || !s) return;
    rt->SetSizeWithCurrentAnchors(0, s->rect.width);
    rt->SetSizeWithCurrentAnchors(1, s->rect.height);
}

void Image::OnPopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Sprite* s = ResolvedSprite();
    if (!s) {
        if (type == Type::Filled)
            Filled(mesh, r, {0, 0, 1, 1});
        else
            mesh.AddRect(r, color);
        return;
    }
    Rect uv = UISprites::UVOf(*s);
    // A sprite without borders falls through to the plain quad. Sliced images return here, so
    // preserveAspect has no effect on them.
    if (type == Type::Sliced && s->HasBorder()) {
        Sliced(mesh, r, *s);
        return;
    }
    if (preserveAspect && s->rect.width > 0 && s->rect.height > 0 && r.width > 0 && r.height > 0) {
        // Shrinks the longer side of the rectangle and shares out the spare room by the pivot. A
        // 200x100 sprite (sa 2) in a 100x100 rectangle (ra 1) gets h = 50, and y moves up by 25
        // with a pivot of 0.5.
        float sa = s->rect.width / s->rect.height, ra = r.width / r.height;
        if (sa > ra) {
            float h = r.width / sa;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        } else {
            float w = r.height * sa;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        }
    }
    if (type == Type::Filled)
        Filled(mesh, r, uv);
    else
        mesh.AddRect(r, color, uv);
}

void Image::Sliced(UIMesh& mesh, Rect r, const Sprite& s) const {
    Rect uv = UISprites::UVOf(s);
    // A multiplier of 2 draws a 10-pixel border 5 units wide, 0.5 draws it 20 wide, and zero or
    // less counts as 1. Only the positions scale; the uvs below use the sprite's own borders.
    float k = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;
    float l = s.borderLeft * k, b = s.borderBottom * k, rr = s.borderRight * k, t = s.borderTop * k;
    // Borders shrink together when the rectangle is smaller than they are.
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 10 in a width of 20 give f = 0.5, so 15 and 5; the middle column is
        // then empty and the loop skips it.
        float f = r.width / (l + rr);
        l *= f;
        rr *= f;
    }
    if (b + t > r.height && b + t > 0) {
        float f = r.height / (b + t);
        b *= f;
        t *= f;
    }
    float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    float su = s.rect.width > 0 ? uv.width / s.rect.width : 0, sv = s.rect.height > 0 ? uv.height / s.rect.height : 0;
    float us[4] = {uv.x, uv.x + s.borderLeft * su, uv.x + uv.width - s.borderRight * su, uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + s.borderBottom * sv, uv.y + uv.height - s.borderTop * sv, uv.y + uv.height};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            if (x == 1 && y == 1 && !fillCenter) continue;
            mesh.AddRect({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]}, color,
                         {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]});
        }
}

void Image::Filled(UIMesh& mesh, Rect r, Rect uv) const {
    float f = Mathf::Clamp01(fillAmount);
    // Nothing is added at zero, so DrawMesh drops the image.
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
        // The uvs are cut by the same fraction as the rectangle, so the texture is cropped rather
        // than squeezed: 0.25 of a 200-wide bar is 50 wide and shows a quarter of the sprite.
        float w = r.width * f, uw = uv.width * f;
        if (fillOrigin == 1)
            mesh.AddRect({r.x + r.width - w, r.y, w, r.height}, color, {uv.x + uv.width - uw, uv.y, uw, uv.height});
        else
            mesh.AddRect({r.x, r.y, w, r.height}, color, {uv.x, uv.y, uw, uv.height});
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.height * f, vh = uv.height * f;
        if (fillOrigin == 1)
            mesh.AddRect({r.x, r.y + r.height - h, r.width, h}, color, {uv.x, uv.y + uv.height - vh, uv.width, vh});
        else
            mesh.AddRect({r.x, r.y, r.width, h}, color, {uv.x, uv.y, uv.width, vh});
        return;
    }
    // Radial: a fan from the centre, starting at the top, swept over f of a turn.
    Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    // The nearer of the two edge distances wins. Straight up, dx is 0, so tx becomes the huge
    // fallback instead of a division by zero and ty puts the point on the top edge.
    auto point = [&](float a) {
        // Cast from the centre to the rectangle's edge in direction a (0 = up).
        float dx = std::sin(a), dy = std::cos(a);
        float tx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e9f;
        float ty = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e9f;
        float t = std::min(tx, ty);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    auto uvOf = [&](Vector2 p) {
        return Vector2{uv.x + (r.width > 0 ? (p.x - r.x) / r.width : 0) * uv.width,
                       uv.y + (r.height > 0 ? (p.y - r.y) / r.height : 0) * uv.height};
    };
    int b = mesh.currentVertCount();
    mesh.AddVert({{c.x, c.y, 0}, color, uvOf(c)});
    // A full turn uses 48 segments and a quarter 12; small fills keep at least 2.
    const int segments = std::max(2, static_cast<int>(48 * f));
    // Each step of fillOrigin is a quarter turn clockwise, so 1 starts at the right edge. A
    // negative sweep runs the fan anticlockwise.
    float start = fillOrigin * 1.5707964f, sweep = f * 6.2831855f * (fillClockwise ? 1 : -1);
    for (int i = 0; i <= segments; ++i) {
        Vector2 p = point(start + sweep * i / segments);
        mesh.AddVert({{p.x, p.y, 0}, color, uvOf(p)});
        // Vertex b is the centre and edge point i sits at b + 1 + i, so this joins the centre to
        // points i - 1 and i. The first point has no predecessor and adds no triangle.
        if (i > 0) mesh.AddTriangle(b, b + i, b + i + 1);
    }
}

void RawImage::OnPopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    if (auto* rt = rectTransform()) mesh.AddRect(rt->rect(), color, uvRect);
}

std::string RawImage::MeshTexture() const {
    // An empty name stays empty and draws as a flat colour; a path starting with a slash is used
    // as it is, and others are taken from the content root.
    if (texture.empty() || texture.front() == '/') return texture;
    return (std::filesystem::path(Device::ContentRoot()) / texture).string();
}

}  // namespace Engine
