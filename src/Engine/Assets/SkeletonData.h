// Skeleton data of the skeletal-animation runtime, read from the JSON that the art generator writes:
// bones in a tree, slots in draw order with their attachments (sprite regions of an atlas), skins and
// clips with bone and slot keyframes and named events. Units are world units, y up, angles in degrees
// counter-clockwise. The older placeholder form (top-level "parts" and "points", clips without bones)
// still loads: each point becomes a bone with a slot of the same name.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Math.h"

namespace Engine {

class SpriteAtlas;

// A flat shape of the placeholder form (drawn without a texture).
struct SkeletonPart {
    std::string shape;  // "rect", "circle", "diamond"
    Rect box;           // world units relative to the root
    Color color;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into Bones(); the root has none
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment; empty draws nothing
    Color color = Color::white();
};

// A quad centred at (x, y) in its slot's bone space.
struct AttachmentData {
    std::string name;
    std::string sprite;  // sprite name in the skeleton's atlas
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
    // Resolved from the atlas (empty texture path when the atlas or sprite is missing).
    std::string texturePath;
    Rect sourcePixels;
};

enum class CurveType { Linear = 0, Stepped = 1 };

struct FloatKey {
    float time = 0;
    float value = 0;
    CurveType curve = CurveType::Linear;
};
struct Vector2Key {
    float time = 0;
    Vector2 value;
    CurveType curve = CurveType::Linear;
};
struct ColorKey {
    float time = 0;
    Color value;
    CurveType curve = CurveType::Linear;
};
struct AttachmentKey {
    float time = 0;
    std::optional<std::string> name;
};  // no name hides the slot

struct BoneTimeline {
    int bone = 0;
    std::vector<FloatKey> rotate;       // degrees added to the setup rotation
    std::vector<Vector2Key> translate;  // added to the setup position
    std::vector<Vector2Key> scale;      // factors of the setup scale
};

struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

struct AnimationEventData {
    std::string name;
    float time = 0;
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimationEventData> events;  // sorted by time
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

class SkeletonData {
public:
    // Null (and error set) when the text is not skeleton data. With a directory, the atlas named in
    // the data is read from it to resolve the attachments' sprites (a missing atlas is logged).
    static std::shared_ptr<SkeletonData> Parse(const std::string& text, std::string* error = nullptr,
                                               const std::string& directory = {});
    // Resolves the attachments' sprites from an atlas already loaded.
    void ResolveAtlas(const SpriteAtlas& atlas);
    // The compiled form the build writes beside each skeleton's JSON; Parse reads either form and
    // reads this one without building a document. Resolved atlas regions are not part of it.
    std::string ToBinary() const;
    static constexpr const char* kBinaryMagic = "QSKB";

    const std::string& Name() const { return name_; }
    const std::string& AtlasName() const { return atlas_; }
    Vector2 Size() const { return size_; }
    const std::vector<SkeletonPart>& Parts() const { return parts_; }
    const std::vector<BoneData>& Bones() const { return bones_; }
    const std::vector<SlotData>& Slots() const { return slots_; }
    // -1 when there is no bone or slot of that name.
    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    // The attachment of a slot in the named skin, falling back to "default"; null when absent.
    const AttachmentData* FindAttachment(int slot, const std::string& attachment,
                                         const std::string& skin = "default") const;
    // Null when the skeleton has no clip of that name.
    const AnimationClip* FindAnimation(const std::string& clip) const;
    // The setup position of a bone (named point) relative to the root; null when absent.
    const Vector2* FindPoint(const std::string& point) const;
    const std::map<std::string, AnimationClip>& Animations() const { return clips_; }
    // Clip names in the order of the file.
    const std::vector<std::string>& AnimationNames() const { return clipOrder_; }

private:
    bool ReadBinary(const std::string& bytes, std::string* error);

    std::string name_;
    std::string atlas_;
    Vector2 size_;
    std::vector<SkeletonPart> parts_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::map<std::string, Vector2> points_;
    // skin -> slot index -> attachment name -> attachment
    std::map<std::string, std::map<int, std::map<std::string, AttachmentData>>> skins_;
    std::map<std::string, AnimationClip> clips_;
    std::vector<std::string> clipOrder_;
};

// UI and sprite materials: a shader name and its numeric parameters.
struct Material {
    std::string name;
    std::string shader;
    std::map<std::string, float> params;
    static std::shared_ptr<Material> Parse(const std::string& name, const std::string& text,
                                           std::string* error = nullptr);
};

Color ParseColor(const std::string& hex, Color fallback = Color::white());

}  // namespace Engine
