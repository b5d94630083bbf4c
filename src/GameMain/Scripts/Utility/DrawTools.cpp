/*
 * Draws debugging aids, compiled only when QUILLO_DEBUG_BUILD is defined. One component sets up a
 * fixed line once; another turns pointer movement into texture pixels, frame by frame. The grid
 * component works in two stages: LateUpdate rebuilds a list of world-space segments, and a render
 * hook added in Start projects that list to the screen and fills it. The hook lives until
 * OnDestroy removes it.
 */
#include "GameMain/Scripts/Utility/DrawTools.h"

#ifdef QUILLO_DEBUG_BUILD
#include <cmath>
#include <cstdlib>

#include "Engine/Debug.h"
#include "Engine/Input.h"
#include "Engine/Loop.h"
#include "Engine/Render/Camera.h"
#include "Engine/Renderer.h"
#include "Engine/Time.h"
#include "Engine/UI/RectTransform.h"

namespace Quillo {

void DrawLine::Start() {
    pos = {Engine::Vector3{0, 0, 1}, Engine::Vector3{0, 1, 0}, Engine::Vector3{1, 0, 0}, Engine::Vector3{2, 1, 1}};
    line = gameObject()->AddComponent<Engine::LineRenderer>();
    // Has to match the size of pos, as the loop below writes indices 0 to 3.
    line->SetPositionCount(4);
    line->startColor = {0, 0, 1, 1};
    line->endColor = {1, 0, 0, 1};
    line->startWidth = line->endWidth = 0.09f;
    for (int i = 0; i < 4; ++i) line->SetPosition(i, pos[static_cast<size_t>(i)]);
    startTime = Engine::Time::time();
}

void DrawLines::start() {
    canvasImage = std::make_shared<PaintTexture>(1, 1);
    canvasImage->pixels[0] = lineColor;
}

// Bresenham's walk, with err tracking the distance from the ideal line. From (0, 0) to (3, 1), err
// starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1). Both ends are included, so equal
// points give one pixel.
std::vector<std::pair<int, int>> DrawLines::LineWalk(int x0, int y0, int x1, int y1) {
    std::vector<std::pair<int, int>> out;
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    while (true) {
        out.emplace_back(x0, y0);
        if (x0 == x1 && y0 == y1) break;
        // Taken once before both tests, so a diagonal step judges x and y by the same error.
        int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
    }
    return out;
}

void DrawLines::DrawLineOnTexture(Engine::Vector2 s, Engine::Vector2 e) {
    if (!canvasImage || canvasImage->width <= 0 || canvasImage->height <= 0) {
        if (!reported_) Engine::Debug::LogWarning("DrawLines has no texture to paint into.");
        reported_ = true;
        return;
    }
    PaintTexture& t = *canvasImage;
    // Screen points with y up, as the texture's rows run.
    auto px = [&](Engine::Vector2 p) {
        return std::pair<int, int>{
            static_cast<int>(p.x / Engine::UIScreen::Width * t.width),
            static_cast<int>((Engine::UIScreen::Height - p.y) / Engine::UIScreen::Height * t.height)};
    };
    auto [x0, y0] = px(s);
    auto [x1, y1] = px(e);
    // Clipping is done per pixel, so a line that runs partly outside the texture still paints its
    // inside part.
    for (auto [x, y] : LineWalk(x0, y0, x1, y1))
        if (x >= 0 && x < t.width && y >= 0 && y < t.height) t.pixels[static_cast<size_t>(y * t.width + x)] = lineColor;
}

void DrawLines::Update() {
    if (Engine::Input::GetMouseButtonDown(0)) {
        isDrawing = true;
        // Restarting from the press position keeps a new stroke from being joined to the end of
        // the last one.
        lastMousePosition = Engine::Input::mousePosition();
    }
    // Tested before painting, so the frame of the release adds no segment.
    if (Engine::Input::GetMouseButtonUp(0)) isDrawing = false;
    if (isDrawing) {
        Engine::Vector2 now = Engine::Input::mousePosition();
        DrawLineOnTexture(lastMousePosition, now);
        lastMousePosition = now;
    }
}

std::vector<MapGridDraw::Segment> MapGridDraw::GridLines(Engine::Vector2 cam, Engine::Vector2 view, Engine::Color c) {
    std::vector<Segment> out;
    int columns = static_cast<int>(view.x) + 1;
    // An odd count makes the lines symmetrical about the camera's cell: a view 10 wide gives 11
    // columns, and with the camera at 0 the lines run from -5.5 to 5.5.
    if (columns % 2 == 0) ++columns;
    int rows = static_cast<int>(view.y) + 1;
    if (rows % 2 == 0) ++rows;
    float left = cam.x - view.x / 2, right = cam.x + view.x / 2, top = cam.y + view.y / 2, bottom = cam.y - view.y / 2;
    for (int i = 0; i <= columns; ++i) {
        // Subtracting the fraction snaps the grid to whole world units, so it stays put while the
        // camera moves. The 0.5 puts lines between cells, whose centres are at whole coordinates.
        float x = cam.x + (i - (columns / 2 + 1) + 0.5f) - std::fmod(cam.x, 1.0f);
        out.push_back({{x, top, 0}, {x, bottom, 0}, c});
    }
    for (int j = 0; j <= rows; ++j) {
        float y = cam.y + (j - (rows / 2 + 1) + 0.5f) - std::fmod(cam.y, 1.0f);
        out.push_back({{left, y, 0}, {right, y, 0}, c});
    }
    return out;
}

std::vector<MapGridDraw::Segment> MapGridDraw::DrawSquare(Engine::Vector3 c, float w, float h, Engine::Color color) {
    float l = c.x - w / 2, r = c.x + w / 2, t = c.y + h / 2, b = c.y - h / 2;
    return {{{l, t, 0}, {r, t, 0}, color},
            {{l, t, 0}, {l, b, 0}, color},
            {{l, b, 0}, {r, b, 0}, color},
            {{r, t, 0}, {r, b, 0}, color}};
}

// Rounds halves away from zero, as the cast truncates: 2.5 gives 3 and -2.5 gives -3. The result
// is a cell centre with z set to 0.
Engine::Vector3 MapGridDraw::WorldPosToCellPos(Engine::Vector3 p) {
    auto round = [](float v) {
        return static_cast<float>(v > 0 ? static_cast<int>(v + 0.5f) : static_cast<int>(v - 0.5f));
    };
    return {round(p.x), round(p.y), 0};
}

void MapGridDraw::Start() {
    // The lambda captures this, so the hook must be removed before the component goes away.
    hook_ = Engine::Loop::Instance().AddRenderHook([this](Engine::IRenderer& r) {
        for (auto& s : lines_) {
            Engine::Camera* cam = Engine::Camera::main();
            if (!cam) return;
            Engine::Vector2 a = cam->WorldToScreen(s.a), b = cam->WorldToScreen(s.b);
            // Widening by half a unit on each side gives a flat line some thickness: (10, 20) to
            // (50, 20) fills 41 by 1. This suits only horizontal and vertical segments, since a
            // slanted one would fill its whole bounding box.
            Engine::Rect rect{std::min(a.x, b.x) - 0.5f, std::min(a.y, b.y) - 0.5f, std::fabs(b.x - a.x) + 1,
                              std::fabs(b.y - a.y) + 1};
            r.FillRect(rect, s.color);
        }
    });
}

void MapGridDraw::LateUpdate() {
    // Cleared ahead of the early returns, so a missing material or camera leaves nothing to draw
    // instead of last frame's lines.
    lines_.clear();
    if (!lineMat) {
        // Said once, not every frame.
        if (!reported_) Engine::Debug::LogError("lineMat is null");
        reported_ = true;
        return;
    }
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return;
    Engine::Vector3 cp = cam->transform()->position();
    Engine::Vector3 ul = cam->ScreenToWorld({0, 0}), ur = cam->ScreenToWorld({Engine::UIScreen::Width, 0}),
                    ll = cam->ScreenToWorld({0, Engine::UIScreen::Height});
    // The absolute values make the view size independent of which way each axis runs on screen.
    Engine::Vector2 view{std::fabs(ur.x - ul.x), std::fabs(ul.y - ll.y)};
    lines_ = GridLines({cp.x, cp.y}, view, lineColor);
    Engine::Vector3 mouse = cam->ScreenToWorld(Engine::Input::mousePosition());
    // Appended after the grid, so the hook fills the highlighted outline last, over the grid
    // lines.
    for (auto& s : DrawSquare(WorldPosToCellPos(mouse), mouseOverColor)) lines_.push_back(s);
}

void MapGridDraw::OnDestroy() {
    if (hook_) Engine::Loop::Instance().RemoveHook(hook_);
    // Zero stands for no hook, so a repeated call removes nothing.
    hook_ = 0;
}

}  // namespace Quillo
#endif
