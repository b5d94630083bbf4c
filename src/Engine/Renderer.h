// The rendering interface. Two back-ends: SDL (a window, or an offscreen surface that can be
// written to PNG) and a null one for tests. Coordinates are layout units (750 x 1560).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Math.h"

namespace Engine {

constexpr int kLayoutWidth = 750;
constexpr int kLayoutHeight = 1560;

struct Texture;  // back-end owned image

// How a texture is drawn: as it is, grey (the "UIGray" effect), or as a flat silhouette that
// takes the tint's colour (flashes and fill-colour overlays are a silhouette drawn over the normal one).
enum class TextureVariant { Normal, Gray, Silhouette };
enum class BlendMode { Blend, Add };

// One vertex of a textured triangle list: position in layout units (y down), uv in 0..1.
struct Vertex {
    Vector2 position;
    Color color = Color::white();
    Vector2 uv;
};

struct TextStyle {
    float size = 32;
    Color color = Color::white();
    bool bold = false;
    float outline = 0;  // outline width in layout units, 0 for none
    Color outlineColor = Color::black();
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void BeginFrame(Color clear) = 0;
    virtual void FillRect(const Rect& r, Color c) = 0;
    virtual void DrawTexture(Texture* tex, const Rect& src, const Rect& dst, Color tint, float angleDegrees = 0,
                             bool flipX = false) = 0;
    // Text in the UI font at a pixel size; returns the drawn width.
    virtual float DrawText(const std::string& utf8, Vector2 topLeft, float size, Color c) = 0;
    virtual Vector2 MeasureText(const std::string& utf8, float size) = 0;
    virtual Texture* LoadTexture(const std::string& path) = 0;
    virtual Vector2 TextureSize(Texture* tex) = 0;
    // Textured (or, with a null texture, flat) triangles.
    virtual void DrawGeometry(Texture* tex, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                              TextureVariant variant = TextureVariant::Normal, BlendMode blend = BlendMode::Blend) = 0;
    // Clipping rectangles nest: the drawn area is the intersection of every pushed rectangle.
    virtual void PushClip(const Rect& r) = 0;
    virtual void PopClip() = 0;
    // Styled text (bold, outline); newlines are honoured. Returns the drawn width.
    virtual float DrawTextStyled(const std::string& utf8, Vector2 topLeft, const TextStyle& style) = 0;
    virtual Vector2 MeasureTextStyled(const std::string& utf8, const TextStyle& style) = 0;
    virtual void EndFrame() = 0;
    // Writes the last frame as PNG; false when the back-end can not.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual bool IsNull() const { return false; }
    // Window back-ends read their system events here (input, focus, close).
    virtual void PumpEvents() {}
    // An image made at run time from RGBA bytes (4 per pixel, rows top to bottom); null when the
    // back-end keeps no images. The renderer owns it until DestroyTexture or its own end.
    virtual Texture* CreateTexture(int /*width*/, int /*height*/, const uint8_t* /*rgba*/) { return nullptr; }
    // Replaces every pixel of a texture made by CreateTexture; false for other textures.
    virtual bool UpdateTexture(Texture* /*tex*/, const uint8_t* /*rgba*/) { return false; }
    virtual void DestroyTexture(Texture* /*tex*/) {}
    // Window back-ends: draw every frame at no less than the layout's own size (and scale it down to
    // a smaller window), so a screenshot of a small window is still sharp.
    virtual void SetFullSizeFrames(bool /*on*/) {}
};

class NullRenderer : public IRenderer {
public:
    void BeginFrame(Color) override {}
    void FillRect(const Rect&, Color) override {}
    void DrawTexture(Texture*, const Rect&, const Rect&, Color, float, bool) override {}
    float DrawText(const std::string& s, Vector2, float size, Color) override { return MeasureText(s, size).x; }
    Vector2 MeasureText(const std::string& s, float size) override {
        return {static_cast<float>(s.size()) * size * 0.5f, size};
    }
    Texture* LoadTexture(const std::string&) override { return nullptr; }
    Vector2 TextureSize(Texture*) override { return {}; }
    void DrawGeometry(Texture*, const Vertex*, int, const int*, int, TextureVariant, BlendMode) override {}
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    float DrawTextStyled(const std::string& s, Vector2, const TextStyle& st) override {
        return MeasureTextStyled(s, st).x;
    }
    Vector2 MeasureTextStyled(const std::string& s, const TextStyle& st) override { return MeasureText(s, st.size); }
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    bool IsNull() const override { return true; }
};

// window == false gives an offscreen software surface (headless screenshots).
std::unique_ptr<IRenderer> CreateSdlRenderer(bool window, const std::string& title);

}  // namespace Engine
