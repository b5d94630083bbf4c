/*
 * Walks the generated content folder, parses each .asset file as a skeleton and checks what it
 * holds. All of them must load and have a texture for the attachments they show at setup; those
 * under a Unit folder must also have the clips, attack event and hit point slot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "support/EngineFixture.h"

using namespace Engine;
namespace fs = std::filesystem;

// Every skeleton the build generated loads, finds its atlas sprites and carries what the battle
// plays on it.
TEST(SkeletonContentTest, GeneratedSkeletonsLoadWithTheirSpritesAndClips) {
    fs::path root = fs::path(QUILLO_CONTENT_DIR) / "Assets/GameMain/Res/Spine";
    ASSERT_TRUE(fs::is_directory(root)) << root;
    int units = 0, total = 0;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".asset") continue;
        // Read as raw bytes, because Parse accepts a compiled binary form as well as text.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        // The file's own folder is passed along as the place to look for its atlas.
        auto d = SkeletonData::Parse(ss.str(), &error, entry.path().parent_path().string());
        ASSERT_TRUE(d) << entry.path() << ": " << error;
        ++total;
        for (size_t i = 0; i < d->Slots().size(); ++i) {
            const SlotData& s = d->Slots()[i];
            if (s.attachment.empty()) continue;
            // A setup attachment the skin lacks draws nothing (the runtime skips it).
            if (const AttachmentData* a = d->FindAttachment(static_cast<int>(i), s.attachment)) {
                EXPECT_FALSE(a->texturePath.empty()) << entry.path() << " sprite " << a->sprite;
            }
        }
        if (entry.path().string().find("/Unit/") == std::string::npos) continue;
        ++units;
        for (const char* clip : {"move", "atk", "hit_die"})
            EXPECT_TRUE(d->FindAnimation(clip)) << entry.path() << " " << clip;
        const AnimationClip* atk = d->FindAnimation("atk");
        ASSERT_TRUE(atk);
        bool hasAtkEvent = false;
        // An event timed after the clip's end would not be reached in one play, so its name alone
        // is not enough.
        for (auto& e : atk->events) hasAtkEvent |= e.name == "atk" && e.time <= atk->duration;
        EXPECT_TRUE(hasAtkEvent) << entry.path();
        EXPECT_GE(d->FindSlot("be_hit_point"), 0) << entry.path();
    }
    // Guards against passing on an empty or half-filled folder; the second check needs at least
    // one skeleton outside Unit.
    EXPECT_GT(units, 100);
    EXPECT_GT(total, units);
}
