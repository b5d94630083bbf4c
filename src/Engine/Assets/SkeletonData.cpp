#include "Engine/Assets/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Assets/SpriteAtlas.h"
#include "Engine/Debug.h"

namespace Engine {
using ojson = nlohmann::ordered_json;

namespace {

// Numbers beyond the float range are clamped rather than converted out of range.
float ToFloat(const ojson& v) {
    double d = v.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(d > kMax ? kMax : d < -kMax ? -kMax : d);
}
float Num(const ojson& j, const char* key, float def = 0) {
    if (!j.is_object()) return def;
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? ToFloat(*it) : def;
}
Vector2 Vec(const ojson& j, Vector2 def = {}) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return def;
    return {ToFloat(j[0]), ToFloat(j[1])};
}
std::string Str(const ojson& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
CurveType Curve(const ojson& k) {
    return Str(k, "curve") == "stepped" ? CurveType::Stepped : CurveType::Linear;
}
const ojson& Member(const ojson& j, const char* key) {
    static const ojson empty;
    auto it = j.find(key);
    return it != j.end() ? *it : empty;
}
template <class K>
void SortKeys(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, std::string* error,
                                                  const std::string& directory) {
    auto sk = std::make_shared<SkeletonData>();
    try {
        ojson j = ojson::parse(text);
        if (!j.is_object()) throw std::runtime_error("skeleton data is not an object");
        sk->name_ = Str(j, "name");
        sk->atlas_ = Str(j, "atlas");
        sk->size_ = Vec(Member(j, "size"), {1, 1});

        // Bones: parents before children; a bone whose parent is unknown hangs from the root.
        const ojson& bones = Member(j, "bones");
        if (bones.is_array()) {
            for (const ojson& b : bones) {
                BoneData bd;
                bd.name = Str(b, "name");
                if (bd.name.empty() || sk->FindBone(bd.name) >= 0) continue;
                std::string parent = Str(b, "parent");
                bd.parent = parent.empty() ? -1 : sk->FindBone(parent);
                if (bd.parent < 0 && !sk->bones_.empty()) bd.parent = 0;
                bd.x = Num(b, "x"), bd.y = Num(b, "y"), bd.rotation = Num(b, "rotation");
                bd.scaleX = Num(b, "scaleX", 1), bd.scaleY = Num(b, "scaleY", 1);
                sk->bones_.push_back(std::move(bd));
            }
        }
        if (sk->bones_.empty()) sk->bones_.push_back({"root", -1});

        const ojson& slots = Member(j, "slots");
        if (slots.is_array()) {
            for (const ojson& s : slots) {
                SlotData sd;
                sd.name = Str(s, "name");
                if (sd.name.empty() || sk->FindSlot(sd.name) >= 0) continue;
                sd.bone = std::max(0, sk->FindBone(Str(s, "bone")));
                sd.attachment = Str(s, "attachment");
                sd.color = ParseColor(Str(s, "color"));
                sk->slots_.push_back(std::move(sd));
            }
        }

        // The placeholder form: flat parts and named points.
        const ojson& parts = Member(j, "parts");
        if (parts.is_array())
            for (const ojson& p : parts) {
                std::string shape = Str(p, "shape");
                sk->parts_.push_back({shape.empty() ? "rect" : shape,
                                      {Num(p, "x"), Num(p, "y"), Num(p, "w"), Num(p, "h")},
                                      ParseColor(Str(p, "color"))});
            }
        const ojson& points = Member(j, "points");
        if (points.is_object())
            for (auto& [k, v] : points.items()) {
                Vector2 p = Vec(v);
                if (sk->FindBone(k) < 0) sk->bones_.push_back({k, 0, p.x, p.y});
                if (sk->FindSlot(k) < 0) sk->slots_.push_back({k, sk->FindBone(k), "", Color::white()});
            }

        const ojson& skins = Member(j, "skins");
        if (skins.is_object())
            for (auto& [skinName, skin] : skins.items()) {
                if (!skin.is_object()) continue;
                for (auto& [slotName, atts] : skin.items()) {
                    int slot = sk->FindSlot(slotName);
                    if (slot < 0 || !atts.is_object()) continue;
                    for (auto& [attName, a] : atts.items()) {
                        AttachmentData ad;
                        ad.name = attName;
                        ad.sprite = Str(a, "sprite");
                        if (ad.sprite.empty()) ad.sprite = attName;
                        ad.x = Num(a, "x"), ad.y = Num(a, "y"), ad.rotation = Num(a, "rotation");
                        ad.width = Num(a, "width"), ad.height = Num(a, "height");
                        sk->skins_[skinName][slot][attName] = std::move(ad);
                    }
                }
            }

        const ojson& clips = Member(j, "animations");
        if (clips.is_object())
            for (auto& [name, v] : clips.items()) {
                AnimationClip c;
                c.name = name;
                c.duration = std::max(0.0f, Num(v, "duration"));
                c.loop = v.is_object() && v.value("loop", false);
                const ojson& events = Member(v, "events");
                if (events.is_array())
                    for (const ojson& e : events) c.events.push_back({Str(e, "name"), Num(e, "time")});
                SortKeys(c.events);
                const ojson& boneTl = Member(v, "bones");
                if (boneTl.is_object())
                    for (auto& [boneName, tl] : boneTl.items()) {
                        int bone = sk->FindBone(boneName);
                        if (bone < 0) continue;
                        BoneTimeline bt;
                        bt.bone = bone;
                        for (const ojson& k : Member(tl, "rotate"))
                            bt.rotate.push_back({Num(k, "time"), Num(k, "angle", Num(k, "value")), Curve(k)});
                        for (const ojson& k : Member(tl, "translate"))
                            bt.translate.push_back({Num(k, "time"), {Num(k, "x"), Num(k, "y")}, Curve(k)});
                        for (const ojson& k : Member(tl, "scale"))
                            bt.scale.push_back({Num(k, "time"), {Num(k, "x", 1), Num(k, "y", 1)}, Curve(k)});
                        SortKeys(bt.rotate), SortKeys(bt.translate), SortKeys(bt.scale);
                        c.bones.push_back(std::move(bt));
                    }
                const ojson& slotTl = Member(v, "slots");
                if (slotTl.is_object())
                    for (auto& [slotName, tl] : slotTl.items()) {
                        int slot = sk->FindSlot(slotName);
                        if (slot < 0) continue;
                        SlotTimeline st;
                        st.slot = slot;
                        for (const ojson& k : Member(tl, "attachment")) {
                            AttachmentKey ak{Num(k, "time"), std::nullopt};
                            auto it = k.find("name");
                            if (it != k.end() && it->is_string()) ak.name = it->get<std::string>();
                            st.attachment.push_back(std::move(ak));
                        }
                        for (const ojson& k : Member(tl, "color"))
                            st.color.push_back({Num(k, "time"), ParseColor(Str(k, "color")), Curve(k)});
                        SortKeys(st.attachment), SortKeys(st.color);
                        c.slots.push_back(std::move(st));
                    }
                if (!sk->clips_.count(name)) sk->clipOrder_.push_back(name);
                sk->clips_[name] = std::move(c);
            }

        // Named points: every bone's setup position relative to the root.
        std::vector<Vector2> pos(sk->bones_.size());
        std::vector<float> rot(sk->bones_.size());
        std::vector<Vector2> scl(sk->bones_.size());
        for (size_t i = 0; i < sk->bones_.size(); ++i) {
            const BoneData& b = sk->bones_[i];
            if (b.parent < 0) {
                pos[i] = {b.x, b.y}, rot[i] = b.rotation, scl[i] = {b.scaleX, b.scaleY};
            } else {
                float r = rot[b.parent] * 3.14159265358979f / 180.0f;
                Vector2 l{b.x * scl[b.parent].x, b.y * scl[b.parent].y};
                pos[i] = {pos[b.parent].x + l.x * std::cos(r) - l.y * std::sin(r),
                          pos[b.parent].y + l.x * std::sin(r) + l.y * std::cos(r)};
                rot[i] = rot[b.parent] + b.rotation;
                scl[i] = {scl[b.parent].x * b.scaleX, scl[b.parent].y * b.scaleY};
            }
            sk->points_[b.name] = pos[i];
        }
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    if (!directory.empty() && !sk->atlas_.empty()) {
        std::string path = directory + "/" + sk->atlas_;
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        if (in) ss << in.rdbuf();
        std::string atlasError;
        auto atlas = in ? SpriteAtlas::Parse(sk->atlas_, ss.str(), directory, &atlasError) : nullptr;
        if (atlas)
            sk->ResolveAtlas(*atlas);
        else
            Debug::LogError("skeleton " + sk->name_ + ": atlas " + path + " could not be read" +
                            (atlasError.empty() ? "" : " (" + atlasError + ")") + "; it draws without textures");
    }
    return sk;
}

void SkeletonData::ResolveAtlas(const SpriteAtlas& atlas) {
    for (auto& [skin, slots] : skins_)
        for (auto& [slot, atts] : slots)
            for (auto& [name, a] : atts)
                if (const Sprite* s = atlas.GetSprite(a.sprite)) {
                    a.texturePath = s->texturePath;
                    a.sourcePixels = s->rect;
                }
}

int SkeletonData::FindBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AttachmentData* SkeletonData::FindAttachment(int slot, const std::string& attachment,
                                                   const std::string& skin) const {
    for (const std::string* s : {&skin, static_cast<const std::string*>(nullptr)}) {
        static const std::string def = "default";
        auto it = skins_.find(s ? *s : def);
        if (it == skins_.end()) continue;
        auto si = it->second.find(slot);
        if (si == it->second.end()) continue;
        auto ai = si->second.find(attachment);
        if (ai != si->second.end()) return &ai->second;
    }
    return nullptr;
}

const AnimationClip* SkeletonData::FindAnimation(const std::string& clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? nullptr : &it->second;
}

const Vector2* SkeletonData::FindPoint(const std::string& point) const {
    auto it = points_.find(point);
    return it == points_.end() ? nullptr : &it->second;
}

}  // namespace Engine
