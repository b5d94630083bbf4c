// SDL back-end of the renderer: a resizable letterboxed window, or an offscreen software surface.
// In a window every frame is drawn into a target texture of the letterbox's pixel size and then
// copied to the window, so a screenshot can always be read back whole at 750 x 1560.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Debug.h"
#include "Engine/Input.h"
#include "Engine/Loop.h"
#include "Engine/Render/WindowLayout.h"
#include "Engine/Renderer.h"
#include "Engine/World.h"

namespace Engine {

struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    // RGBA32 copy of the pixels; the grey and silhouette variants are made from it on first use.
    SDL_Surface* pixels = nullptr;
    SDL_Texture* gray = nullptr;
    SDL_Texture* silhouette = nullptr;
    bool created = false;  // made by CreateTexture (can be updated and destroyed)

    void Release() {
        if (tex) SDL_DestroyTexture(tex);
        if (gray) SDL_DestroyTexture(gray);
        if (silhouette) SDL_DestroyTexture(silhouette);
        if (pixels) SDL_FreeSurface(pixels);
        tex = gray = silhouette = nullptr;
        pixels = nullptr;
    }
};

namespace {
const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr size_t kMaxCachedLines = 1500;
constexpr size_t kMaxCachedMeasures = 8000;

Uint8 ToByte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Each line of a text, split at newlines (a lone "\r" before the newline is dropped).
std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        std::string line = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

SDL_Texture* VariantFromPixels(SDL_Renderer* r, SDL_Surface* src, TextureVariant variant) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < src->h; ++y) {
        const Uint8* in = static_cast<const Uint8*>(src->pixels) + y * src->pitch;
        Uint8* out = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < src->w; ++x, in += 4, out += 4) {
            if (variant == TextureVariant::Gray) {
                auto l = static_cast<Uint8>((in[0] * 77 + in[1] * 150 + in[2] * 29) >> 8);
                out[0] = out[1] = out[2] = l;
            } else {
                out[0] = out[1] = out[2] = 255;
            }
            out[3] = in[3];
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

class SdlRenderer : public IRenderer {
public:
    SdlRenderer(bool window, const std::string& title) : windowed_(window) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (window) {
            SDL_Rect usable{0, 0, 0, 0};
            if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
            WindowSize size = FirstWindowSize(usable.w, usable.h);
            window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) { Debug::LogError(std::string("Can not open a window: ") + SDL_GetError()); return; }
            SDL_SetWindowMinimumSize(window_, kLayoutWidth / 4, kLayoutHeight / 4);
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        } else {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, kLayoutWidth, kLayoutHeight, 32, SDL_PIXELFORMAT_RGBA32);
            if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        }
        if (!renderer_) { Debug::LogError(std::string("Can not create a renderer: ") + SDL_GetError()); return; }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (TTF_WasInit() == 0 && TTF_Init() != 0) Debug::LogError(std::string("Can not start the font library: ") + TTF_GetError());
        IMG_Init(IMG_INIT_PNG);
    }
    ~SdlRenderer() override {
        ClearTextCache();
        for (auto& [k, t] : textures_) t->Release();
        for (auto& t : created_) t->Release();
        for (auto& [k, f] : fonts_) if (f) TTF_CloseFont(f);
        if (frame_) SDL_DestroyTexture(frame_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return renderer_ != nullptr; }

    // ---- frame ----

    void BeginFrame(Color clear) override {
        ++frameNo_;
        if (windowed_) PrepareWindowFrame();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        FillRect({0, 0, kLayoutWidth, kLayoutHeight}, clear);
    }
    void EndFrame() override {
        clips_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (!windowed_) return;
        if (frame_) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderSetScale(renderer_, 1, 1);
            SDL_RenderSetViewport(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_FRect dst{letterbox_.viewport.x, letterbox_.viewport.y, letterbox_.viewport.width, letterbox_.viewport.height};
            SDL_RenderCopyF(renderer_, frame_, nullptr, &dst);
        }
        SDL_RenderPresent(renderer_);
    }

    // ---- shapes and images ----

    void FillRect(const Rect& r, Color c) override {
        SDL_Color s = ToSdl(c);
        SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
        SDL_FRect fr{r.x, r.y, r.width, r.height};
        SDL_RenderFillRectF(renderer_, &fr);
    }
    void DrawTexture(Texture* t, const Rect& src, const Rect& dst, Color tint, float angle, bool flipX) override {
        // No image: a flat rectangle of the tint, as an image widget without a sprite draws.
        if (!t || !t->tex) { FillRect(dst, tint); return; }
        SDL_Color s = ToSdl(tint);
        SDL_SetTextureColorMod(t->tex, s.r, s.g, s.b);
        SDL_SetTextureAlphaMod(t->tex, s.a);
        SDL_Rect sr{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width), static_cast<int>(src.height)};
        SDL_FRect dr{dst.x, dst.y, dst.width, dst.height};
        bool whole = src.width <= 0 || src.height <= 0;
        SDL_RenderCopyExF(renderer_, t->tex, whole ? nullptr : &sr, &dr, angle, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_SetTextureColorMod(t->tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(t->tex, 255);
    }
    void DrawGeometry(Texture* t, const Vertex* v, int nv, const int* idx, int ni, TextureVariant variant, BlendMode blend) override {
        if (nv <= 0) return;
        scratch_.resize(static_cast<size_t>(nv));
        for (int i = 0; i < nv; ++i) {
            scratch_[i].position = {v[i].position.x, v[i].position.y};
            scratch_[i].color = ToSdl(v[i].color);
            scratch_[i].tex_coord = {v[i].uv.x, v[i].uv.y};
        }
        SDL_BlendMode mode = blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        SDL_Texture* tex = t ? Variant(t, variant) : nullptr;
        if (tex) SDL_SetTextureBlendMode(tex, mode);
        else SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_RenderGeometry(renderer_, tex, scratch_.data(), nv, idx, idx ? ni : 0);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }

    Texture* LoadTexture(const std::string& path) override {
        auto it = textures_.find(path);
        if (it != textures_.end()) return it->second.get();
        auto t = std::make_unique<Texture>();
        SDL_Surface* surf = IMG_Load(path.c_str());
        if (!surf) {
            Debug::LogError("Can not load image '" + path + "': " + IMG_GetError());
        } else {
            t->pixels = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surf);
            if (t->pixels) {
                t->tex = SDL_CreateTextureFromSurface(renderer_, t->pixels);
                t->w = t->pixels->w;
                t->h = t->pixels->h;
                if (t->tex) SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
            }
            if (!t->tex) Debug::LogError("Can not make a texture of '" + path + "': " + SDL_GetError());
        }
        return textures_.emplace(path, std::move(t)).first->second.get();
    }
    Vector2 TextureSize(Texture* t) override { return t ? Vector2{static_cast<float>(t->w), static_cast<float>(t->h)} : Vector2{}; }

    Texture* CreateTexture(int w, int h, const uint8_t* rgba) override {
        if (w <= 0 || h <= 0) return nullptr;
        auto t = std::make_unique<Texture>();
        t->created = true;
        t->w = w;
        t->h = h;
        t->pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!t->pixels) return nullptr;
        if (rgba) CopyRows(t->pixels, rgba);
        else std::memset(t->pixels->pixels, 0, static_cast<size_t>(t->pixels->pitch) * h);
        t->tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t->tex) { t->Release(); return nullptr; }
        SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(t->tex, nullptr, t->pixels->pixels, t->pixels->pitch);
        created_.push_back(std::move(t));
        return created_.back().get();
    }
    bool UpdateTexture(Texture* t, const uint8_t* rgba) override {
        if (!t || !t->created || !t->tex || !rgba) return false;
        CopyRows(t->pixels, rgba);
        SDL_UpdateTexture(t->tex, nullptr, t->pixels->pixels, t->pixels->pitch);
        // The variants are stale now; made again on their next use.
        if (t->gray) { SDL_DestroyTexture(t->gray); t->gray = nullptr; }
        if (t->silhouette) { SDL_DestroyTexture(t->silhouette); t->silhouette = nullptr; }
        return true;
    }
    void DestroyTexture(Texture* t) override {
        auto it = std::find_if(created_.begin(), created_.end(), [t](const auto& p) { return p.get() == t; });
        if (it == created_.end()) return;
        (*it)->Release();
        created_.erase(it);
    }

    // ---- clipping ----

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

    // ---- text ----

    float DrawText(const std::string& s, Vector2 pos, float size, Color c) override {
        TextStyle st;
        st.size = size;
        st.color = c;
        return DrawTextStyled(s, pos, st);
    }
    Vector2 MeasureText(const std::string& s, float size) override {
        TextStyle st;
        st.size = size;
        return MeasureTextStyled(s, st);
    }
    float DrawTextStyled(const std::string& s, Vector2 pos, const TextStyle& st) override {
        if (s.empty() || st.size <= 0) return 0;
        int layoutPx = std::max(1, static_cast<int>(std::lround(st.size)));
        TTF_Font* layoutFont = Font(st.bold, layoutPx, 0);
        if (!layoutFont) return 0;
        float lineStep = static_cast<float>(TTF_FontLineSkip(layoutFont));
        // Glyphs are rasterised at the output's pixel density and drawn back at layout size.
        float density = renderScale_;
        int px = std::max(1, static_cast<int>(std::lround(st.size * density)));
        int outlinePx = st.outline > 0 ? std::max(1, static_cast<int>(std::lround(st.outline * density))) : 0;
        float widest = 0;
        float y = pos.y;
        for (const std::string& line : SplitLines(s)) {
            if (!line.empty()) {
                const TextLine* tl = Line(line, st.bold, px, outlinePx);
                if (tl && tl->fill) {
                    float w = tl->w / density, h = tl->h / density;
                    if (tl->outline) {
                        SDL_Color oc = ToSdl(st.outlineColor);
                        oc.a = ToByte(st.outlineColor.a * st.color.a);  // a fading label fades its outline too
                        float o = outlinePx / density;
                        SDL_SetTextureColorMod(tl->outline, oc.r, oc.g, oc.b);
                        SDL_SetTextureAlphaMod(tl->outline, oc.a);
                        SDL_FRect od{pos.x - o, y - o, tl->ow / density, tl->oh / density};
                        SDL_RenderCopyF(renderer_, tl->outline, nullptr, &od);
                    }
                    SDL_Color fc = ToSdl(st.color);
                    SDL_SetTextureColorMod(tl->fill, fc.r, fc.g, fc.b);
                    SDL_SetTextureAlphaMod(tl->fill, fc.a);
                    SDL_FRect fd{pos.x, y, w, h};
                    SDL_RenderCopyF(renderer_, tl->fill, nullptr, &fd);
                    widest = std::max(widest, w);
                }
            }
            y += lineStep;
        }
        return widest;
    }
    Vector2 MeasureTextStyled(const std::string& s, const TextStyle& st) override {
        if (st.size <= 0) return {};
        int px = std::max(1, static_cast<int>(std::lround(st.size)));
        std::string key = std::to_string(px) + (st.bold ? "b" : "r") + '\x1f' + s;
        auto it = measures_.find(key);
        if (it != measures_.end()) return it->second;
        TTF_Font* f = Font(st.bold, px, 0);
        Vector2 out;
        if (!f) {
            // No font file: a rough size keeps layouts from collapsing.
            out = {static_cast<float>(s.size()) * st.size * 0.55f, st.size * 1.2f};
        } else {
            auto lines = SplitLines(s);
            for (const std::string& line : lines) {
                int w = 0, h = 0;
                if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
                out.x = std::max(out.x, static_cast<float>(w));
            }
            out.y = static_cast<float>(TTF_FontLineSkip(f)) * (lines.size() - 1) + static_cast<float>(TTF_FontHeight(f));
        }
        if (measures_.size() >= kMaxCachedMeasures) measures_.clear();
        measures_.emplace(std::move(key), out);
        return out;
    }

    // ---- screenshots and events ----

    bool SaveScreenshot(const std::string& path) override {
        SDL_Texture* oldTarget = SDL_GetRenderTarget(renderer_);
        int w = 0, h = 0;
        if (windowed_ && frame_) {
            SDL_SetRenderTarget(renderer_, frame_);
            SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h);
        } else {
            SDL_GetRendererOutputSize(renderer_, &w, &h);
        }
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
        if (windowed_ && frame_) SDL_SetRenderTarget(renderer_, oldTarget);
        if (ok && (w != kLayoutWidth || h != kLayoutHeight)) {
            // The window's frame is at its own pixel size; the file is always the layout frame.
            SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, kLayoutWidth, kLayoutHeight, 32, SDL_PIXELFORMAT_RGBA32);
            ok = full && SDL_SoftStretchLinear(shot, nullptr, full, nullptr) == 0;
            SDL_FreeSurface(shot);
            shot = full;
        }
        if (ok && shot) {
            // The frame is opaque; a half-written alpha from blending must not show through.
            for (int y = 0; y < shot->h; ++y) {
                Uint8* row = static_cast<Uint8*>(shot->pixels) + y * shot->pitch;
                for (int x = 0; x < shot->w; ++x) row[x * 4 + 3] = 255;
            }
            ok = IMG_SavePNG(shot, path.c_str()) == 0;
        }
        if (!ok) Debug::LogError("Can not write screenshot '" + path + "': " + SDL_GetError());
        if (shot) SDL_FreeSurface(shot);
        return ok;
    }
    void PumpEvents() override {
        if (!windowed_) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: Loop::Instance().RequestQuit(); break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        Input::Queue({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                      ToLayout(e.button.x, e.button.y)});
                    break;
                case SDL_MOUSEMOTION: Input::Queue({PointerEvent::Kind::Move, ToLayout(e.motion.x, e.motion.y)}); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::Instance().SendApplicationFocus(true);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) World::Instance().SendApplicationFocus(false);
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) Loop::Instance().RequestQuit();
                    break;
                default: break;
            }
        }
    }

