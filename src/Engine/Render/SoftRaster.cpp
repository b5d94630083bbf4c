#include "Engine/Render/SoftRaster.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {
// The smallest whole number at or above v, as int (cheaper than std::ceil without rounding instructions).
inline int Ceil(float v) {
    v = std::clamp(v, -2e9f, 2e9f);
    const int t = static_cast<int>(v);
    return static_cast<float>(t) < v ? t + 1 : t;
}

[[gnu::always_inline]] inline uint32_t Pack(int r, int g, int b, int a) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
           (static_cast<uint32_t>(a) << 24);
}

// Two packed pixels mixed by w / 256 of the second, all four channels at once.
[[gnu::always_inline]] inline uint32_t Lerp2(uint32_t p, uint32_t q, uint32_t w) {
    uint32_t rb = (p & 0x00ff00ffu) * (256 - w) + (q & 0x00ff00ffu) * w;
    uint32_t ga = ((p >> 8) & 0x00ff00ffu) * (256 - w) + ((q >> 8) & 0x00ff00ffu) * w;
    return ((rb >> 8) & 0x00ff00ffu) | (ga & 0xff00ff00u);
}

// Bilinear sample of premultiplied pixels at texel coordinates (clamped at the edges).
inline uint32_t Sample(const SoftImage& im, float u, float v) {
    u = std::clamp(u - 0.5f, -1.0f, static_cast<float>(im.width));
    v = std::clamp(v - 0.5f, -1.0f, static_cast<float>(im.height));
    float fu = std::floor(u), fv = std::floor(v);
    int x = static_cast<int>(fu), y = static_cast<int>(fv);
    uint32_t wx = static_cast<uint32_t>((u - fu) * 256.0f), wy = static_cast<uint32_t>((v - fv) * 256.0f);
    int x1 = x + 1, y1 = y + 1;
    int maxX = im.width - 1, maxY = im.height - 1;
    x = std::clamp(x, 0, maxX), x1 = std::clamp(x1, 0, maxX);
    y = std::clamp(y, 0, maxY), y1 = std::clamp(y1, 0, maxY);
    const uint32_t* r0 = im.pixels + static_cast<size_t>(y) * im.width;
    const uint32_t* r1 = im.pixels + static_cast<size_t>(y1) * im.width;
    uint32_t a = r0[x], b = r0[x1], c = r1[x], d = r1[x1];
    if ((a | b | c | d) == 0) return 0;
    return Lerp2(Lerp2(a, b, wx), Lerp2(c, d, wx), wy);
}

// x / 255 rounded, for x up to 65025.
[[gnu::always_inline]] inline int Div255(int x) {
    return ((x + 128) * 257) >> 16;
}

// Premultiplied source over an opaque frame pixel, two channels to a multiply. The source's colour
// never exceeds its alpha, so no channel carries into the next.
[[gnu::always_inline]] inline uint32_t Over(uint32_t dst, uint32_t src) {
    const uint32_t k = 255 - (src >> 24);
    uint32_t rb = (dst & 0x00ff00ffu) * k + 0x00800080u;
    uint32_t ga = ((dst >> 8) & 0x00ff00ffu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return src + (rb | ga);
}

// Four sources over four frame pixels, as Over does each; a group with nothing to show is skipped.
[[gnu::always_inline]] inline void OverSpan(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi32(255), c128 = _mm_set1_epi16(128);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff) continue;
        // Four opaque sources (the inside of most sprites) just replace the frame's pixels.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), c255)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        __m128i k = _mm_sub_epi32(c255, _mm_srli_epi32(s, 24));
        k = _mm_or_si128(k, _mm_slli_epi32(k, 16));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(k, k)), c128);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(k, k)), c128);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < n; ++i)
        if (src[i]) dst[i] = Over(dst[i], src[i]);
}

// out[j] = Lerp2(a[j], b[j], w) for one weight, four pixels at a time.
[[gnu::always_inline]] inline void LerpSpan(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t w, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), wq = _mm_set1_epi16(static_cast<short>(w)),
                  wp = _mm_set1_epi16(static_cast<short>(256 - w));
    for (; i + 4 <= n; i += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), wp),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), wq));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), wp),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), wq));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
    }
#endif
    for (; i < n; ++i) out[i] = Lerp2(a[i], b[i], w);
}

// out[j] = in[n - 1 - j]: a mirrored sprite's row.
[[gnu::always_inline]] inline void ReverseSpan(uint32_t* out, const uint32_t* in, int n) {
    int j = 0;
#if defined(__SSE2__)
    for (; j + 4 <= n; j += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + n - 4 - j));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_shuffle_epi32(p, _MM_SHUFFLE(0, 1, 2, 3)));
    }
#endif
    for (; j < n; ++j) out[j] = in[n - 1 - j];
}

#if defined(__SSE2__)
// Four bilinear footprints at once, each Lerp2(Lerp2(a, b, wx), Lerp2(c, d, wx), wy) exactly: a, b the
// upper texel pair, c, d the lower, wx and wy each pixel's weights (0..255) in 32-bit lanes.
[[gnu::always_inline]] inline __m128i Bilinear4(__m128i a, __m128i b, __m128i c, __m128i d, __m128i wx, __m128i wy) {
    const __m128i zero = _mm_setzero_si128(), c256 = _mm_set1_epi16(256);
    wx = _mm_or_si128(wx, _mm_slli_epi32(wx, 16));
    wy = _mm_or_si128(wy, _mm_slli_epi32(wy, 16));
    // Each pixel's weight in its four 16-bit channels: pixels 0 and 1, then 2 and 3.
    const __m128i wxl = _mm_unpacklo_epi32(wx, wx), wxh = _mm_unpackhi_epi32(wx, wx);
    const __m128i wyl = _mm_unpacklo_epi32(wy, wy), wyh = _mm_unpackhi_epi32(wy, wy);
    auto mix = [&](__m128i p, __m128i q, __m128i w) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, _mm_sub_epi16(c256, w)), _mm_mullo_epi16(q, w)), 8);
    };
    __m128i topL = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wxl);
    __m128i topH = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wxh);
    __m128i botL = mix(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero), wxl);
    __m128i botH = mix(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero), wxh);
    return _mm_packus_epi16(mix(topL, botL, wyl), mix(topH, botH, wyh));
}

