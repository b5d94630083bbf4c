// SDL back-end of the renderer: a resizable letterboxed window, or an offscreen frame.
// In a window every frame is drawn into a texture of the letterbox's pixel size and then copied to
// the window, so a screenshot can always be read back whole at 750 x 1560. Offscreen frames, and
// windows whose renderer would rasterise in software anyway (no GPU: software GL costs several
// cores a frame), are drawn by our own threaded rasteriser and, in a window, handed to SDL
// through one streaming texture; SDL still decodes the images and the fonts.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Debug.h"
#include "Engine/Input.h"
#include "Engine/Loop.h"
#include "Engine/Render/SoftRaster.h"
#include "Engine/Render/WindowLayout.h"
#include "Engine/Renderer.h"
#include "Engine/UI/InputField.h"
#include "Engine/World.h"

namespace Engine {

// An image with its GPU textures or its software pixels, depending on the path that draws. It has
// no destructor on purpose to note: copies share the raw pointers, so exactly one holder must call
// Release, and dropping a Texture without it leaks what it points to.
struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    // RGBA32 copy of the pixels of a created texture; the grey and silhouette variants are made
    // from it on first use. A loaded image keeps no copy: its file is read again for a variant.
    SDL_Surface* pixels = nullptr;
    // Set only once a file has decoded, so an empty path also tells the variant code that there is
    // no file to read again.
    std::string path;
    SDL_Texture* gray = nullptr;
    SDL_Texture* silhouette = nullptr;
    bool created = false;  // made by CreateTexture (can be updated and destroyed)
    // Offscreen frames: premultiplied pixels of the normal, grey and silhouette variants.
    std::vector<uint32_t> soft[3];
    bool softOpaque[3] = {false, false, false};
    // Index 0 is the normal picture, 1 the grey one and 2 the silhouette, the same as in soft and
    // softOpaque.
    uint64_t softSerial[3] = {0, 0, 0};  // a new number whenever the pixels are made again
    // A loaded image's normal variant, premultiplied in its own decoded surface (no second copy).
    SDL_Surface* softImage = nullptr;
    // Silhouettes of parts of a large picture (a hit flash on one sprite of an atlas), by texel
    // rectangle: a whole-atlas silhouette would cost as much memory as the atlas.
    struct SoftPart {
        // Half-open ranges: x1 and y1 are one past the last texel, so the part is x1 - x0 wide.
        int x0, y0, x1, y1;
        std::vector<uint32_t> pixels;
        uint64_t serial;
    };
    std::vector<SoftPart> softParts;

    // True when a normal picture exists for the rasteriser. It sits in softImage for a loaded
    // image with tightly packed rows and in soft[0] otherwise, and SoftBase picks between them in
    // the same order.
    bool HasSoft() const { return softImage || !soft[0].empty(); }
    const uint32_t* SoftBase() const {
        return softImage ? static_cast<const uint32_t*>(softImage->pixels) : soft[0].data();
    }

    // Frees the SDL objects and nulls the pointers, so a second call does nothing. Textures must
    // go before the SDL renderer that made them, and queued software draws must be flushed first
    // because they still point at these pixels.
    void Release() {
        if (tex) SDL_DestroyTexture(tex);
        if (gray) SDL_DestroyTexture(gray);
        if (silhouette) SDL_DestroyTexture(silhouette);
        if (pixels) SDL_FreeSurface(pixels);
        if (softImage) SDL_FreeSurface(softImage);
        tex = gray = silhouette = nullptr;
        pixels = softImage = nullptr;
        for (auto& v : soft) v.clear();
        softParts.clear();
    }
};

namespace {
// The counter is shared by all textures and starts at 1, so two pictures never carry the same
// number and 0 stays the mark of one not made yet.
uint64_t NextSoftSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Reaching this count makes Line evict about half of the cache; reaching the one below makes
// MeasureTextStyled empty its cache whole.
constexpr size_t kMaxCachedLines = 1500;
constexpr size_t kMaxCachedMeasures = 8000;

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The clamp
// comes first because converting an out-of-range float to a byte is undefined.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Each line of a text, split at newlines (a lone "\r" before the newline is dropped).
std::vector<std::string> SplitLines(const std::string& s) {
    // The result has at least one entry: an empty text gives one empty line, and a trailing
    // newline gives an empty last line. "a\r\n\nb" becomes "a", "" and "b", so blank lines keep
    // their place in the layout.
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

// Expects src in RGBA32 with straight, not premultiplied, alpha, and returns a new surface that
// the caller frees, or null. Alpha is copied in both variants, so the shape of the picture stays
// the same.
SDL_Surface* VariantSurface(SDL_Surface* src, TextureVariant variant) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < src->h; ++y) {
        const Uint8* in = static_cast<const Uint8*>(src->pixels) + y * src->pitch;
        Uint8* out = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < src->w; ++x, in += 4, out += 4) {
            if (variant == TextureVariant::Gray) {
                // The weights add up to 256, so the shift by 8 divides by their sum and white
                // stays 255. Pure red gives 255 * 77 = 19635, and 19635 >> 8 = 76.
                auto l = static_cast<Uint8>((in[0] * 77 + in[1] * 150 + in[2] * 29) >> 8);
                out[0] = out[1] = out[2] = l;
            } else {
                // White, so that the tint multiplied in at drawing time becomes the colour of the
                // whole silhouette.
                out[0] = out[1] = out[2] = 255;
            }
            out[3] = in[3];
        }
    }
    return s;
}

