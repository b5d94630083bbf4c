// Skeleton data of the skeletal-animation runtime: the shapes drawn, the named points the battle
// reads (muzzles, hit points) and the clips with their lengths, loop flags and events.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math.h"

namespace Engine {

struct SkeletonPart {
    std::string shape;  // "rect", "circle", "diamond"
    Rect box;           // world units relative to the root
    Color color;
};

struct AnimationEventData {
    std::string name;
    float time = 0;
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimationEventData> events;
};

class SkeletonData {
public:
    static std::shared_ptr<SkeletonData> Parse(const std::string& text, std::string* error = nullptr);
    const std::string& Name() const { return name_; }
    Vector2 Size() const { return size_; }
    const std::vector<SkeletonPart>& Parts() const { return parts_; }
    // Null when the skeleton has no clip or point of that name.
    const AnimationClip* FindAnimation(const std::string& clip) const;
    const Vector2* FindPoint(const std::string& point) const;
    const std::map<std::string, AnimationClip>& Animations() const { return clips_; }

private:
    std::string name_;
    Vector2 size_;
    std::vector<SkeletonPart> parts_;
    std::map<std::string, Vector2> points_;
    std::map<std::string, AnimationClip> clips_;
};

// UI and sprite materials: a shader name and its numeric parameters.
struct Material {
    std::string name;
    std::string shader;
    std::map<std::string, float> params;
    static std::shared_ptr<Material> Parse(const std::string& name, const std::string& text, std::string* error = nullptr);
};

Color ParseColor(const std::string& hex, Color fallback = Color::white());

}  // namespace Engine