// The left and right texels of four neighbour pairs (p[k][0], p[k][1]) as two vectors.
[[gnu::always_inline]] inline void Pairs4(const uint32_t* p0, const uint32_t* p1, const uint32_t* p2,
                                          const uint32_t* p3, __m128i& left, __m128i& right) {
    __m128i t01 = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0)),
                                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1)));
    __m128i t23 = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p2)),
                                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p3)));
    left = _mm_unpacklo_epi64(t01, t23);
    right = _mm_unpackhi_epi64(t01, t23);
}
#endif

// A premultiplied texel times the draw's colour (factors x 65536, see DrawTriangle).
[[gnu::always_inline]] inline uint32_t Modulate(uint32_t t, uint32_t kr, uint32_t kg, uint32_t kb, uint32_t ka) {
    return Pack(static_cast<int>(((t & 0xff) * kr) >> 16), static_cast<int>((((t >> 8) & 0xff) * kg) >> 16),
                static_cast<int>((((t >> 16) & 0xff) * kb) >> 16), static_cast<int>(((t >> 24) * ka) >> 16));
}

// Premultiplied source over the frame, or added to it.
[[gnu::always_inline]] inline void Blend(uint32_t& dst, int sr, int sg, int sb, int sa, bool additive) {
    if (sa >= 255 && !additive) {
        dst = Pack(std::min(255, sr), std::min(255, sg), std::min(255, sb), 255);
        return;
    }
    int dr = dst & 0xff, dg = (dst >> 8) & 0xff, db = (dst >> 16) & 0xff;
    if (additive) {
        dst = Pack(std::min(255, dr + sr), std::min(255, dg + sg), std::min(255, db + sb), 255);
    } else {
        int k = 255 - sa;
        dst = Pack(std::min(255, sr + Div255(dr * k)), std::min(255, sg + Div255(dg * k)),
                   std::min(255, sb + Div255(db * k)), 255);
    }
}
}  // namespace

SoftRaster::SoftRaster(int width, int height, int threads)
    : width_(width), height_(height), frame_(static_cast<size_t>(width) * height, 0xff000000u) {
    clip_ = {0, 0, width, height};
    bandCount_ = (height + bandRows_ - 1) / bandRows_;
    bins_.resize(static_cast<size_t>(std::max(0, bandCount_)));
    fresh_.assign(bins_.size(), 0);
    last_.resize(bins_.size());
    lastValid_.assign(bins_.size(), 0);
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { Worker(i - 1); });
    active_ = static_cast<int>(workers_.size());
}

SoftRaster::~SoftRaster() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void SoftRaster::Premultiply(const uint8_t* rgba, int count, uint32_t* out) {
    for (int i = 0; i < count; ++i, rgba += 4) {
        int a = rgba[3];
        out[i] = a == 0 ? 0 : Pack((rgba[0] * a + 127) / 255, (rgba[1] * a + 127) / 255, (rgba[2] * a + 127) / 255, a);
    }
}

void SoftRaster::SetClip(const SoftClip* c) {
    if (!c) {
        clip_ = {0, 0, width_, height_};
        return;
    }
    clip_ = {std::max(0, c->x0), std::max(0, c->y0), std::min(width_, c->x1), std::min(height_, c->y1)};
}

void SoftRaster::Push(const Command& c, int rowFrom, int rowTo) {
    rowFrom = std::max(rowFrom, 0), rowTo = std::min(rowTo, height_);
    if (rowFrom >= rowTo) return;
    auto index = static_cast<uint32_t>(commands_.size());
    // Byte for byte (padding too): bands compare their draws with the last flush's that way.
    commands_.emplace_back();
    std::memcpy(static_cast<void*>(&commands_.back()), &c, sizeof c);
    for (int b = rowFrom / bandRows_, last = (rowTo - 1) / bandRows_; b <= last; ++b) bins_[b].push_back(index);
}

// Pixels [x0, x1) x [y0, y1) are about to be painted opaque: bands inside them forget what lies below.
void SoftRaster::Cover(int x0, int y0, int x1, int y1) {
    if (x0 > 0 || x1 < width_) return;
    for (int b = std::max(0, (y0 + bandRows_ - 1) / bandRows_); b < bandCount_; ++b) {
        int top = b * bandRows_, bottom = std::min(height_, top + bandRows_);
        if (bottom > y1) break;
        bins_[b].clear();
        fresh_[b] = 1;
    }
}

void SoftRaster::Clear(float r, float g, float b) {
    // A clear starts a frame. Each thread costs time of its own (waking, filling its own caches), so
    // only as many take bands as keep a frame's flushes well inside a 60 Hz frame, leaving room for
    // the game and the present: one more at once while they take over 10 ms (or one frame nearly
    // fills a whole one), one fewer after half a second of frames under 5 ms.
    if (!workers_.empty() && frameMs_ > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        meanMs_ += (frameMs_ - meanMs_) * 0.125f;
        ++framesSinceChange_;
        if ((meanMs_ > 10.0f || frameMs_ > 14.0f) && active_ < static_cast<int>(workers_.size())) {
            ++active_;
            meanMs_ = 7.5f, framesSinceChange_ = 0;
        } else if (meanMs_ < 5.0f && framesSinceChange_ >= 30 && active_ > 0) {
            --active_;
            meanMs_ = 7.5f, framesSinceChange_ = 0;
        }
    }
    frameMs_ = 0;
    // Nothing queued before a clear can show.
    commands_.clear();
    for (auto& bin : bins_) bin.clear();
    std::fill(fresh_.begin(), fresh_.end(), 1);
    Command c;
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.kind = Command::Kind::Clear;
    c.c0[0] = r, c.c0[1] = g, c.c0[2] = b, c.c0[3] = 1;
    c.clip = {0, 0, width_, height_};
    Push(c, 0, height_);
}

void SoftRaster::FillRect(float x, float y, float w, float h, float r, float g, float b, float a, bool additive) {
    if (!(w > 0 && h > 0 && a > 0) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h))
        return;
    // Far outside the frame: nothing to draw, and no overflow in the pixel arithmetic.
    x = std::clamp(x, -1e6f, 1e6f), y = std::clamp(y, -1e6f, 1e6f), w = std::min(w, 4e6f), h = std::min(h, 4e6f);
    Command c;
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.kind = Command::Kind::Rect;
    c.additive = additive;
    c.clip = clip_;
    c.x0 = x, c.y0 = y, c.x1 = x + w, c.y1 = y + h;
    c.c0[0] = r, c.c0[1] = g, c.c0[2] = b, c.c0[3] = a;
    // Pixels whose centres lie inside.
    int rx0 = std::max(clip_.x0, Ceil(c.x0 - 0.5f)), rx1 = std::min(clip_.x1, Ceil(c.x1 - 0.5f));
    int ry0 = std::max(clip_.y0, Ceil(c.y0 - 0.5f)), ry1 = std::min(clip_.y1, Ceil(c.y1 - 0.5f));
    if (rx0 >= rx1 || ry0 >= ry1) return;
    if (!additive && static_cast<int>(std::min(a, 1.0f) * 255 + 0.5f) == 255) Cover(rx0, ry0, rx1, ry1);
    Push(c, ry0, ry1);
}

