// The offscreen back-end's own rasteriser: textured, colour-modulated triangles and flat
// rectangles into an RGBA frame, with clipping and normal or additive blending. Draws are queued
// and run at Flush by several threads, each over its own bands of rows, so the result is the same
// as drawing them one after another on one thread. Each band keeps the list of the draws that
// reach it, started afresh under anything opaque that covers the band whole; a band whose draws are
// the same as at the last flush keeps its pixels without drawing them again. Spans of a picture
// known by its serial are cut to the part of it that is not transparent, and only as many threads
// take bands as keep a frame's flushes short.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Engine {

// Premultiplied RGBA pixels (bytes R, G, B, A), rows top to bottom, owned by the caller.
struct SoftImage {
    int width = 0, height = 0;
    const uint32_t* pixels = nullptr;
    bool opaque = false;  // every alpha is 255
    uint64_t serial = 0;  // changes whenever the pixels do; 0: unknown (a band drawing it is never reused)
};

// Where Flush also writes the finished frame (a locked window texture, say), band by band.
struct SoftTarget {
    uint8_t* pixels = nullptr;
    int pitch = 0;             // bytes per row
    bool swapRedBlue = false;  // bytes B, G, R, A instead of R, G, B, A
};

struct SoftVertex {
    float x = 0, y = 0;  // pixels
    float u = 0, v = 0;  // 0..1 across the image
    float r = 1, g = 1, b = 1, a = 1;
};

struct SoftClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
};

class SoftRaster {
public:
    SoftRaster(int width, int height, int threads);
    ~SoftRaster();
    SoftRaster(const SoftRaster&) = delete;
    SoftRaster& operator=(const SoftRaster&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Later draws are limited to the rectangle (and the frame); without one, to the frame.
    void SetClip(const SoftClip* clip);
    void Clear(float r, float g, float b);
    void FillRect(float x, float y, float w, float h, float r, float g, float b, float a, bool additive = false);
    // Triangles by index triples (or consecutive triples without indices); null image: flat colour.
    void Triangles(const SoftImage* image, const SoftVertex* v, int vertexCount, const int* indices, int indexCount,
                   bool additive = false);
    // Runs every queued draw; the image pointers given since the last flush must stay valid until then.
    // With a target, the whole frame is copied there too.
    void Flush(const SoftTarget* target = nullptr);
    // The frame after Flush: straight RGBA bytes, opaque.
    const uint32_t* Pixels() const { return frame_.data(); }

    // Makes premultiplied pixels from straight RGBA bytes.
    static void Premultiply(const uint8_t* rgba, int count, uint32_t* out);

private:
    struct Command {
        enum class Kind : uint8_t { Clear, Rect, Triangle } kind;
        bool additive = false;
        bool textured = false;
        bool flatColor = false;
        bool unitScale = false;  // axis-aligned, one texel per pixel
        bool trimmed = false;    // sample points outside [tu0, tu1] x [tv0, tv1] (texels) show nothing
        SoftClip clip;
        SoftImage image;
        float x0, y0, x1, y1;  // bounds (rect: the rectangle)
        // Triangle (or convex quad): corners in order, and each attribute's plane f = f0 + fx * x + fy * y.
        uint8_t corners;
        float px[4], py[4];
        float u0, ux, uy, v0, vx, vy;
        float c0[4], cx[4], cy[4];
        float tu0, tu1, tv0, tv1;
    };
    // Texel rectangle [x0, x1) x [y0, y1) of a picture, and its texels that are not fully transparent.
    struct Shown {
        bool any;
        int x0, y0, x1, y1;  // inclusive bounds of those texels
    };
    Shown ShownPart(const SoftImage& im, int x0, int y0, int x1, int y1);
    void Push(const Command& c, int rowFrom, int rowTo);
    void Cover(int x0, int y0, int x1, int y1);
    void RunBand(int band);
    void CopyOut(int y0, int y1);
    void DrawRect(const Command& c, int y0, int y1);
    void DrawTriangle(const Command& c, int y0, int y1);
    void Worker(int index);

    int width_, height_;
    std::vector<uint32_t> frame_;
    std::vector<Command> commands_;
    std::vector<std::vector<uint32_t>> bins_;  // per band: indices into commands_, in order
    // Per band: whether its draws start on an opaque cover (so they do not depend on what was there),
    // and the draws of the last flush that drew it, while its rows still hold their result.
    std::vector<uint8_t> fresh_;
    std::vector<std::vector<Command>> last_;
    std::vector<uint8_t> lastValid_;
    const SoftTarget* target_ = nullptr;
    // What ShownPart found, by picture (pointer and serial) and rectangle.
    struct ShownKey {
        const uint32_t* pixels;
        uint64_t serial;
        int x0, y0, x1, y1;
        bool operator==(const ShownKey&) const = default;
    };
    struct ShownHash {
        size_t operator()(const ShownKey& k) const;
    };
    std::unordered_map<ShownKey, Shown, ShownHash> shown_;
    SoftClip clip_;

    // Bands handed to the workers by a shared counter.
    int bandRows_ = 16;
    int bandCount_ = 0;
    int nextBand_ = 0;
    int bandsDone_ = 0;
    // Workers that take bands (the others sleep): as few as keep a flush near its share of a frame.
    int active_ = 0;
    float frameMs_ = 0;  // wall time of this frame's flushes so far
    float meanMs_ = 3;   // running mean of a frame's
    int framesSinceChange_ = 0;
    uint64_t generation_ = 0;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> workers_;
};

}  // namespace Engine
