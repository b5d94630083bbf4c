// Development aids that can be placed on scene objects (debug builds only): a fixed sample line,
// finger painting into a texture, a world grid with the cell under the pointer highlighted, and a
// marker that only an editor draws. Nothing in the game creates them.
#pragma once
#ifdef QUILLO_DEBUG_BUILD
#include <array>
#include <memory>
#include <vector>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/Render/LineRenderer.h"

namespace Quillo {

class DrawLine : public Engine::CloneableComponent<DrawLine> {
public:
    Engine::LineRenderer* line = nullptr;
    std::array<Engine::Vector3, 4> pos{};
    float startTime = 0;
    float curTime = 0;

protected:
    void Start() override;
};

// The pixels a DrawLines paints into (the texture of its image), row 0 at the bottom.
struct PaintTexture {
    int width = 0, height = 0;
    std::vector<Engine::Color> pixels;
    PaintTexture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), Engine::Color::clear()) {}
    Engine::Color At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

class DrawLines : public Engine::CloneableComponent<DrawLines> {
public:
    std::shared_ptr<PaintTexture> canvasImage;  // the image's texture; none: nothing is painted
    Engine::Color lineColor = Engine::Color::black();
    float lineWidth = 5;
    Engine::Vector2 lastMousePosition{};
    bool isDrawing = false;

    // The tool's own start (nothing calls it): a 1 x 1 texture of the line colour.
    void start();
    // Paints a line between two screen points (layout units, y down as the pointer reports them).
    void DrawLineOnTexture(Engine::Vector2 s, Engine::Vector2 e);
    // The integer line walk from (x0, y0) to (x1, y1); every pixel visited, in order.
    static std::vector<std::pair<int, int>> LineWalk(int x0, int y0, int x1, int y1);

protected:
    void Update() override;

private:
    bool reported_ = false;
};

class MapGridDraw : public Engine::CloneableComponent<MapGridDraw> {
public:
    std::shared_ptr<const Engine::Material> lineMat;
    Engine::Color lineColor{1, 1, 1, 0.5f};
    Engine::Color mouseOverColor{0, 1, 0, 1};

    struct Segment {
        Engine::Vector3 a, b;
        Engine::Color color;
    };
    // The grid's lines for a camera at (cx, cy) whose view spans the given world size, and the
    // outline of the cell under the pointer.
    static std::vector<Segment> GridLines(Engine::Vector2 camera, Engine::Vector2 viewSize, Engine::Color lineColor);
    static std::vector<Segment> DrawSquare(Engine::Vector3 center, Engine::Color color) {
        return DrawSquare(center, 1, 1, color);
    }
    static std::vector<Segment> DrawSquare(Engine::Vector3 center, float width, float height, Engine::Color color);
    static Engine::Vector3 WorldPosToCellPos(Engine::Vector3 pos);
    // What is drawn this frame (empty without a line material).
    const std::vector<Segment>& Lines() const { return lines_; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<Segment> lines_;
    int hook_ = 0;
    bool reported_ = false;
};

class MarkerTool : public Engine::CloneableComponent<MarkerTool> {
public:
    float radius = 0.1f;
    Engine::Color color{1, 0, 0, 1};
};

}  // namespace Quillo
#endif