void SoftRaster::Triangles(const SoftImage* image, const SoftVertex* v, int n, const int* idx, int ni, bool additive) {
    bool textured = image && image->pixels && image->width > 0 && image->height > 0;
    int count = idx ? ni : n;
    // An unturned opaque quad (a backdrop, a panel) hides what was drawn under it.
    if (!additive && n == 4 && count == 6 && idx && (!textured || image->opaque)) {
        float xa = std::min({v[0].x, v[1].x, v[2].x, v[3].x}), xb = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
        float ya = std::min({v[0].y, v[1].y, v[2].y, v[3].y}), yb = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
        bool corners = xb - xa > 0.01f && yb - ya > 0.01f && xa > -1e6f && xb < 1e6f && ya > -1e6f && yb < 1e6f;
        int left[2] = {-1, -1};  // each triangle's missing corner, as (x at max) | (y at max) << 1
        for (int k = 0; k < 4 && corners; ++k)
            corners = (v[k].x == xa || v[k].x == xb) && (v[k].y == ya || v[k].y == yb) && v[k].a >= 1.0f &&
                      std::isfinite(v[k].u) && std::isfinite(v[k].v);
        for (int t = 0; t < 2 && corners; ++t) {
            int seen = 0;
            for (int k = 0; k < 3; ++k) {
                int i = idx[t * 3 + k];
                if (i < 0 || i >= 4) {
                    corners = false;
                    break;
                }
                seen |= 1 << ((v[i].x == xb ? 1 : 0) | (v[i].y == yb ? 2 : 0));
            }
            int missing = 0xf & ~seen;
            if (!corners || (missing & (missing - 1)) != 0 || missing == 0)
                corners = false;
            else
                left[t] = __builtin_ctz(static_cast<unsigned>(missing));
        }
        // Two triangles on opposite halves of one diagonal cover the rectangle.
        if (corners && (left[0] ^ left[1]) == 3)
            Cover(std::max(clip_.x0, Ceil(xa - 0.5f)), std::max(clip_.y0, Ceil(ya - 0.5f)),
                  std::min(clip_.x1, Ceil(xb - 0.5f)), std::min(clip_.y1, Ceil(yb - 0.5f)));
    }
    // The texels these triangles can reach (their texture coordinates' range and the bilinear
    // footprint), and of those the part that is not transparent: sample points that can not reach it
    // are left out of every span, and a draw of only transparent texels is dropped.
    bool trimmed = false;
    float tu0 = -1e30f, tu1 = 1e30f, tv0 = -1e30f, tv1 = 1e30f;
    if (textured && !image->opaque && image->serial != 0 && n > 0) {
        float ua = 1e30f, ub = -1e30f, va = 1e30f, vb = -1e30f;
        for (int k = 0; k < n; ++k)
            ua = std::min(ua, v[k].u), ub = std::max(ub, v[k].u), va = std::min(va, v[k].v), vb = std::max(vb, v[k].v);
        const float tw = static_cast<float>(image->width), th = static_cast<float>(image->height);
        if (std::isfinite(ua) && std::isfinite(ub) && std::isfinite(va) && std::isfinite(vb) && ua * tw > -1e6f &&
            ub * tw < 1e6f && va * th > -1e6f && vb * th < 1e6f) {
            const int sx0 = std::max(0, static_cast<int>(std::floor(ua * tw)) - 2),
                      sx1 = std::min(image->width, static_cast<int>(std::ceil(ub * tw)) + 2);
            const int sy0 = std::max(0, static_cast<int>(std::floor(va * th)) - 2),
                      sy1 = std::min(image->height, static_cast<int>(std::ceil(vb * th)) + 2);
            const Shown s = sx0 < sx1 && sy0 < sy1 ? ShownPart(*image, sx0, sy0, sx1, sy1) : Shown{false, 0, 0, 0, 0};
            if (!s.any) return;
            // A footprint reaches a texel from half a texel before its centre to one and a half past;
            // one more texel of margin absorbs rounding. Samples beyond the picture's edge repeat it.
            trimmed = true;
            if (s.x0 > 0) tu0 = static_cast<float>(s.x0) - 1.5f;
            if (s.x1 < image->width - 1) tu1 = static_cast<float>(s.x1) + 2.5f;
            if (s.y0 > 0) tv0 = static_cast<float>(s.y0) - 1.5f;
            if (s.y1 < image->height - 1) tv1 = static_cast<float>(s.y1) + 2.5f;
        }
    }
    // One draw: the triangle p[0..2], or (four corners) the convex quad q[0..3] whose halves are p and
    // a triangle in the same planes.
    auto emit = [&](const SoftVertex* const* p, const SoftVertex* const* q, int corners) {
        for (int k = 0; k < corners; ++k)
            if (!std::isfinite(q[k]->x) || !std::isfinite(q[k]->y) || !std::isfinite(q[k]->u) ||
                !std::isfinite(q[k]->v) || !(std::fabs(q[k]->x) < 1e6f) || !(std::fabs(q[k]->y) < 1e6f))
                return;
        float e1x = p[1]->x - p[0]->x, e1y = p[1]->y - p[0]->y, e2x = p[2]->x - p[0]->x, e2y = p[2]->y - p[0]->y;
        float det = e1x * e2y - e2x * e1y;
        if (!(std::fabs(det) > 1e-6f)) return;
        Command c;
        std::memset(static_cast<void*>(&c), 0, sizeof c);
        c.kind = Command::Kind::Triangle;
        c.additive = additive;
        c.textured = textured;
        if (textured) c.image = *image;
        c.trimmed = trimmed;
        c.tu0 = tu0, c.tu1 = tu1, c.tv0 = tv0, c.tv1 = tv1;
        c.clip = clip_;
        c.corners = static_cast<uint8_t>(corners);
        c.x0 = c.y0 = 1e30f, c.x1 = c.y1 = -1e30f;
        for (int k = 0; k < corners; ++k) {
            c.px[k] = q[k]->x, c.py[k] = q[k]->y;
            c.x0 = std::min(c.x0, q[k]->x), c.x1 = std::max(c.x1, q[k]->x);
            c.y0 = std::min(c.y0, q[k]->y), c.y1 = std::max(c.y1, q[k]->y);
        }
        if (c.x1 < c.clip.x0 || c.x0 > c.clip.x1 || c.y1 < c.clip.y0 || c.y0 > c.clip.y1) return;
        // f(x, y) = f0 + fx x + fy y through the three corners.
        auto plane = [&](float a0, float a1, float a2, float& f0, float& fx, float& fy) {
            float d1 = a1 - a0, d2 = a2 - a0;
            fx = (d1 * e2y - d2 * e1y) / det;
            fy = (d2 * e1x - d1 * e2x) / det;
            f0 = a0 - fx * p[0]->x - fy * p[0]->y;
        };
        float tw = textured ? static_cast<float>(image->width) : 1,
              th = textured ? static_cast<float>(image->height) : 1;
        plane(p[0]->u * tw, p[1]->u * tw, p[2]->u * tw, c.u0, c.ux, c.uy);
        plane(p[0]->v * th, p[1]->v * th, p[2]->v * th, c.v0, c.vx, c.vy);
        c.unitScale = std::fabs(c.uy) < 1e-4f && std::fabs(c.vx) < 1e-4f && std::fabs(std::fabs(c.ux) - 1) < 1e-4f &&
                      std::fabs(std::fabs(c.vy) - 1) < 1e-4f && c.vy > 0;
        const float* col[3] = {&p[0]->r, &p[1]->r, &p[2]->r};
        c.flatColor = true;
        for (int ch = 0; ch < 4; ++ch) {
            plane(col[0][ch] * 255, col[1][ch] * 255, col[2][ch] * 255, c.c0[ch], c.cx[ch], c.cy[ch]);
            if (col[0][ch] != col[1][ch] || col[0][ch] != col[2][ch]) c.flatColor = false;
            if (c.flatColor) c.c0[ch] = col[0][ch] * 255, c.cx[ch] = c.cy[ch] = 0;
        }
        if (c.flatColor && c.c0[3] <= 0) return;
        Push(c, std::max(c.clip.y0, Ceil(c.y0 - 0.5f)), std::min(c.clip.y1, Ceil(c.y1 - 0.5f)));
    };
    // A sprite's two triangles (a flat-coloured parallelogram, on screen and in the picture, split
    // along a diagonal) are drawn as one quad: one span a row instead of two. Its pixels take the
    // first triangle's planes, which the second's match to float rounding.
    if (n == 4 && count == 6 && idx && std::all_of(idx, idx + 6, [](int i) { return i >= 0 && i < 4; })) {
        auto in = [](const int* t, int i) { return t[0] == i || t[1] == i || t[2] == i; };
        int shared[2], sharedCount = 0, a = -1, b = -1;
        for (int k = 0; k < 3; ++k) {
            if (in(idx + 3, idx[k]) && sharedCount < 2)
                shared[sharedCount++] = idx[k];
            else
                a = idx[k];
            if (!in(idx, idx[3 + k])) b = idx[3 + k];
        }
        if (sharedCount == 2 && a >= 0 && b >= 0 && a != b && shared[0] != shared[1]) {
            const SoftVertex *A = &v[a], *B = &v[shared[0]], *C = &v[b], *D = &v[shared[1]];
            auto cross = [](const SoftVertex* o, const SoftVertex* p, const SoftVertex* q) {
                return (p->x - o->x) * (q->y - o->y) - (p->y - o->y) * (q->x - o->x);
            };
            const float tw = textured ? static_cast<float>(image->width) : 1,
                        th = textured ? static_cast<float>(image->height) : 1;
            bool quad = cross(B, D, A) * cross(B, D, C) < 0 && cross(A, C, B) * cross(A, C, D) < 0 &&
                        std::fabs(A->x + C->x - B->x - D->x) < 1e-3f && std::fabs(A->y + C->y - B->y - D->y) < 1e-3f &&
                        std::fabs((A->u + C->u - B->u - D->u) * tw) < 1e-3f &&
                        std::fabs((A->v + C->v - B->v - D->v) * th) < 1e-3f;
            for (const SoftVertex* q : {B, C, D})
                quad = quad && q->r == A->r && q->g == A->g && q->b == A->b && q->a == A->a;
            if (quad) {
                const SoftVertex* p[3] = {&v[idx[0]], &v[idx[1]], &v[idx[2]]};
                const SoftVertex* q[4] = {A, B, C, D};
                emit(p, q, 4);
                return;
            }
        }
    }
    for (int t = 0; t + 2 < count; t += 3) {
        int i0 = idx ? idx[t] : t, i1 = idx ? idx[t + 1] : t + 1, i2 = idx ? idx[t + 2] : t + 2;
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        const SoftVertex* p[3] = {&v[i0], &v[i1], &v[i2]};
        emit(p, p, 3);
    }
}

