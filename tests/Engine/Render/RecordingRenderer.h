// A renderer that draws nothing and records what the passes asked of it, with a fixed-width
// font (each byte 0.5 em wide, lines 1.25 em high) so text layouts are exact.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Engine/Renderer.h"

namespace TestSupport {

// Overrides only the calls that the tests look at; the rest keep the behaviour of NullRenderer.
class RecordingRenderer : public Engine::NullRenderer {
public:
    struct Call {
        Engine::Texture* texture;
        // A copy, so a recorded call stays valid after the caller's vertex array is gone.
        std::vector<Engine::Vertex> vertices;
        Engine::TextureVariant variant;
        Engine::BlendMode blend;
    };
    struct TextCall {
        std::string text;
        Engine::Vector2 position;
        Engine::TextStyle style;
    };
    std::vector<Call> geometry;
    std::vector<TextCall> texts;
    std::map<std::string, Engine::Texture*> loaded;
    Engine::Vector2 textureSize{64, 64};

    // The same path gives the same handle, and a new path takes the next byte of handles_, so
    // tests can compare textures by pointer.
    Engine::Texture* LoadTexture(const std::string& path) override {
        auto it = loaded.find(path);
        if (it != loaded.end()) return it->second;
        // Distinct fake handles; never dereferenced.
        auto* t = reinterpret_cast<Engine::Texture*>(handles_ + loaded.size() + 1);
        loaded[path] = t;
        return t;
    }
    Engine::Vector2 TextureSize(Engine::Texture* t) override { return t ? textureSize : Engine::Vector2{}; }
    // Keeps the vertices, texture, variant and blend mode; the index list is not recorded.
    void DrawGeometry(Engine::Texture* t, const Engine::Vertex* v, int n, const int*, int,
                      Engine::TextureVariant variant, Engine::BlendMode blend) override {
        geometry.push_back({t, std::vector<Engine::Vertex>(v, v + n), variant, blend});
    }
    // Counts bytes, not letters, so "ç" is two wide. At size 20, "ab\nc" measures 20 by 50, and an
    // empty string is still one line high.
    Engine::Vector2 MeasureTextStyled(const std::string& s, const Engine::TextStyle& st) override {
        size_t widest = 0, cur = 0, lines = 1;
        for (char c : s) {
            if (c == '\n') {
                ++lines;
                cur = 0;
                continue;
            }
            widest = std::max(widest, ++cur);
        }
        return {static_cast<float>(widest) * st.size * 0.5f, static_cast<float>(lines) * st.size * 1.25f};
    }
    float DrawTextStyled(const std::string& s, Engine::Vector2 p, const Engine::TextStyle& st) override {
        texts.push_back({s, p, st});
        return MeasureTextStyled(s, st).x;
    }
    // Searches by handle, for tests that want to name the texture of a recorded call; an unknown
    // handle gives an empty string.
    std::string PathOf(Engine::Texture* t) const {
        for (auto& [p, h] : loaded)
            if (h == t) return p;
        return {};
    }

private:
    // Only the addresses of these bytes are used, never their contents.
    char handles_[256] = {};
};

}  // namespace TestSupport