// The surface is only a stepping stone: SDL copies its pixels into the texture, so it is freed
// whether or not the texture could be made.
SDL_Texture* VariantFromPixels(SDL_Renderer* r, SDL_Surface* src, TextureVariant variant) {
    SDL_Surface* s = VariantSurface(src, variant);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Premultiplied copy of an RGBA32 surface's pixels, and whether all of them are opaque.
std::vector<uint32_t> SoftPixels(SDL_Surface* s, bool* opaque) {
    // The output is tightly packed, w texels to a row, while the surface may pad its rows; hence
    // the row-by-row copy with two different strides.
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
        SoftRaster::Premultiply(static_cast<const uint8_t*>(s->pixels) + y * s->pitch, s->w,
                                out.data() + static_cast<size_t>(y) * s->w);
    // Alpha is the top byte of a texel. Anding all texels leaves 0xff there only if each alpha was
    // 0xff; a single 254 clears a bit and the picture counts as translucent.
    uint32_t all = 0xffffffffu;
    for (uint32_t p : out) all &= p;
    *opaque = !out.empty() && (all >> 24) == 0xffu;
    return out;
}

// The image file as RGBA32, or null (with the reason in SDL's error).
SDL_Surface* LoadRgba(const std::string& path) {
    SDL_Surface* surf = IMG_Load(path.c_str());
    if (!surf) return nullptr;
    // Most pictures decode as RGBA32 already: no second copy of a large one at the peak.
    if (surf->format->format == SDL_PIXELFORMAT_RGBA32) return surf;
    // The converted surface is a separate copy, so the decoded one is freed even when the
    // conversion fails and null is returned.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    return rgba;
}

// A GPU-less machine can only rasterise GL in software: no render node to open.
bool HasGpuNode() {
    // With an error code the iterator does not throw when the directory is missing; the loop then
    // has nothing to visit and the answer is false.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

// Whether the renderer SDL made draws in software (its own, or GL on a software rasteriser).
bool RendersInSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    // When SDL can not describe the renderer it is taken as a hardware one, and the window stays
    // on the SDL path.
    if (SDL_GetRendererInfo(r, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0) return true;
    // Six characters are compared, so the GL ES drivers, whose names also begin with "opengl",
    // pass too. Asking GL for a string needs a current context, so without one the answer is
    // false.
    if (std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    std::string s(reinterpret_cast<const char*>(name));
    return s.find("llvmpipe") != std::string::npos || s.find("softpipe") != std::string::npos ||
           s.find("swrast") != std::string::npos;
}

int RasterThreads() {
    unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which becomes one thread; a
    // machine with 16 cores gets 8.
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

SoftVertex ToSoft(const Vertex& v) {
    return {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a};
}

class SdlRenderer : public IRenderer {
public:
    // Ends in one of three states: an SDL renderer alone (a window on the GPU), an SDL renderer
    // plus soft_ (a window drawn by our rasteriser), or soft_ alone (offscreen). The methods
    // therefore test soft_ first, and renderer_ may be null whenever soft_ is set offscreen. A
    // failure leaves both null, which ok reports.
    SdlRenderer(bool window, const std::string& title) : windowed_(window) {
        // SDL reads this hint when a texture is created, so it has to be set before the first one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (window) {
            SDL_Rect usable{0, 0, 0, 0};
            if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
            WindowSize size = FirstWindowSize(usable.w, usable.h);
            // A lambda because the window may have to be opened twice: a window prepared for GL is
            // thrown away below when software drawing turns out to be the better path.
            auto open = [&] {
                window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                           size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
                if (window_) SDL_SetWindowMinimumSize(window_, kLayoutWidth / 4, kLayoutHeight / 4);
                return window_ != nullptr;
            };
            if (!open()) {
                Debug::LogError(std::string("Can not open a window: ") + SDL_GetError());
                return;
            }
            // QUILLO_RENDERER=software or =accelerated picks the path (a developer's override).
            const char* force = std::getenv("QUILLO_RENDERER");
            std::string forced = force ? force : "";
            // The own rasteriser is chosen up front when it is forced, or when nobody asked for a
            // particular SDL driver and there is no GPU device. Otherwise an accelerated renderer
            // is tried first and judged by what it turns out to be.
            bool own = forced == "software" ||
                       (forced != "accelerated" && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !HasGpuNode());
            if (!own) {
                renderer_ = SDL_CreateRenderer(
                    window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
                // Falls back when no accelerated renderer could be made, or when the one made
                // draws in software. Forcing "accelerated" skips the second test but not the
                // first.
                own = !renderer_ || (forced != "accelerated" && RendersInSoftware(renderer_));
                if (own && renderer_) {
                    SDL_RendererInfo info{};
                    SDL_GetRendererInfo(renderer_, &info);
                    // SDL's own software renderer can stay and serve as the presenter; only one
                    // that goes through GL is torn down with its window.
                    if ((info.flags & SDL_RENDERER_SOFTWARE) == 0) {
                        // Software GL: a window of its own for SDL's plain framebuffer.
                        SDL_DestroyRenderer(renderer_);
                        // Nulled so that the block below makes a software renderer for the new
                        // window. If reopening fails, it also makes ok return false.
                        renderer_ = nullptr;
                        SDL_DestroyWindow(window_);
                        if (!open()) {
                            Debug::LogError(std::string("Can not open a window: ") + SDL_GetError());
                            return;
                        }
                    }
                }
            }
            if (own && !renderer_) {
                // SDL's plain framebuffer, not one emulated through a GL texture.
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
            if (own && renderer_) {
                Debug::Log("The window is drawn by the game's own rasteriser (no GPU renderer).");
                softWindow_ = true;
                // The layout size is only a start: the first BeginFrame finds no stream texture
                // and makes the rasteriser again at the window's pixel size.
                soft_ = std::make_unique<SoftRaster>(kLayoutWidth, kLayoutHeight, RasterThreads());
            }
        } else {
            // Offscreen has no window and no SDL renderer, so the softScale factors stay 1 and a
            // frame pixel is a layout unit.
            soft_ = std::make_unique<SoftRaster>(kLayoutWidth, kLayoutHeight, RasterThreads());
        }
        if (!renderer_ && !soft_) {
            Debug::LogError(std::string("Can not create a renderer: ") + SDL_GetError());
            return;
        }
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // A missing font library is logged but does not stop the renderer: images still draw, text
        // draws nothing and measuring returns its rough size.
        if (TTF_WasInit() == 0 && TTF_Init() != 0)
            Debug::LogError(std::string("Can not start the font library: ") + TTF_GetError());
        IMG_Init(IMG_INIT_PNG);
    }
    // The order matters. Queued draws are finished while their pixels exist, then textures are
    // released, and the renderer goes after them because SDL frees a renderer's textures along
    // with it. The pointer checks let a half-built renderer be destroyed too.
    ~SdlRenderer() override {
        if (soft_) soft_->Flush();
        ClearTextCache();
        for (auto& [k, t] : textures_) t->Release();
        for (auto& t : created_) t->Release();
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        if (frame_) SDL_DestroyTexture(frame_);
        if (stream_) SDL_DestroyTexture(stream_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    // The constructor can not return an error, so CreateSdlRenderer asks here before handing the
    // object out.
    bool ok() const { return renderer_ != nullptr || soft_ != nullptr; }

    // ---- frame ----

    void BeginFrame(Color clear) override {
        // Cached text lines are stamped with this number when drawn; advancing it first makes
        // lines from earlier frames eligible for eviction.
        ++frameNo_;
        if (soft_) {
            // Has to come first, since a new window size replaces soft_; a clip or clear made
            // earlier would go to the discarded rasteriser.
            if (softWindow_) PrepareSoftWindowFrame();
            clips_.clear();
            soft_->SetClip(nullptr);
            // The rasteriser works in premultiplied colour, so the channels are multiplied by
            // alpha here. The result equals the clear colour blended over black, as on the SDL
            // path below.
            soft_->Clear(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a);
            return;
        }
        if (windowed_) PrepareWindowFrame();
        // The clear covers the whole target, the fill only the layout area. When drawing goes
        // straight to the window, this is what leaves the letterbox bars black.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        FillRect({0, 0, kLayoutWidth, kLayoutHeight}, clear);
    }
    void EndFrame() override {
        // Drops clips that were pushed and not popped, so they can not cut the copy to the window
        // or leak into the next frame.
        clips_.clear();
        if (soft_) {
            soft_->SetClip(nullptr);
            if (softWindow_) {
                PresentSoftFrame();
                return;
            }
            // Finishes the queued draws, so that the pixels are complete when the frame ends.
            soft_->Flush();
            return;
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (!windowed_) return;
        if (frame_) {
            // Back to the window itself. The scale returns to 1 because the letterbox rectangle is
            // in output pixels, whereas the frame was drawn in layout units; the clear paints the
            // bars around it.
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderSetScale(renderer_, 1, 1);
            SDL_RenderSetViewport(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_FRect dst{letterbox_.viewport.x, letterbox_.viewport.y, letterbox_.viewport.width,
                          letterbox_.viewport.height};
            SDL_RenderCopyF(renderer_, frame_, nullptr, &dst);
        }
        SDL_RenderPresent(renderer_);
    }

    // ---- shapes and images ----

    void FillRect(const Rect& r, Color c) override {
        if (soft_) {
            // The rasteriser knows only pixels, so layout units are scaled here. The SDL path
            // below passes layout units on, as the render scale set in PrepareWindowFrame does the
            // same work.
            soft_->FillRect(r.x * softScaleX_, r.y * softScaleY_, r.width * softScaleX_, r.height * softScaleY_, c.r,
                            c.g, c.b, c.a);
            return;
        }
        SDL_Color s = ToSdl(c);
        SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
        SDL_FRect fr{r.x, r.y, r.width, r.height};
        SDL_RenderFillRectF(renderer_, &fr);
    }
    void DrawTexture(Texture* t, const Rect& src, const Rect& dst, Color tint, float angle, bool flipX) override {
        // No image: a flat rectangle of the tint, as an image widget without a sprite draws. An image
        // that failed to load (already logged) draws nothing rather than a blank box.
        if (!t) {
            FillRect(dst, tint);
            return;
        }
        if (!t->tex && !t->HasSoft()) return;
        if (soft_) {
            SoftImageQuad(t, src, dst, tint, angle, flipX);
            return;
        }
        // SDL keeps the tint as state on the texture, so it is set before the copy and put back to
        // white after it; the next user of the same texture finds it untinted.
        SDL_Color s = ToSdl(tint);
        SDL_SetTextureColorMod(t->tex, s.r, s.g, s.b);
        SDL_SetTextureAlphaMod(t->tex, s.a);
        SDL_Rect sr{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
                    static_cast<int>(src.height)};
        SDL_FRect dr{dst.x, dst.y, dst.width, dst.height};
        // A source rectangle without an area means the whole image; the text code passes an empty
        // one for that. The angle turns clockwise about the centre of dst, since no pivot is
        // given.
        bool whole = src.width <= 0 || src.height <= 0;
        SDL_RenderCopyExF(renderer_, t->tex, whole ? nullptr : &sr, &dr, angle, nullptr,
                          flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_SetTextureColorMod(t->tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(t->tex, 255);
    }
    void DrawGeometry(Texture* t, const Vertex* v, int nv, const int* idx, int ni, TextureVariant variant,
                      BlendMode blend) override {
        if (nv <= 0) return;
        if (soft_) {
            // The vertices are copied because they are scaled to pixels and because
            // SoftSilhouettePart may rewrite their texture coordinates; the caller's array stays
            // as it was. The buffer is a member so its memory is reused from call to call.
            softScratch_.resize(static_cast<size_t>(nv));
            for (int i = 0; i < nv; ++i) {
                softScratch_[i] = ToSoft(v[i]);
                softScratch_[i].x *= softScaleX_;
                softScratch_[i].y *= softScaleY_;
            }
            SoftImage im;
            // Tries the small cut-out first. When it declines, it has left the vertices alone and
            // the whole variant is used with the original coordinates.
            bool part = t && variant == TextureVariant::Silhouette && SoftSilhouettePart(t, softScratch_, im);
            if (t && !part) im = SoftVariant(t, variant);
            soft_->Triangles(t ? &im : nullptr, softScratch_.data(), nv, idx, idx ? ni : 0, blend == BlendMode::Add);
            return;
        }
        scratch_.resize(static_cast<size_t>(nv));
        for (int i = 0; i < nv; ++i) {
            scratch_[i].position = {v[i].position.x, v[i].position.y};
            scratch_[i].color = ToSdl(v[i].color);
            scratch_[i].tex_coord = {v[i].uv.x, v[i].uv.y};
        }
        // With a texture SDL takes the blend mode from the texture, without one from the
        // renderer's draw state. Whichever was set is returned to BLEND afterwards, as the rest of
        // this class draws on that assumption.
        SDL_BlendMode mode = blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        SDL_Texture* tex = t ? Variant(t, variant) : nullptr;
        if (tex)
            SDL_SetTextureBlendMode(tex, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        // With null indices SDL takes the vertices in order, three to a triangle, and the count
        // must then be 0.
        SDL_RenderGeometry(renderer_, tex, scratch_.data(), nv, idx, idx ? ni : 0);
        if (tex)
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        else
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }

    Texture* LoadTexture(const std::string& path) override {
        // One entry per path, and failures are kept as well: a file that could not be read gives a
        // non-null texture of size 0 that DrawTexture skips, so the error is logged once and the
        // disk is not tried again.
        auto it = textures_.find(path);
        if (it != textures_.end()) return it->second.get();
        auto t = std::make_unique<Texture>();
        SDL_Surface* rgba = LoadRgba(path);
        if (!rgba) {
            Debug::LogError("Can not load image '" + path + "': " + IMG_GetError());
        } else {
            t->w = rgba->w;
            t->h = rgba->h;
            t->path = path;
            // Working in place needs rows without padding, since the texels are later read as one
            // run of w * h. A padded surface takes the next branch and is copied into a packed
            // vector.
            if (soft_ && rgba->pitch == rgba->w * 4) {
                auto* px = static_cast<uint8_t*>(rgba->pixels);
                const int count = rgba->w * rgba->h;
                SoftRaster::Premultiply(px, count, reinterpret_cast<uint32_t*>(px));  // in place, texel by texel
                uint32_t all = 0xffffffffu;
                // The same alpha test as in SoftPixels, done on the surface itself.
                for (int k = 0; k < count; ++k) all &= reinterpret_cast<const uint32_t*>(px)[k];
                t->softOpaque[0] = count > 0 && (all >> 24) == 0xffu;
                t->softImage = rgba;
                t->softSerial[0] = NextSoftSerial();
                // The texture owns the surface now; a null here keeps the free below from
                // releasing it.
                rgba = nullptr;
            } else if (soft_) {
                t->soft[0] = SoftPixels(rgba, &t->softOpaque[0]);
                t->softSerial[0] = NextSoftSerial();
            } else {
                t->tex = SDL_CreateTextureFromSurface(renderer_, rgba);
                if (t->tex) SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
            }
            if (rgba) SDL_FreeSurface(rgba);
            if (!t->tex && !t->HasSoft())
                Debug::LogError("Can not make a texture of '" + path + "': " + SDL_GetError());
        }
        // The map holds unique_ptrs, so the returned pointer stays valid when the map grows, until
        // the renderer ends.
        return textures_.emplace(path, std::move(t)).first->second.get();
    }
    Vector2 TextureSize(Texture* t) override {
        return t ? Vector2{static_cast<float>(t->w), static_cast<float>(t->h)} : Vector2{};
    }

    // Keeps the caller's straight-alpha pixels in a surface beside the drawable copy; the grey
    // variant and UpdateTexture work from it. A size of zero or less, or a failed allocation,
    // gives null.
    Texture* CreateTexture(int w, int h, const uint8_t* rgba) override {
        if (w <= 0 || h <= 0) return nullptr;
        auto t = std::make_unique<Texture>();
        t->created = true;
        t->w = w;
        t->h = h;
        t->pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!t->pixels) return nullptr;
        // Without input bytes the image starts fully transparent. The pitch is used for the size
        // so that any row padding is cleared too.
        if (rgba)
            CopyRows(t->pixels, rgba);
        else
            std::memset(t->pixels->pixels, 0, static_cast<size_t>(t->pixels->pitch) * h);
        if (soft_) {
            t->soft[0] = SoftPixels(t->pixels, &t->softOpaque[0]);
            t->softSerial[0] = NextSoftSerial();
        } else {
            t->tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!t->tex) {
                // The unique_ptr frees just the struct, so the surface has to be released by hand
                // before giving up.
                t->Release();
                return nullptr;
            }
            SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
            SDL_UpdateTexture(t->tex, nullptr, t->pixels->pixels, t->pixels->pitch);
        }
        created_.push_back(std::move(t));
        return created_.back().get();
    }
    bool UpdateTexture(Texture* t, const uint8_t* rgba) override {
        // Loaded images are refused: they may be shared by everyone who asked for the same path,
        // and they keep no RGBA copy to overwrite. The buffer must hold w * h * 4 bytes for the
        // size given at creation.
        if (!t || !t->created || !t->pixels || !rgba) return false;
        CopyRows(t->pixels, rgba);
        if (soft_) {
            // Draws queued so far keep the old picture.
            soft_->Flush();
            t->soft[0] = SoftPixels(t->pixels, &t->softOpaque[0]);
            // The texture pointer and size are unchanged, so the new number is what tells the new
            // picture from the old one. Clearing the other variants and the cut-outs makes them be
            // built again from the new pixels on next use.
            t->softSerial[0] = NextSoftSerial();
            t->soft[1].clear();
            t->soft[2].clear();
            t->softParts.clear();
            return true;
        }
        SDL_UpdateTexture(t->tex, nullptr, t->pixels->pixels, t->pixels->pitch);
        // The variants are stale now; made again on their next use.
        if (t->gray) {
            SDL_DestroyTexture(t->gray);
            t->gray = nullptr;
        }
        if (t->silhouette) {
            SDL_DestroyTexture(t->silhouette);
            t->silhouette = nullptr;
        }
        return true;
    }
    void DestroyTexture(Texture* t) override {
        // Compares addresses without looking into t, so null, loaded or already destroyed textures
        // are simply not found and ignored.
        auto it = std::find_if(created_.begin(), created_.end(), [t](const auto& p) { return p.get() == t; });
        if (it == created_.end()) return;
        // Queued draws hold plain pointers into the pixels about to be freed.
        if (soft_) soft_->Flush();
        (*it)->Release();
        created_.erase(it);
    }

    // ---- clipping ----

    void PushClip(const Rect& r) override {
        Rect c = r;
        // The stack stores rectangles already intersected with their parent, so the last one alone
        // is the clip in force. {0, 0, 100, 100} followed by {60, 60, 100, 100} stores {60, 60,
        // 40, 40}; rectangles that do not meet get a width or height of 0, not a negative one.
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
        // Restores the parent's clip, or removes clipping when the stack is empty. A pop too many
        // changes nothing.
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
        // Line spacing comes from the font at layout size, the same one MeasureTextStyled uses, so
        // the distance between lines does not shift when the window is resized.
        int layoutPx = std::max(1, static_cast<int>(std::lround(st.size)));
        TTF_Font* layoutFont = Font(st.bold, layoutPx, 0);
        if (!layoutFont) return 0;
        float lineStep = static_cast<float>(TTF_FontLineSkip(layoutFont));
        // Glyphs are rasterised at the output's pixel density and drawn back at layout size.
        float density = renderScale_;
        // At size 32 and density 0.5 the glyphs are made at 16 pixels, and the texture size is
        // divided by 0.5 again when drawn. An outline of 2 becomes 1 pixel, and no outline above 0
        // falls below one pixel.
        int px = std::max(1, static_cast<int>(std::lround(st.size * density)));
        int outlinePx = st.outline > 0 ? std::max(1, static_cast<int>(std::lround(st.outline * density))) : 0;
        float widest = 0;
        float y = pos.y;
        for (const std::string& line : SplitLines(s)) {
            if (!line.empty()) {
                const TextLine* tl = Line(line, st.bold, px, outlinePx);
                if (tl) {
                    float w = tl->fill.w / density, h = tl->fill.h / density;
                    if (tl->outline.w > 0) {
                        Color oc = st.outlineColor;
                        oc.a *= Mathf::Clamp01(st.color.a);  // a fading label fades its outline too
                        // The outlined glyphs extend outlinePx further on every side, so their
                        // texture starts that much to the left and above. The rounded pixel width
                        // is converted back, not st.outline, to keep outline and fill aligned.
                        float o = outlinePx / density;
                        DrawTexture(const_cast<Texture*>(&tl->outline), {},
                                    {pos.x - o, y - o, tl->outline.w / density, tl->outline.h / density}, oc, 0, false);
                    }
                    DrawTexture(const_cast<Texture*>(&tl->fill), {}, {pos.x, y, w, h}, st.color, 0, false);
                    // The returned width is that of the widest fill; the outline is not counted.
                    widest = std::max(widest, w);
                }
            }
            // Advances for blank lines and for lines that failed to render as well, so the ones
            // below stay in place.
            y += lineStep;
        }
        return widest;
    }
    Vector2 MeasureTextStyled(const std::string& s, const TextStyle& st) override {
        if (st.size <= 0) return {};
        int px = std::max(1, static_cast<int>(std::lround(st.size)));
        // The unit separator keeps the size and weight apart from the text. Colour and outline are
        // left out of the key because they do not change the result.
        std::string key = std::to_string(px) + (st.bold ? "b" : "r") + '\x1f' + s;
        auto it = measures_.find(key);
        if (it != measures_.end()) return it->second;
        TTF_Font* f = Font(st.bold, px, 0);
        Vector2 out;
        if (!f) {
            // No font file: a rough size keeps layouts from collapsing.
            out = {static_cast<float>(s.size()) * st.size * 0.55f, st.size * 1.2f};
        } else {
            // Measured with the layout-size font whatever the window's density, so layouts come
            // out the same in any window. A blank line adds height but no width.
            auto lines = SplitLines(s);
            for (const std::string& line : lines) {
                int w = 0, h = 0;
                if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
                out.x = std::max(out.x, static_cast<float>(w));
            }
            // All lines but the last count with the full line step, the last one with the height
            // of its glyphs. With a step of 38 and a height of 37, three lines give 2 * 38 + 37 =
            // 113.
            out.y =
                static_cast<float>(TTF_FontLineSkip(f)) * (lines.size() - 1) + static_cast<float>(TTF_FontHeight(f));
        }
        // Cleared whole, without tracking ages: a measurement is cheap to make again.
        if (measures_.size() >= kMaxCachedMeasures) measures_.clear();
        measures_.emplace(std::move(key), out);
        return out;
    }

    // ---- screenshots and events ----

    bool SaveScreenshot(const std::string& path) override {
        if (soft_) {
            // The pixels are complete only after the queued draws have run.
            soft_->Flush();
            const int w = soft_->width(), h = soft_->height();
            SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            if (!shot) return false;
            for (int y = 0; y < h; ++y)
                std::memcpy(static_cast<Uint8*>(shot->pixels) + y * shot->pitch,
                            soft_->Pixels() + static_cast<size_t>(y) * w, static_cast<size_t>(w) * 4);
            bool ok = true;
            if (w != kLayoutWidth || h != kLayoutHeight) {
                // A window's frame is at its own pixel size; the file is always the layout frame.
                SDL_Surface* full =
                    SDL_CreateRGBSurfaceWithFormat(0, kLayoutWidth, kLayoutHeight, 32, SDL_PIXELFORMAT_RGBA32);
                // If the full-size surface can not be made, full is null and ok becomes false;
                // freeing the null shot afterwards does nothing.
                ok = full && SDL_SoftStretchLinear(shot, nullptr, full, nullptr) == 0;
                SDL_FreeSurface(shot);
                shot = full;
            }
            ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
            if (!ok) Debug::LogError("Can not write screenshot '" + path + "': " + IMG_GetError());
            SDL_FreeSurface(shot);
            return ok;
        }
        SDL_Texture* oldTarget = SDL_GetRenderTarget(renderer_);
        int w = 0, h = 0;
        if (windowed_ && frame_) {
            // SDL reads pixels back from the current target, so the frame texture is made the
            // target for the read and the former one is put back afterwards. Reading the texture,
            // not the window, leaves out the letterbox bars.
            SDL_SetRenderTarget(renderer_, frame_);
            SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h);
        } else {
            SDL_GetRendererOutputSize(renderer_, &w, &h);
        }
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        bool ok =
            shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
        if (windowed_ && frame_) SDL_SetRenderTarget(renderer_, oldTarget);
        if (ok && (w != kLayoutWidth || h != kLayoutHeight)) {
            // The window's frame is at its own pixel size; the file is always the layout frame.
            SDL_Surface* full =
                SDL_CreateRGBSurfaceWithFormat(0, kLayoutWidth, kLayoutHeight, 32, SDL_PIXELFORMAT_RGBA32);
            // On success and failure alike shot takes over full, so the one free at the end covers
            // every way through.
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
    void SetFullSizeFrames(bool on) override { fullSizeFrames_ = on; }
    void PumpEvents() override {
        // Offscreen rendering has no window, so the event queue is left alone.
        if (!windowed_) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    Loop::Instance().RequestQuit();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Only the left button acts as a pointer; positions are converted to layout
                    // units before they are queued.
                    if (e.button.button == SDL_BUTTON_LEFT)
                        Input::Queue({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                      ToLayout(e.button.x, e.button.y)});
                    break;
                case SDL_MOUSEMOTION:
                    Input::Queue({PointerEvent::Kind::Move, ToLayout(e.motion.x, e.motion.y)});
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::Instance().SendApplicationFocus(true);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) World::Instance().SendApplicationFocus(false);
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) Loop::Instance().RequestQuit();
                    break;
                // Typing reaches the focused text field (SDL delivers text while text input is on).
                case SDL_TEXTINPUT:
                    InputField::TypeText(e.text.text);
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_BACKSPACE) InputField::Backspace();
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) InputField::Submit();
                    break;
                default:
                    break;
            }
        }
    }

private:
    // A rasterised line of text in white (coloured when drawn), and its outline.
    struct TextLine {
        Texture fill;
        Texture outline;
        // The frame number of the last draw, by which EvictLines picks what to drop.
        uint64_t used = 0;
    };

    // The window's letterbox now, and the pixel size and scale of the frame drawn for it.
    float MeasureWindowFrame(int& fw, int& fh) {
        // Works in output pixels, which can be more than the window's own units on a high-density
        // display. It also refreshes letterbox_, which the presenting code reads later in the same
        // frame.
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        letterbox_ = ComputeLetterbox(ow, oh);
        // At a letterbox scale of 0.5 the frame is 375 x 780; with full-size frames on it is 750 x
        // 1560 and gets shrunk when copied to the window. The lower bound of 1 keeps a tiny window
        // from asking for an empty texture.
        float frameScale = fullSizeFrames_ ? std::max(1.0f, letterbox_.scale) : letterbox_.scale;
        fw = std::max(1, static_cast<int>(std::lround(kLayoutWidth * frameScale)));
        fh = std::max(1, static_cast<int>(std::lround(kLayoutHeight * frameScale)));
        return frameScale;
    }
    void SetDensity(float density) {
        // The floor of 0.25 keeps glyphs in a very small window from being rasterised at next to
        // nothing. The tolerance below spares the cache when the scale moves by rounding noise
        // only.
        density = std::max(0.25f, density);
        if (std::fabs(density - renderScale_) > 1e-3f) {
            // New pixel density: lines rasterised for the old one would look soft or blocky.
            renderScale_ = density;
            ClearTextCache();
        }
    }
    // Our own rasteriser draws the window's frame at its pixel size into a streaming texture.
    void PrepareSoftWindowFrame() {
        int fw = 0, fh = 0;
        float frameScale = MeasureWindowFrame(fw, fh);
        // Rasteriser and stream texture are made for one pixel size and are replaced together, and
        // only when that size changes or there is no texture yet.
        if (!stream_ || fw != frameW_ || fh != frameH_) {
            if (stream_) SDL_DestroyTexture(stream_);
            soft_ = std::make_unique<SoftRaster>(fw, fh, RasterThreads());
            // The window's own byte order when it is one the rasteriser can write, so SDL only copies.
            Uint32 wf = SDL_GetWindowPixelFormat(window_);
            // These two formats keep blue in the lowest byte, where the rasteriser keeps red, so
            // it has to swap the two while writing. The two formats below already match its order.
            streamSwapRB_ = wf == SDL_PIXELFORMAT_ARGB8888 || wf == SDL_PIXELFORMAT_RGB888;
            bool same = wf == SDL_PIXELFORMAT_ABGR8888 || wf == SDL_PIXELFORMAT_BGR888;
            stream_ =
                SDL_CreateTexture(renderer_, streamSwapRB_ || same ? wf : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32),
                                  SDL_TEXTUREACCESS_STREAMING, fw, fh);
            if (!stream_) {
                // The plain RGBA format needs no swap, so the flag must go back to false with it
                // or red and blue would change places.
                streamSwapRB_ = false;
                stream_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, fw, fh);
            }
            // The frame replaces what is under it, so its alpha must not take part in the copy.
            if (stream_) SDL_SetTextureBlendMode(stream_, SDL_BLENDMODE_NONE);
            if (!stream_ && !warnedTarget_) {
                warnedTarget_ = true;
                Debug::LogWarning(std::string("Can not make the window's frame texture: ") + SDL_GetError());
            }
            frameW_ = fw;
            frameH_ = fh;
        }
        // Width and height are rounded separately, so each axis has its own scale. At 0.333 the
        // frame is 250 x 519, which gives 0.3333 across and 0.3327 down, and the layout fills the
        // frame exactly.
        softScaleX_ = static_cast<float>(fw) / kLayoutWidth;
        softScaleY_ = static_cast<float>(fh) / kLayoutHeight;
        SetDensity(frameScale);
    }
    void PresentSoftFrame() {
        void* px = nullptr;
        int pitch = 0;
        // The finished pixels are written straight into the locked texture, which must be unlocked
        // before SDL can draw it. Without a texture the draws are still flushed, so the queue does
        // not run on into the next frame.
        if (stream_ && SDL_LockTexture(stream_, nullptr, &px, &pitch) == 0) {
            SoftTarget target{static_cast<uint8_t*>(px), pitch, streamSwapRB_};
            soft_->Flush(&target);
            SDL_UnlockTexture(stream_);
        } else {
            soft_->Flush();
        }
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        SDL_Rect dst{static_cast<int>(std::lround(letterbox_.viewport.x)),
                     static_cast<int>(std::lround(letterbox_.viewport.y)),
                     static_cast<int>(std::lround(letterbox_.viewport.width)),
                     static_cast<int>(std::lround(letterbox_.viewport.height))};
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        // The bars need painting only when the picture leaves part of the output uncovered;
        // otherwise the copy overwrites it all.
        if (dst.x > 0 || dst.y > 0 || dst.w < ow || dst.h < oh) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        if (stream_) SDL_RenderCopy(renderer_, stream_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
    }
    void PrepareWindowFrame() {
        int fw = 0, fh = 0;
        float frameScale = MeasureWindowFrame(fw, fh);
        if (!frame_ || fw != frameW_ || fh != frameH_) {
            if (frame_) SDL_DestroyTexture(frame_);
            // Made again only when the pixel size changes. If it fails, the game goes on by
            // drawing straight to the window, and the warning is given once although the creation
            // is tried again each frame.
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
            // From here on SDL multiplies coordinates by this scale, which is why the SDL drawing
            // code can pass layout units. Setting a new target comes first because SDL keeps these
            // settings per target.
            SDL_RenderSetScale(renderer_, fw / static_cast<float>(kLayoutWidth),
                               fh / static_cast<float>(kLayoutHeight));
        } else {
            // SDL reads a viewport in scaled units, so the scale is 1 while the letterbox
            // rectangle, given in output pixels, is set; the layout scale follows.
            SDL_RenderSetScale(renderer_, 1, 1);
            SDL_Rect vp{static_cast<int>(letterbox_.viewport.x), static_cast<int>(letterbox_.viewport.y),
                        static_cast<int>(std::lround(letterbox_.viewport.width)),
                        static_cast<int>(std::lround(letterbox_.viewport.height))};
            SDL_RenderSetViewport(renderer_, &vp);
            SDL_RenderSetScale(renderer_, letterbox_.scale, letterbox_.scale);
        }
        // Glyphs must match the pixels they land on: those of the frame texture when there is one,
        // otherwise those of the letterbox in the window.
        SetDensity(frame_ ? frameScale : letterbox_.scale);
    }
    Vector2 ToLayout(int x, int y) const {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        // Mouse events come in window units while the letterbox is in output pixels, and the two
        // differ on high-density displays; so both sizes are passed on.
        return WindowToLayout({static_cast<float>(x), static_cast<float>(y)}, {ww, wh}, {ow, oh});
    }
    void ApplyClip() {
        if (soft_) {
            if (clips_.empty()) {
                soft_->SetClip(nullptr);
                return;
            }
            Rect c = clips_.back();
            // Scaled to pixels first. A left edge at 10.4 gives ceil(9.9) = 10, as the centre of
            // pixel 10 is at 10.5; an edge at 10.6 gives 11. The right edge rounds by the same
            // rule, so two clips that share an edge neither overlap nor leave a gap.
            c = {c.x * softScaleX_, c.y * softScaleY_, c.width * softScaleX_, c.height * softScaleY_};
            // Pixels whose centres lie inside.
            SoftClip sc{static_cast<int>(std::ceil(c.x - 0.5f)), static_cast<int>(std::ceil(c.y - 0.5f)),
                        static_cast<int>(std::ceil(c.x + c.width - 0.5f)),
                        static_cast<int>(std::ceil(c.y + c.height - 0.5f))};
            if (c.width <= 0 || c.height <= 0) sc = {0, 0, 0, 0};
            soft_->SetClip(&sc);
            return;
        }
        if (clips_.empty()) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        const Rect& c = clips_.back();
        // SDL takes whole numbers here, so the rectangle grows outwards: 10.4 to 20.2 becomes 10
        // to 21, and nothing inside the clip is cut off.
        int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
        int x1 = static_cast<int>(std::ceil(c.x + c.width)), y1 = static_cast<int>(std::ceil(c.y + c.height));
        // An empty intersection must clip everything; a zero-sized rectangle would mean "no clip".
        SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        // One unit outside the frame: a clip that is valid for SDL but touches nothing visible.
        if (c.width <= 0 || c.height <= 0) r = {-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    static void CopyRows(SDL_Surface* s, const uint8_t* rgba) {
        // The caller's rows are packed at w * 4 bytes, while SDL may pad the surface's rows.
        for (int y = 0; y < s->h; ++y)
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, rgba + static_cast<size_t>(y) * s->w * 4,
                        static_cast<size_t>(s->w) * 4);
    }
    SDL_Texture* Variant(Texture* t, TextureVariant v) {
        // Text lines have neither kept pixels nor a path, so there is nothing to derive a variant
        // from and they are drawn as they are.
        if (v == TextureVariant::Normal || (!t->pixels && t->path.empty())) return t->tex;
        // A reference to the cached pointer, so filling it below stores the variant in the texture
        // for later calls.
        SDL_Texture*& slot = v == TextureVariant::Gray ? t->gray : t->silhouette;
        if (!slot) {
            SDL_Surface* loaded = t->pixels ? nullptr : LoadRgba(t->path);
            if (SDL_Surface* src = t->pixels ? t->pixels : loaded) slot = VariantFromPixels(renderer_, src, v);
            // Only a surface read from the file for this purpose is freed; t->pixels still belongs
            // to the texture.
            if (loaded) SDL_FreeSurface(loaded);
        }
        return slot ? slot : t->tex;
    }

    TTF_Font* Font(bool bold, int px, int outlinePx) {
        // The pixel size takes the low 20 bits, the outline the next 20 and the weight bit 40, so
        // different fonts can not share a key. Bold at 32 pixels with an outline of 2 is (1 << 40)
        // + (2 << 20) + 32.
        uint64_t key =
            (static_cast<uint64_t>(bold) << 40) | (static_cast<uint64_t>(outlinePx) << 20) | static_cast<uint64_t>(px);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(bold ? kBoldFontPath : kFontPath, px);
        if (!f && bold) {
            f = TTF_OpenFont(kFontPath, px);
            // Without the bold font file, SDL_ttf thickens the regular one.
            if (f) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        }
        if (!f) {
            if (!warnedFont_) Debug::LogError(std::string("Can not open the UI font: ") + TTF_GetError());
            warnedFont_ = true;
        } else {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            // The outline is a setting of the font object, so outlined and plain text use separate
            // objects and neither has to switch it back.
            if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
        }
        // A null is stored as well, so a missing font file is not opened again for each text.
        fonts_[key] = f;
        return f;
    }
    Texture RenderWhite(TTF_Font* f, const std::string& text) {
        Texture t;
        // White glyphs let one cached line serve any colour through the tint.
        SDL_Surface* surf = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return t;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surf);
        if (!rgba) return t;
        t.w = rgba->w;
        t.h = rgba->h;
        if (soft_) {
            t.soft[0] = SoftPixels(rgba, &t.softOpaque[0]);
            t.softSerial[0] = NextSoftSerial();
        } else {
            t.tex = SDL_CreateTextureFromSurface(renderer_, rgba);
            if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        }
        SDL_FreeSurface(rgba);
        // A width of 0 is how the caller learns that nothing can be drawn.
        if (!t.tex && t.soft[0].empty()) t.w = t.h = 0;
        return t;
    }
    const TextLine* Line(const std::string& text, bool bold, int px, int outlinePx) {
        // Holds what changes the rasterised pixels; colours are left out, so a fading or
        // recoloured label keeps hitting the same entry.
        std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(outlinePx) + '\x1f' + text;
        auto it = lines_.find(key);
        if (it != lines_.end()) {
            it->second.used = frameNo_;
            return &it->second;
        }
        // Evicts before inserting, so the new line can not be dropped at once.
        if (lines_.size() >= kMaxCachedLines) EvictLines();
        TTF_Font* f = Font(bold, px, 0);
        // Checked before the map is touched, so a missing font leaves no empty entry behind.
        if (!f) return nullptr;
        TextLine& tl = lines_[key];
        tl.used = frameNo_;
        tl.fill = RenderWhite(f, text);
        if (outlinePx > 0)
            if (TTF_Font* of = Font(bold, px, outlinePx)) tl.outline = RenderWhite(of, text);
        // A line without a fill is not kept, and its outline is released with it. For good entries
        // the returned pointer lasts until the line is evicted or the cache cleared; growth of the
        // map does not move it.
        if (tl.fill.w == 0) {
            tl.fill.Release();
            tl.outline.Release();
            lines_.erase(key);
            return nullptr;
        }
        return &tl;
    }
    // Drops the older half of the cached lines (the ones not drawn for the longest time).
    void EvictLines() {
        if (soft_) soft_->Flush();  // queued draws may still read them
        std::vector<uint64_t> ages;
        ages.reserve(lines_.size());
        for (auto& [k, l] : lines_) ages.push_back(l.used);
        // Puts the middle age in its sorted place without sorting the rest. Ages 1, 2, 3, 4 give a
        // cut of 3, and the lines stamped 1 to 3 go.
        std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
        uint64_t cut = ages[ages.size() / 2];
        for (auto it = lines_.begin(); it != lines_.end();) {
            // Lines drawn in this frame stay even if the cut reaches them, so the cache can exceed
            // its limit when one frame shows more lines than that.
            if (it->second.used <= cut && it->second.used != frameNo_) {
                it->second.fill.Release();
                it->second.outline.Release();
                it = lines_.erase(it);
            } else {
                ++it;
            }
        }
    }
    void ClearTextCache() {
        // Released pixels may still be waiting in queued draws.
        if (soft_) soft_->Flush();
        for (auto& [k, l] : lines_) {
            l.fill.Release();
            l.outline.Release();
        }
        lines_.clear();
    }
    // The silhouette of the part of a large picture the vertices sample (two texels of margin, so
    // filtering reads what it read in the whole picture), with their coordinates moved into it.
    static bool SoftSilhouettePart(Texture* t, std::vector<SoftVertex>& vs, SoftImage& im) {
        constexpr long kWholeUpTo = 1 << 20;  // texels: a smaller picture gets one whole silhouette
        // Two to the power of 20 is a picture of 1024 x 1024. Each return of false in this method
        // comes before any vertex is changed, so the caller can go on with the whole silhouette.
        if (!t->HasSoft() || static_cast<long>(t->w) * t->h <= kWholeUpTo || vs.empty()) return false;
        float u0 = vs[0].u, u1 = u0, v0 = vs[0].v, v1 = v0;
        for (const SoftVertex& q : vs) {
            if (!std::isfinite(q.u) || !std::isfinite(q.v)) return false;
            u0 = std::min(u0, q.u), u1 = std::max(u1, q.u), v0 = std::min(v0, q.v), v1 = std::max(v1, q.v);
        }
        if (u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1) return false;  // wraps or clamps at the picture's edge
        // In a picture 2048 wide, u from 0.25 to 0.3125 covers texels 512 to 640; with the margin
        // the part runs from 510 to 642, which is 132 texels. At the border the margin is cut off.
        int x0 = std::max(0, static_cast<int>(std::floor(u0 * t->w)) - 2);
        int x1 = std::min(t->w, static_cast<int>(std::ceil(u1 * t->w)) + 2);
        int y0 = std::max(0, static_cast<int>(std::floor(v0 * t->h)) - 2);
        int y1 = std::min(t->h, static_cast<int>(std::ceil(v1 * t->h)) + 2);
        // A part larger than half of the picture saves too little, so the whole silhouette is
        // used.
        if (static_cast<long>(x1 - x0) * (y1 - y0) * 2 > static_cast<long>(t->w) * t->h) return false;
        Texture::SoftPart* part = nullptr;
        for (auto& p : t->softParts)
            if (p.x0 <= x0 && p.y0 <= y0 && p.x1 >= x1 && p.y1 >= y1) part = &p;
        // A part that contains the wanted rectangle is reused; a new one is cut only when none
        // does. When the list grows, the parts are moved and their pixel buffers stay where they
        // are, so earlier queued draws keep valid pointers.
        if (!part) {
            const uint32_t* base = t->SoftBase();
            Texture::SoftPart p{x0, y0, x1, y1, {}, NextSoftSerial()};
            p.pixels.reserve(static_cast<size_t>(x1 - x0) * (y1 - y0));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    p.pixels.push_back((base[static_cast<size_t>(y) * t->w + x] >> 24) * 0x01010101u);
            t->softParts.push_back(std::move(p));
            part = &t->softParts.back();
        }
        const int pw = part->x1 - part->x0, ph = part->y1 - part->y0;
        for (SoftVertex& q : vs) {
            // Back to texels of the whole picture, then relative to the part. In the example of
            // 510 to 642, u = 0.25 is texel 512 and becomes (512 - 510) / 132 = 0.015.
            q.u = (q.u * t->w - part->x0) / pw;
            q.v = (q.v * t->h - part->y0) / ph;
        }
        // An opaque picture has only opaque parts, so the flag of the whole is valid for the part;
        // a translucent one may have opaque parts, which are then just treated as translucent.
        im = {pw, ph, part->pixels.data(), t->softOpaque[0], part->serial};
        return true;
    }
    // Returns a view that borrows the texture's pixels, building the variant on first use. The
    // view is good until the texture is updated, released or destroyed.
    SoftImage SoftVariant(Texture* t, TextureVariant v) {
        int i = v == TextureVariant::Gray ? 1 : v == TextureVariant::Silhouette ? 2 : 0;
        if (i == 2 && t->soft[2].empty() && t->HasSoft()) {
            // White at the texel's alpha, premultiplied: every channel is the alpha.
            const uint32_t* base = t->SoftBase();
            t->soft[2].resize(static_cast<size_t>(t->w) * t->h);
            // The multiplication copies the alpha into all four bytes: 0x80 becomes 0x80808080.
            for (size_t k = 0; k < t->soft[2].size(); ++k) t->soft[2][k] = (base[k] >> 24) * 0x01010101u;
            t->softOpaque[2] = t->softOpaque[0];
            t->softSerial[2] = NextSoftSerial();
        }
        // Grey needs the straight colours, but a loaded image was premultiplied in place; that is
        // why its file is decoded again.
        if (i == 1 && t->soft[1].empty() && (t->pixels || !t->path.empty())) {
            SDL_Surface* loaded = t->pixels ? nullptr : LoadRgba(t->path);
            SDL_Surface* src = t->pixels ? t->pixels : loaded;
            if (SDL_Surface* vs = src ? VariantSurface(src, v) : nullptr) {
                t->soft[1] = SoftPixels(vs, &t->softOpaque[1]);
                t->softSerial[1] = NextSoftSerial();
                SDL_FreeSurface(vs);
            }
            if (loaded) SDL_FreeSurface(loaded);
        }
        // A variant that could not be made falls back to the normal picture.
        if (i != 0 && t->soft[i].empty()) i = 0;
        if (i == 0)
            return t->HasSoft() ? SoftImage{t->w, t->h, t->SoftBase(), t->softOpaque[0], t->softSerial[0]}
                                : SoftImage{};
        return {t->w, t->h, t->soft[i].data(), t->softOpaque[i], t->softSerial[i]};
    }
    // An image rectangle turned by angle degrees clockwise about its centre, as SDL's copy does.
    void SoftImageQuad(Texture* t, const Rect& src, const Rect& dst, Color tint, float angle, bool flipX) {
        SoftImage im = SoftVariant(t, TextureVariant::Normal);
        if (!im.pixels) return;
        bool whole = src.width <= 0 || src.height <= 0;
        // Texels become fractions of the picture: a source from x = 64 with width 32 in a picture
        // 256 wide gives u from 0.25 to 0.375.
        float u0 = whole ? 0 : src.x / t->w, u1 = whole ? 1 : (src.x + src.width) / t->w;
        float v0 = whole ? 0 : src.y / t->h, v1 = whole ? 1 : (src.y + src.height) / t->h;
        // Mirrors the picture inside its rectangle; the corners themselves do not move.
        if (flipX) std::swap(u0, u1);
        float cx = dst.x + dst.width * 0.5f, cy = dst.y + dst.height * 0.5f, hw = dst.width * 0.5f,
              hh = dst.height * 0.5f;
        float rad = angle * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        // With y pointing down this turns clockwise: at 90 degrees the corner (-hw, -hh) goes to
        // (hh, -hw), from top left to top right.
        auto at = [&](float x, float y) { return Vector2{cx + x * cs - y * sn, cy + x * sn + y * cs}; };
        Vector2 p[4] = {at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh)};
        // Unrotated corners are taken from dst directly, so going through the centre and back can
        // not shift an edge by a rounding error.
        if (angle == 0)
            p[0] = {dst.x, dst.y}, p[1] = {dst.x + dst.width, dst.y}, p[2] = {dst.x + dst.width, dst.y + dst.height},
            p[3] = {dst.x, dst.y + dst.height};
        // Turned in layout units first and scaled afterwards, in the order SDL applies its render
        // scale.
        for (Vector2& q : p) q = {q.x * softScaleX_, q.y * softScaleY_};
        SoftVertex v[4] = {{p[0].x, p[0].y, u0, v0, tint.r, tint.g, tint.b, tint.a},
                           {p[1].x, p[1].y, u1, v0, tint.r, tint.g, tint.b, tint.a},
                           {p[2].x, p[2].y, u1, v1, tint.r, tint.g, tint.b, tint.a},
                           {p[3].x, p[3].y, u0, v1, tint.r, tint.g, tint.b, tint.a}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
        soft_->Triangles(&im, v, 4, kIdx, 6, false);
    }

    std::vector<Rect> clips_;
    bool windowed_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SoftRaster> soft_;
    std::vector<SoftVertex> softScratch_;
    // A window drawn by our own rasteriser: its frame texture, and the layout-to-pixel scale.
    bool softWindow_ = false;
    SDL_Texture* stream_ = nullptr;
    bool streamSwapRB_ = false;
    float softScaleX_ = 1, softScaleY_ = 1;
    SDL_Texture* frame_ = nullptr;
    // The pixel size of stream_ or frame_, whichever this window uses; a window uses just one of
    // them.
    int frameW_ = 0, frameH_ = 0;
    Letterbox letterbox_;
    // Pixels per layout unit for glyphs; the lines in lines_ were rasterised at this density.
    float renderScale_ = 1;
    uint64_t frameNo_ = 0;
    bool warnedFont_ = false;
    bool warnedTarget_ = false;
    bool fullSizeFrames_ = false;
    std::vector<SDL_Vertex> scratch_;
    // Closed in the destructor; null entries mark fonts that could not be opened.
    std::map<uint64_t, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextLine> lines_;
    std::unordered_map<std::string, Vector2> measures_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
    std::vector<std::unique_ptr<Texture>> created_;
};
}  // namespace

std::unique_ptr<IRenderer> CreateSdlRenderer(bool window, const std::string& title) {
    // Offscreen rendering asks SDL for no subsystem, so it needs no display.
    Uint32 flags = window ? SDL_INIT_VIDEO : 0;
    if (SDL_WasInit(flags) != flags && SDL_InitSubSystem(flags) != 0) {
        Debug::LogError(std::string("Can not start SDL: ") + SDL_GetError());
        return nullptr;
    }
    auto r = std::make_unique<SdlRenderer>(window, title);
    // The unfinished renderer is destroyed on return, and its destructor copes with missing
    // members.
    if (!r->ok()) return nullptr;
    return r;
}

}  // namespace Engine