size_t SoftRaster::ShownHash::operator()(const ShownKey& k) const {
    uint64_t h = reinterpret_cast<uintptr_t>(k.pixels) * 0x9e3779b97f4a7c15ull ^ k.serial;
    for (int q : {k.x0, k.y0, k.x1, k.y1}) h = (h ^ static_cast<uint32_t>(q)) * 0x100000001b3ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

SoftRaster::Shown SoftRaster::ShownPart(const SoftImage& im, int x0, int y0, int x1, int y1) {
    const ShownKey key{im.pixels, im.serial, x0, y0, x1, y1};
    if (auto it = shown_.find(key); it != shown_.end()) return it->second;
    Shown s{false, x1, y1, x0 - 1, y0 - 1};
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = im.pixels + static_cast<size_t>(y) * im.width;
        int a = x0;
        while (a < x1 && row[a] == 0) ++a;
        if (a == x1) continue;
        int b = x1 - 1;
        while (row[b] == 0) --b;
        s.any = true;
        s.x0 = std::min(s.x0, a), s.x1 = std::max(s.x1, b);
        s.y0 = std::min(s.y0, y), s.y1 = y;
    }
    // Pictures whose pixels changed leave stale entries behind; a bound keeps them few.
    if (shown_.size() >= 4096) shown_.clear();
    shown_.emplace(key, s);
    return s;
}

