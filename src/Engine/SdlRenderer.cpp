// SDL back-end of the renderer: a letterboxed window, or an offscreen software surface.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <vector>
#include <unordered_map>

#include "Engine/Debug.h"
#include "Engine/Input.h"
#include "Engine/Loop.h"
#include "Engine/Renderer.h"
#include "Engine/World.h"

namespace Engine {

struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
};

namespace {
const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

class SdlRenderer : public IRenderer {
public:
    SdlRenderer(bool window, const std::string& title) : windowed_(window) {
        if (window) {
            window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kLayoutWidth / 2,
                                       kLayoutHeight / 2, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) { Debug::LogError(std::string("Can not open a window: ") + SDL_GetError()); return; }
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        } else {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLayoutWidth, kLayoutHeight, 32, SDL_PIXELFORMAT_RGBA32);
            if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        }
        if (!renderer_) { Debug::LogError(std::string("Can not create a renderer: ") + SDL_GetError()); return; }
        SDL_RenderSetLogicalSize(renderer_, kLayoutWidth, kLayoutHeight);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (TTF_WasInit() == 0 && TTF_Init() != 0) Debug::LogError(std::string("Can not start the font library: ") + TTF_GetError());
        IMG_Init(IMG_INIT_PNG);
    }
    ~SdlRenderer() override {
        for (auto& [k, t] : textCache_) SDL_DestroyTexture(t.tex);
        for (auto& [k, t] : textures_) if (t.tex) SDL_DestroyTexture(t.tex);
        for (auto& [s, f] : fonts_) TTF_CloseFont(f);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return renderer_ != nullptr; }

    void BeginFrame(Color clear) override {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        FillRect({0, 0, kLayoutWidth, kLayoutHeight}, clear);
    }
    void FillRect(const Rect& r, Color c) override {
        SDL_Color s = ToSdl(c);
        SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
        SDL_FRect fr{r.x, r.y, r.width, r.height};
        SDL_RenderFillRectF(renderer_, &fr);
    }
    void DrawTexture(Texture* t, const Rect& src, const Rect& dst, Color tint, float angle, bool flipX) override {
        if (!t || !t->tex) { FillRect(dst, tint); return; }
        SDL_Color s = ToSdl(tint);
        SDL_SetTextureColorMod(t->tex, s.r, s.g, s.b);
        SDL_SetTextureAlphaMod(t->tex, s.a);
        SDL_Rect sr{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width), static_cast<int>(src.height)};
        SDL_FRect dr{dst.x, dst.y, dst.width, dst.height};
        bool whole = src.width <= 0 || src.height <= 0;
        SDL_RenderCopyExF(renderer_, t->tex, whole ? nullptr : &sr, &dr, angle, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    TTF_Font* Font(int px) {
        auto it = fonts_.find(px);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(kFontPath, px);
        if (!f) Debug::LogError(std::string("Can not open the UI font: ") + TTF_GetError());
        fonts_[px] = f;
        return f;
    }
    Vector2 MeasureText(const std::string& s, float size) override {
        TTF_Font* f = Font(static_cast<int>(size + 0.5f));
        int w = 0, h = 0;
        if (f && !s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return {static_cast<float>(w), f ? static_cast<float>(TTF_FontHeight(f)) : size};
    }
    float DrawText(const std::string& s, Vector2 pos, float size, Color c) override {
        if (s.empty()) return 0;
        int px = static_cast<int>(size + 0.5f);
        std::string key = std::to_string(px) + "\x1f" + s;
        auto it = textCache_.find(key);
        if (it == textCache_.end()) {
            if (textCache_.size() > 512) {
                for (auto& [k, t] : textCache_) SDL_DestroyTexture(t.tex);
                textCache_.clear();
            }
            TTF_Font* f = Font(px);
            if (!f) return 0;
            SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
            if (!surf) return 0;
            Texture t{SDL_CreateTextureFromSurface(renderer_, surf), surf->w, surf->h};
            SDL_FreeSurface(surf);
            it = textCache_.emplace(key, t).first;
        }
        Texture& t = it->second;
        DrawTexture(&t, Rect{0, 0, 0, 0}, Rect{pos.x, pos.y, static_cast<float>(t.w), static_cast<float>(t.h)}, c, 0, false);
        return static_cast<float>(t.w);
    }
    Texture* LoadTexture(const std::string& path) override {
        auto it = textures_.find(path);
        if (it != textures_.end()) return &it->second;
        Texture t;
        SDL_Surface* surf = IMG_Load(path.c_str());
        if (!surf) {
            Debug::LogError("Can not load image '" + path + "': " + IMG_GetError());
        } else {
            t.tex = SDL_CreateTextureFromSurface(renderer_, surf);
            t.w = surf->w;
            t.h = surf->h;
            SDL_FreeSurface(surf);
        }
        return &textures_.emplace(path, t).first->second;
    }
    Vector2 TextureSize(Texture* t) override { return t ? Vector2{static_cast<float>(t->w), static_cast<float>(t->h)} : Vector2{}; }
    void DrawGeometry(Texture* t, const Vertex* v, int nv, const int* idx, int ni, TextureVariant, BlendMode blend) override {
        std::vector<SDL_Vertex> sv(static_cast<size_t>(nv));
        for (int i = 0; i < nv; ++i) {
            sv[i].position = {v[i].position.x, v[i].position.y};
            sv[i].color = ToSdl(v[i].color);
            sv[i].tex_coord = {v[i].uv.x, v[i].uv.y};
        }
        SDL_Texture* tex = t ? t->tex : nullptr;
        if (tex) SDL_SetTextureBlendMode(tex, blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, tex, sv.data(), nv, idx, ni);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    void PushClip(const Rect& r) override {
        Rect c = r;
        if (!clips_.empty()) {
            const Rect& p = clips_.back();
            float x0 = std::max(c.x, p.x), y0 = std::max(c.y, p.y);
            float x1 = std::min(c.x + c.width, p.x + p.width), y1 = std::min(c.y + c.height, p.y + p.height);
            c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clips_.push_back(c);
        ApplyClip();
    }
    void PopClip() override {
        if (!clips_.empty()) clips_.pop_back();
        ApplyClip();
    }
    void ApplyClip() {
        if (clips_.empty()) { SDL_RenderSetClipRect(renderer_, nullptr); return; }
        const Rect& c = clips_.back();
        SDL_Rect r{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width), static_cast<int>(c.height)};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    float DrawTextStyled(const std::string& s, Vector2 pos, const TextStyle& st) override { return DrawText(s, pos, st.size, st.color); }
    Vector2 MeasureTextStyled(const std::string& s, const TextStyle& st) override { return MeasureText(s, st.size); }
    void EndFrame() override {
        if (windowed_) SDL_RenderPresent(renderer_);
    }
    bool SaveScreenshot(const std::string& path) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) return false;
        bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
                  IMG_SavePNG(shot, path.c_str()) == 0;
        if (!ok) Debug::LogError("Can not write screenshot '" + path + "': " + SDL_GetError());
        SDL_FreeSurface(shot);
        return ok;
    }
    void PumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: Loop::Instance().RequestQuit(); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) Input::Queue({PointerEvent::Kind::Down, {float(e.button.x), float(e.button.y)}});
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) Input::Queue({PointerEvent::Kind::Up, {float(e.button.x), float(e.button.y)}});
                    break;
                case SDL_MOUSEMOTION: Input::Queue({PointerEvent::Kind::Move, {float(e.motion.x), float(e.motion.y)}}); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::Instance().SendApplicationFocus(true);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) World::Instance().SendApplicationFocus(false);
                    break;
                default: break;
            }
        }
    }

private:
    std::vector<Rect> clips_;
    bool windowed_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Texture> textCache_;
    std::unordered_map<std::string, Texture> textures_;
};
}  // namespace

std::unique_ptr<IRenderer> CreateSdlRenderer(bool window, const std::string& title) {
    Uint32 flags = window ? SDL_INIT_VIDEO : 0;
    if (SDL_WasInit(flags) != flags && SDL_InitSubSystem(flags) != 0) {
        Debug::LogError(std::string("Can not start SDL: ") + SDL_GetError());
        return nullptr;
    }
    auto r = std::make_unique<SdlRenderer>(window, title);
    if (!r->ok()) return nullptr;
    return r;
}

}  // namespace Engine
