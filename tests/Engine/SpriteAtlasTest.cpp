// Sprite atlases: frames on the atlas's image and on pages of their own.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Assets/SpriteAtlas.h"

namespace {
using Engine::SpriteAtlas;

// Two sprites share one atlas: "small" names no texture and falls back to the atlas's own
// Base.png, while "big" names its page. Both names are joined to the "/art" folder passed as the
// last argument.
TEST(SpriteAtlasTest, AFrameOnAPageTakesItsImageFromBesideTheAtlas) {
    auto atlas = SpriteAtlas::Parse("Base", R"({"texture": "Base.png", "sprites": {
        "small": {"x": 1, "y": 2, "w": 3, "h": 4},
        "big": {"x": 5, "y": 6, "w": 7, "h": 8, "texture": "Base_2.png"}}})",
                                    "/art");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->GetSprite("small")->texturePath, "/art/Base.png");
    EXPECT_EQ(atlas->GetSprite("big")->texturePath, "/art/Base_2.png");
    EXPECT_FLOAT_EQ(atlas->GetSprite("big")->rect.x, 5);
}

TEST(SpriteAtlasTest, APageOutsideTheAtlasFolderRefusesTheAtlas) {
    // Each entry is a raw JSON value pasted in after the key, so its quotes belong to it and 7
    // stands for a value that is no string.
    for (const char* page : {R"("../secret.png")", R"("sub/page.png")", R"("")", R"("..")", R"(7)"}) {
        std::string error;
        auto atlas = SpriteAtlas::Parse(
            "Base",
            std::string(R"({"texture": "Base.png", "sprites": {"big": {"x": 0, "y": 0, "w": 1, "h": 1, "texture": )") +
                page + "}}}",
            "/art", &error);
        EXPECT_FALSE(atlas) << page;
        // The message must name the offending sprite, not merely say that parsing failed.
        EXPECT_NE(error.find("big"), std::string::npos) << page << ": " << error;
    }
}
}  // namespace