void SoftRaster::Flush(const SoftTarget* target) {
    if (commands_.empty() && !target) return;
    target_ = target;
    if (workers_.empty()) {
        for (int b = 0; b < bandCount_; ++b) RunBand(b);
    } else {
        const auto start = std::chrono::steady_clock::now();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            nextBand_ = 0;
            bandsDone_ = 0;
            ++generation_;
        }
        wake_.notify_all();
        // The calling thread takes bands too.
        while (true) {
            int band;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (nextBand_ >= bandCount_) break;
                band = nextBand_++;
            }
            RunBand(band);
            std::lock_guard<std::mutex> lock(mutex_);
            ++bandsDone_;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return bandsDone_ >= bandCount_; });
        frameMs_ += std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    commands_.clear();
    for (auto& bin : bins_) bin.clear();
    std::fill(fresh_.begin(), fresh_.end(), 0);
    target_ = nullptr;
}

void SoftRaster::Worker(int index) {
    uint64_t seen = 0;
    while (true) {
        int band;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock,
                       [&] { return stopping_ || (index < active_ && generation_ != seen && nextBand_ < bandCount_); });
            if (stopping_) return;
            band = nextBand_++;
            if (nextBand_ >= bandCount_) seen = generation_;
        }
        RunBand(band);
        bool last;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            last = ++bandsDone_ >= bandCount_;
        }
        if (last) done_.notify_all();
    }
}

void SoftRaster::RunBand(int band) {
    const int y0 = band * bandRows_, y1 = std::min(height_, y0 + bandRows_);
    const std::vector<uint32_t>& bin = bins_[band];
    std::vector<Command>& last = last_[band];
    bool same = fresh_[band] && lastValid_[band] && last.size() == bin.size();
    for (size_t k = 0; same && k < bin.size(); ++k) {
        const Command& c = commands_[bin[k]];
        same = (!c.textured || c.image.serial != 0) && std::memcmp(&c, &last[k], sizeof c) == 0;
    }
    if (same || bin.empty()) {
        CopyOut(y0, y1);
        return;
    }
    lastValid_[band] = fresh_[band];
    last.clear();
    if (fresh_[band])
        for (uint32_t index : bin) {
            last.emplace_back();
            std::memcpy(static_cast<void*>(&last.back()), &commands_[index], sizeof(Command));
        }
    for (uint32_t index : bin) {
        const Command& c = commands_[index];
        int cy0 = std::max(y0, c.clip.y0), cy1 = std::min(y1, c.clip.y1);
        if (cy0 >= cy1) continue;
        switch (c.kind) {
            case Command::Kind::Clear: {
                uint32_t px = Pack(static_cast<int>(std::clamp(c.c0[0], 0.0f, 1.0f) * 255 + 0.5f),
                                   static_cast<int>(std::clamp(c.c0[1], 0.0f, 1.0f) * 255 + 0.5f),
                                   static_cast<int>(std::clamp(c.c0[2], 0.0f, 1.0f) * 255 + 0.5f), 255);
                std::fill(frame_.begin() + static_cast<size_t>(cy0) * width_,
                          frame_.begin() + static_cast<size_t>(cy1) * width_, px);
                break;
            }
            case Command::Kind::Rect:
                DrawRect(c, cy0, cy1);
                break;
            case Command::Kind::Triangle:
                DrawTriangle(c, cy0, cy1);
                break;
        }
    }
    CopyOut(y0, y1);
}