private:
    struct TextLine {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int w = 0, h = 0, ow = 0, oh = 0;
        uint64_t used = 0;
    };

    void PrepareWindowFrame() {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        letterbox_ = ComputeLetterbox(ow, oh);
        int fw = std::max(1, static_cast<int>(std::lround(letterbox_.viewport.width)));
        int fh = std::max(1, static_cast<int>(std::lround(letterbox_.viewport.height)));
        if (!frame_ || fw != frameW_ || fh != frameH_) {
            if (frame_) SDL_DestroyTexture(frame_);
            frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, fw, fh);
            frameW_ = fw;
            frameH_ = fh;
            if (!frame_ && !warnedTarget_) {
                warnedTarget_ = true;
                Debug::LogWarning(std::string("Drawing straight to the window (no frame texture): ") + SDL_GetError());
            }
        }
        if (frame_) {
            SDL_SetRenderTarget(renderer_, frame_);
            SDL_RenderSetViewport(renderer_, nullptr);
            SDL_RenderSetScale(renderer_, fw / static_cast<float>(kLayoutWidth), fh / static_cast<float>(kLayoutHeight));
        } else {
            SDL_RenderSetScale(renderer_, 1, 1);
            SDL_Rect vp{static_cast<int>(letterbox_.viewport.x), static_cast<int>(letterbox_.viewport.y), fw, fh};
            SDL_RenderSetViewport(renderer_, &vp);
            SDL_RenderSetScale(renderer_, letterbox_.scale, letterbox_.scale);
        }
        float density = std::max(0.25f, letterbox_.scale);
        if (std::fabs(density - renderScale_) > 1e-3f) {
            // New pixel density: lines rasterised for the old one would look soft or blocky.
            renderScale_ = density;
            ClearTextCache();
        }
    }
    Vector2 ToLayout(int x, int y) const {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        return WindowToLayout({static_cast<float>(x), static_cast<float>(y)}, {ww, wh}, {ow, oh});
    }
    void ApplyClip() {
        if (clips_.empty()) { SDL_RenderSetClipRect(renderer_, nullptr); return; }
        const Rect& c = clips_.back();
        int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
        int x1 = static_cast<int>(std::ceil(c.x + c.width)), y1 = static_cast<int>(std::ceil(c.y + c.height));
        // An empty intersection must clip everything; a zero-sized rectangle would mean "no clip".
        SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (c.width <= 0 || c.height <= 0) r = {-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    static void CopyRows(SDL_Surface* s, const uint8_t* rgba) {
        for (int y = 0; y < s->h; ++y)
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, rgba + static_cast<size_t>(y) * s->w * 4, static_cast<size_t>(s->w) * 4);
    }
    SDL_Texture* Variant(Texture* t, TextureVariant v) {
        if (v == TextureVariant::Normal || !t->pixels) return t->tex;
        SDL_Texture*& slot = v == TextureVariant::Gray ? t->gray : t->silhouette;
        if (!slot) slot = VariantFromPixels(renderer_, t->pixels, v);
        return slot ? slot : t->tex;
    }

    TTF_Font* Font(bool bold, int px, int outlinePx) {
        uint64_t key = (static_cast<uint64_t>(bold) << 40) | (static_cast<uint64_t>(outlinePx) << 20) | static_cast<uint64_t>(px);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(bold ? kBoldFontPath : kFontPath, px);
        if (!f && bold) {
            f = TTF_OpenFont(kFontPath, px);
            if (f) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        }
        if (!f) {
            if (!warnedFont_) Debug::LogError(std::string("Can not open the UI font: ") + TTF_GetError());
            warnedFont_ = true;
        } else {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
        }
        fonts_[key] = f;
        return f;
    }
    SDL_Texture* RenderWhite(TTF_Font* f, const std::string& text, int* w, int* h) {
        SDL_Surface* surf = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surf);
        *w = surf->w;
        *h = surf->h;
        SDL_FreeSurface(surf);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }
    const TextLine* Line(const std::string& text, bool bold, int px, int outlinePx) {
        std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(outlinePx) + '\x1f' + text;
        auto it = lines_.find(key);
        if (it != lines_.end()) {
            it->second.used = frameNo_;
            return &it->second;
        }
        if (lines_.size() >= kMaxCachedLines) EvictLines();
        TTF_Font* f = Font(bold, px, 0);
        if (!f) return nullptr;
        TextLine tl;
        tl.used = frameNo_;
        tl.fill = RenderWhite(f, text, &tl.w, &tl.h);
        if (!tl.fill) return nullptr;
        if (outlinePx > 0)
            if (TTF_Font* of = Font(bold, px, outlinePx)) tl.outline = RenderWhite(of, text, &tl.ow, &tl.oh);
        return &lines_.emplace(std::move(key), tl).first->second;
    }
    // Drops the older half of the cached lines (the ones not drawn for the longest time).
    void EvictLines() {
        std::vector<uint64_t> ages;
        ages.reserve(lines_.size());
        for (auto& [k, l] : lines_) ages.push_back(l.used);
        std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
        uint64_t cut = ages[ages.size() / 2];
        for (auto it = lines_.begin(); it != lines_.end();) {
            if (it->second.used <= cut && it->second.used != frameNo_) {
                if (it->second.fill) SDL_DestroyTexture(it->second.fill);
                if (it->second.outline) SDL_DestroyTexture(it->second.outline);
                it = lines_.erase(it);
            } else {
                ++it;
            }
        }
    }
    void ClearTextCache() {
        for (auto& [k, l] : lines_) {
            if (l.fill) SDL_DestroyTexture(l.fill);
            if (l.outline) SDL_DestroyTexture(l.outline);
        }
        lines_.clear();
    }

    std::vector<Rect> clips_;
    bool windowed_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    int frameW_ = 0, frameH_ = 0;
    Letterbox letterbox_;
    float renderScale_ = 1;
    uint64_t frameNo_ = 0;
    bool warnedFont_ = false;
    bool warnedTarget_ = false;
    std::vector<SDL_Vertex> scratch_;
    std::map<uint64_t, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextLine> lines_;
    std::unordered_map<std::string, Vector2> measures_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
    std::vector<std::unique_ptr<Texture>> created_;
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