void SoftRaster::CopyOut(int y0, int y1) {
    if (!target_) return;
    for (int y = y0; y < y1; ++y) {
        const uint32_t* in = frame_.data() + static_cast<size_t>(y) * width_;
        auto* out = reinterpret_cast<uint32_t*>(target_->pixels + static_cast<ptrdiff_t>(y) * target_->pitch);
        if (!target_->swapRedBlue) {
            std::memcpy(out, in, static_cast<size_t>(width_) * 4);
            continue;
        }
        for (int x = 0; x < width_; ++x) {
            uint32_t p = in[x];
            out[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        }
    }
}

void SoftRaster::DrawRect(const Command& c, int y0, int y1) {
    // Pixels whose centres lie inside.
    int rx0 = std::max(c.clip.x0, Ceil(c.x0 - 0.5f)), rx1 = std::min(c.clip.x1, Ceil(c.x1 - 0.5f));
    int ry0 = std::max(y0, Ceil(c.y0 - 0.5f)), ry1 = std::min(y1, Ceil(c.y1 - 0.5f));
    if (rx0 >= rx1 || ry0 >= ry1) return;
    float a = std::clamp(c.c0[3], 0.0f, 1.0f);
    int sa = static_cast<int>(a * 255 + 0.5f);
    int sr = static_cast<int>(std::clamp(c.c0[0], 0.0f, 1.0f) * a * 255 + 0.5f);
    int sg = static_cast<int>(std::clamp(c.c0[1], 0.0f, 1.0f) * a * 255 + 0.5f);
    int sb = static_cast<int>(std::clamp(c.c0[2], 0.0f, 1.0f) * a * 255 + 0.5f);
    for (int y = ry0; y < ry1; ++y) {
        uint32_t* row = frame_.data() + static_cast<size_t>(y) * width_;
        if (sa == 255 && !c.additive) {
            std::fill(row + rx0, row + rx1, Pack(sr, sg, sb, 255));
            continue;
        }
        if (!c.additive) {
            const uint32_t src = Pack(sr, sg, sb, sa);
            for (int x = rx0; x < rx1; ++x) row[x] = Over(row[x], src);
            continue;
        }
        for (int x = rx0; x < rx1; ++x) Blend(row[x], sr, sg, sb, sa, true);
    }
}

void SoftRaster::DrawTriangle(const Command& c, int y0, int y1) {
    int ry0 = std::max(y0, Ceil(c.y0 - 0.5f)), ry1 = std::min(y1, Ceil(c.y1 - 0.5f));
    if (ry0 >= ry1) return;
    struct Edge {
        float ax, ay, slope;  // x = ax + (y - ay) * slope, from the edge's lower-y end (a fixed order, so a
                              // shared edge gives both triangles the same x)
        int side;             // +1: inside is right of the edge (x >= X); -1: left (x < X); 0: horizontal
        bool keep;            // horizontal edge: whether rows on its line belong to this triangle
        float hy;
        bool below;  // horizontal: inside is below it
    } e[4];
    const int corners = c.corners;
    for (int k = 0; k < corners; ++k) {
        // o: a corner off this edge (the quad's opposite one), on its inner side.
        int i = k, j = (k + 1) % corners, o = (k + 2) % corners;
        float ax = c.px[i], ay = c.py[i], bx = c.px[j], by = c.py[j];
        if (ay > by || (ay == by && ax > bx)) std::swap(ax, bx), std::swap(ay, by);
        Edge& ed = e[k];
        ed.ax = ax, ed.ay = ay;
        if (ay == by) {
            ed.side = 0;
            ed.hy = ay;
            ed.below = c.py[o] > ay;
            ed.slope = 0;
            continue;
        }
        ed.slope = (bx - ax) / (by - ay);
        // The third corner's side of the edge tells where the inside lies.
        float xAtO = ax + (c.py[o] - ay) * ed.slope;
        ed.side = c.px[o] > xAtO ? 1 : -1;
    }
    int cx0 = c.clip.x0, cx1 = c.clip.x1;
    const bool textured = c.textured;
    const SoftImage& im = c.image;
    for (int y = ry0; y < ry1; ++y) {
        float yc = y + 0.5f;
        float left = -1e30f, right = 1e30f;
        bool skip = false;
        for (int k = 0; k < corners; ++k) {
            const Edge& ed = e[k];
            if (ed.side == 0) {
                // Rows exactly on a horizontal edge belong to the triangle below it.
                if (ed.below ? yc < ed.hy : yc >= ed.hy) skip = true;
                continue;
            }
            float x = ed.ax + (yc - ed.ay) * ed.slope;
            if (ed.side > 0)
                left = std::max(left, x);
            else
                right = std::min(right, x);
        }
        if (skip) continue;
        int x0 = std::max(cx0, Ceil(left - 0.5f)), x1 = std::min(cx1, Ceil(right - 0.5f));
        if (x0 >= x1) continue;
        uint32_t* row = frame_.data() + static_cast<size_t>(y) * width_;
        float fx = x0 + 0.5f;
        float u = c.u0 + c.ux * fx + c.uy * yc, v = c.v0 + c.vx * fx + c.vy * yc;
        if (c.flatColor) {
            int mr = static_cast<int>(std::clamp(c.c0[0], 0.0f, 255.0f) + 0.5f),
                mg = static_cast<int>(std::clamp(c.c0[1], 0.0f, 255.0f) + 0.5f);
            int mb = static_cast<int>(std::clamp(c.c0[2], 0.0f, 255.0f) + 0.5f),
                ma = static_cast<int>(std::clamp(c.c0[3], 0.0f, 255.0f) + 0.5f);
            if (!textured) {
                int sa = ma, sr = (mr * ma + 127) / 255, sg = (mg * ma + 127) / 255, sb = (mb * ma + 127) / 255;
                if (!c.additive) {
                    const uint32_t src = Pack(sr, sg, sb, sa);
                    for (int x = x0; x < x1; ++x) row[x] = Over(row[x], src);
                    continue;
                }
                for (int x = x0; x < x1; ++x) Blend(row[x], sr, sg, sb, sa, true);
                continue;
            }
            // Texel coordinates of the sample point in 16.16 fixed point, moved half a texel so the
            // integer part is the upper-left texel of the bilinear footprint.
            // Kept in ranges where a whole span can not overflow (texel steps up to 16 per pixel).
            auto fixed = [](float f, float limit) {
                return static_cast<int32_t>(std::clamp(f * 65536.0f, -limit, limit));
            };
            int32_t ui = fixed(u - 0.5f, 1073741824.0f), vi = fixed(v - 0.5f, 1073741824.0f);
            const int32_t dui = fixed(c.ux, 1048576.0f), dvi = fixed(c.vx, 1048576.0f);
            const int maxX = im.width - 1, maxY = im.height - 1;
            // One texel per pixel, on texel centres (sprites and images at their own size): no filtering.
            const bool onCentres = c.unitScale && ((static_cast<uint32_t>(ui) >> 8) & 0xffu) == 0 &&
                                   ((static_cast<uint32_t>(vi) >> 8) & 0xffu) == 0;
            int unitTx = ui >> 16;  // that walk's first texel, one texel a pixel, on one texel row
            const int unitTy = vi >> 16;
            // Footprint of the whole span inside the image: no clamping needed. Decided before the
            // trimming below, so a span takes the same path (and mixes in the same order) as untrimmed.
            const bool inside = [&] {
                const int64_t uEnd = ui + static_cast<int64_t>(dui) * (x1 - x0 - 1),
                              vEnd = vi + static_cast<int64_t>(dvi) * (x1 - x0 - 1);
                return std::min<int64_t>(ui, uEnd) >= 0 && std::min<int64_t>(vi, vEnd) >= 0 &&
                       (std::max<int64_t>(ui, uEnd) >> 16) + 1 <= maxX &&
                       (std::max<int64_t>(vi, vEnd) >> 16) + 1 <= maxY;
            }();
            if (c.trimmed) {
                // The pixels k (from x0) whose sample point u + k du lies in [lo, hi], widened to whole
                // pixels; the fixed-point walk still starts from x0, so every kept pixel is as before.
                int a = 0, b = x1 - x0;
                auto keep = [&](float f, float df, float lo, float hi) {
                    if (lo < -1e29f && hi > 1e29f) return;
                    if (std::fabs(df) < 1e-6f) {
                        if (f < lo || f > hi) b = a;
                        return;
                    }
                    float t0 = (lo - f) / df, t1 = (hi - f) / df;
                    if (t0 > t1) std::swap(t0, t1);
                    a = std::max(a, -Ceil(-t0));
                    b = std::min(b, Ceil(t1) + 1);
                };
                keep(u, c.ux, c.tu0, c.tu1);
                keep(v, c.vx, c.tv0, c.tv1);
                if (a >= b) continue;
                ui += a * dui, vi += a * dvi;
                unitTx += dui > 0 ? a : -a;
                x1 = x0 + b, x0 += a;
            }
            const bool plain = mr == 255 && mg == 255 && mb == 255 && ma == 255;
            const bool opaqueCopy = plain && !c.additive;  // an opaque texel just replaces the pixel
            // Modulation of premultiplied texels: rgb by colour x alpha, alpha by alpha (x 65536 / 65025).
            const uint32_t kr = static_cast<uint32_t>(mr * ma) * 65536u / 65025u,
                           kg = static_cast<uint32_t>(mg * ma) * 65536u / 65025u;
            const uint32_t kb = static_cast<uint32_t>(mb * ma) * 65536u / 65025u,
                           ka = static_cast<uint32_t>(ma) * 65536u / 255u;
            const bool additive = c.additive;
            // The span's texels are gathered a chunk at a time into buf (0 where nothing shows), then
            // modulated and blended, four pixels at a time where they go over the frame.
            constexpr int kChunk = 64;
            alignas(16) uint32_t buf[kChunk];
            auto chunks = [&](auto&& fill) {
                for (int xs = x0; xs < x1; xs += kChunk) {
                    const int n = std::min(kChunk, x1 - xs);
                    fill(n);
                    if (!plain)
                        for (int j = 0; j < n; ++j) buf[j] = Modulate(buf[j], kr, kg, kb, ka);
                    if (!additive) {
                        OverSpan(row + xs, buf, n);
                        continue;
                    }
                    for (int j = 0; j < n; ++j)
                        if (uint32_t t = buf[j])
                            Blend(row[xs + j], static_cast<int>(t & 0xff), static_cast<int>((t >> 8) & 0xff),
                                  static_cast<int>((t >> 16) & 0xff), static_cast<int>(t >> 24), true);
                }
            };
            if (onCentres) {
                int ty = std::clamp(unitTy, 0, maxY);
                const uint32_t* trow = im.pixels + static_cast<size_t>(ty) * im.width;
                int step = dui > 0 ? 1 : -1;
                int tx = unitTx;
                const int txEnd = tx + step * (x1 - x0 - 1);
                const bool within = std::min(tx, txEnd) >= 0 && std::max(tx, txEnd) <= maxX;
                if (within && step > 0 && opaqueCopy) {
                    // An opaque image's row is copied whole; any other goes straight from the image.
                    if (im.opaque)
                        std::memcpy(row + x0, trow + tx, static_cast<size_t>(x1 - x0) * 4);
                    else
                        OverSpan(row + x0, trow + tx, x1 - x0);
                    continue;
                }
                if (within && step > 0) {
                    chunks([&](int n) {
                        std::memcpy(buf, trow + tx, static_cast<size_t>(n) * 4);
                        tx += n;
                    });
                } else if (within) {
                    chunks([&](int n) {
                        ReverseSpan(buf, trow + tx - n + 1, n);
                        tx -= n;
                    });
                } else {
                    chunks([&](int n) {
                        for (int j = 0; j < n; ++j, tx += step) buf[j] = trow[tx < 0 ? 0 : (tx > maxX ? maxX : tx)];
                    });
                }
                continue;
            }
            const int64_t uLast = ui + static_cast<int64_t>(dui) * (x1 - x0 - 1);
            if (inside && dvi == 0) {
                // Unturned and scaled: the span's two source rows are mixed once, then each pixel
                // mixes two neighbours of that row.
                const uint32_t wy = (static_cast<uint32_t>(vi) >> 8) & 0xffu;
                const uint32_t* ra = im.pixels + static_cast<size_t>(vi >> 16) * im.width;
                const uint32_t* mixed = ra;
                if (wy != 0) {
                    const int first = static_cast<int>(std::min<int64_t>(ui, uLast) >> 16);
                    const int last = static_cast<int>(std::max<int64_t>(ui, uLast) >> 16) + 1;
                    const uint32_t* rb = ra + im.width;
                    thread_local std::vector<uint32_t> rowMix;
                    if (rowMix.size() < static_cast<size_t>(im.width)) rowMix.resize(static_cast<size_t>(im.width));
                    LerpSpan(rowMix.data() + first, ra + first, rb + first, wy, last - first + 1);
                    mixed = rowMix.data();
                }
                // About one texel a pixel (a sprite at its own size between texel centres): while the
                // weight's byte stays put, the pixels are neighbour pairs mixed by one weight.
                const int32_t drift = dui > 0 ? dui - 65536 : dui + 65536;
                const int32_t frac = static_cast<int32_t>(static_cast<uint32_t>(ui) & 0xffu);
                const int64_t fracEnd = frac + static_cast<int64_t>(drift) * (x1 - x0 - 1);
                if (fracEnd >= 0 && fracEnd < 256) {
                    const uint32_t w = (static_cast<uint32_t>(ui) >> 8) & 0xffu;
                    int tx = ui >> 16;
                    if (dui > 0 && im.opaque && opaqueCopy) {
                        LerpSpan(row + x0, mixed + tx, mixed + tx + 1, w, x1 - x0);
                        continue;
                    }
                    alignas(16) uint32_t back[kChunk];
                    chunks([&](int n) {
                        if (dui > 0) {
                            LerpSpan(buf, mixed + tx, mixed + tx + 1, w, n);
                            tx += n;
                            return;
                        }
                        LerpSpan(back, mixed + tx - n + 1, mixed + tx - n + 2, w, n);
                        ReverseSpan(buf, back, n);
                        tx -= n;
                    });
                    continue;
                }
                if (im.opaque && opaqueCopy) {
                    for (int x = x0; x < x1; ++x, ui += dui) {
                        int tx = ui >> 16;
                        row[x] = Lerp2(mixed[tx], mixed[tx + 1], (static_cast<uint32_t>(ui) >> 8) & 0xffu);
                    }
                    continue;
                }
                chunks([&](int n) {
                    for (int j = 0; j < n; ++j, ui += dui) {
                        int tx = ui >> 16;
                        buf[j] = Lerp2(mixed[tx], mixed[tx + 1], (static_cast<uint32_t>(ui) >> 8) & 0xffu);
                    }
                });
                continue;
            }
            if (inside) {
                // Turned or scaled both ways: texel steps in fixed point, four pixels mixed at once.
                chunks([&](int n) {
                    int j = 0;
#if defined(__SSE2__)
                    const __m128i m8 = _mm_set1_epi32(0xff00);
                    for (; j + 4 <= n; j += 4, ui += 4 * dui, vi += 4 * dvi) {
                        const int32_t u1 = ui + dui, u2 = u1 + dui, u3 = u2 + dui;
                        const int32_t v1 = vi + dvi, v2 = v1 + dvi, v3 = v2 + dvi;
                        const size_t w = static_cast<size_t>(im.width);
                        const uint32_t* r0 = im.pixels + static_cast<size_t>(vi >> 16) * w + (ui >> 16);
                        const uint32_t* r1 = im.pixels + static_cast<size_t>(v1 >> 16) * w + (u1 >> 16);
                        const uint32_t* r2 = im.pixels + static_cast<size_t>(v2 >> 16) * w + (u2 >> 16);
                        const uint32_t* r3 = im.pixels + static_cast<size_t>(v3 >> 16) * w + (u3 >> 16);
                        __m128i a, b, cc, d;
                        Pairs4(r0, r1, r2, r3, a, b);
                        Pairs4(r0 + w, r1 + w, r2 + w, r3 + w, cc, d);
                        const __m128i wx = _mm_srli_epi32(_mm_and_si128(_mm_setr_epi32(ui, u1, u2, u3), m8), 8);
                        const __m128i wy = _mm_srli_epi32(_mm_and_si128(_mm_setr_epi32(vi, v1, v2, v3), m8), 8);
                        _mm_store_si128(reinterpret_cast<__m128i*>(buf + j), Bilinear4(a, b, cc, d, wx, wy));
                    }
#endif
                    for (; j < n; ++j, ui += dui, vi += dvi) {
                        int tx = ui >> 16;
                        uint32_t wx = (static_cast<uint32_t>(ui) >> 8) & 0xffu,
                                 wy = (static_cast<uint32_t>(vi) >> 8) & 0xffu;
                        const uint32_t* ra = im.pixels + static_cast<size_t>(vi >> 16) * im.width + tx;
                        const uint32_t* rb = ra + im.width;
                        uint32_t p00 = ra[0], p01 = ra[1], p10 = rb[0], p11 = rb[1];
                        buf[j] = (p00 | p01 | p10 | p11) == 0 ? 0 : Lerp2(Lerp2(p00, p01, wx), Lerp2(p10, p11, wx), wy);
                    }
                });
                continue;
            }
            // Near the picture's edge: each footprint clamped to it.
            chunks([&](int n) {
                int j = 0;
#if defined(__SSE2__)
                const __m128i m8 = _mm_set1_epi32(0xff00);
                for (; j + 4 <= n; j += 4, ui += 4 * dui, vi += 4 * dvi) {
                    alignas(16) uint32_t q[4][4];
                    int32_t uk = ui, vk = vi;
                    for (int k = 0; k < 4; ++k, uk += dui, vk += dvi) {
                        const int tx = uk >> 16, ty = vk >> 16;
                        const int xa = std::clamp(tx, 0, maxX), xb = std::clamp(tx + 1, 0, maxX);
                        const uint32_t* ra = im.pixels + static_cast<size_t>(std::clamp(ty, 0, maxY)) * im.width;
                        const uint32_t* rb = im.pixels + static_cast<size_t>(std::clamp(ty + 1, 0, maxY)) * im.width;
                        q[0][k] = ra[xa], q[1][k] = ra[xb], q[2][k] = rb[xa], q[3][k] = rb[xb];
                    }
                    auto load = [](const uint32_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); };
                    const __m128i wx =
                        _mm_srli_epi32(_mm_and_si128(_mm_setr_epi32(ui, ui + dui, ui + 2 * dui, ui + 3 * dui), m8), 8);
                    const __m128i wy =
                        _mm_srli_epi32(_mm_and_si128(_mm_setr_epi32(vi, vi + dvi, vi + 2 * dvi, vi + 3 * dvi), m8), 8);
                    _mm_store_si128(reinterpret_cast<__m128i*>(buf + j),
                                    Bilinear4(load(q[0]), load(q[1]), load(q[2]), load(q[3]), wx, wy));
                }
#endif
                for (; j < n; ++j, ui += dui, vi += dvi) {
                    int tx = ui >> 16, ty = vi >> 16;
                    uint32_t wx = (static_cast<uint32_t>(ui) >> 8) & 0xffu,
                             wy = (static_cast<uint32_t>(vi) >> 8) & 0xffu;
                    int xa = tx < 0 ? 0 : (tx > maxX ? maxX : tx),
                        xb = tx + 1 < 0 ? 0 : (tx + 1 > maxX ? maxX : tx + 1);
                    int ya = ty < 0 ? 0 : (ty > maxY ? maxY : ty),
                        yb = ty + 1 < 0 ? 0 : (ty + 1 > maxY ? maxY : ty + 1);
                    const uint32_t* ra = im.pixels + static_cast<size_t>(ya) * im.width;
                    const uint32_t* rb = im.pixels + static_cast<size_t>(yb) * im.width;
                    uint32_t p00 = ra[xa], p01 = ra[xb], p10 = rb[xa], p11 = rb[xb];
                    buf[j] = (p00 | p01 | p10 | p11) == 0 ? 0 : Lerp2(Lerp2(p00, p01, wx), Lerp2(p10, p11, wx), wy);
                }
            });
            continue;
        }
        float cr = c.c0[0] + c.cx[0] * fx + c.cy[0] * yc, cg = c.c0[1] + c.cx[1] * fx + c.cy[1] * yc;
        float cb = c.c0[2] + c.cx[2] * fx + c.cy[2] * yc, ca = c.c0[3] + c.cx[3] * fx + c.cy[3] * yc;
        for (int x = x0; x < x1;
             ++x, u += c.ux, v += c.vx, cr += c.cx[0], cg += c.cx[1], cb += c.cx[2], ca += c.cx[3]) {
            float a = std::clamp(ca, 0.0f, 255.0f) / 255.0f;
            float r = std::clamp(cr, 0.0f, 255.0f) / 255.0f, g = std::clamp(cg, 0.0f, 255.0f) / 255.0f,
                  b = std::clamp(cb, 0.0f, 255.0f) / 255.0f;
            float tr = 255, tg = 255, tb = 255, ta = 255;
            if (textured) {
                uint32_t t = Sample(im, u, v);
                if (t == 0) continue;
                tr = static_cast<float>(t & 0xff), tg = static_cast<float>((t >> 8) & 0xff);
                tb = static_cast<float>((t >> 16) & 0xff), ta = static_cast<float>(t >> 24);
            }
            Blend(row[x], static_cast<int>(tr * r * a + 0.5f), static_cast<int>(tg * g * a + 0.5f),
                  static_cast<int>(tb * b * a + 0.5f), static_cast<int>(ta * a + 0.5f), c.additive);
        }
    }
}

}  // namespace Engine
