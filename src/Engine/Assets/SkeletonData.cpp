/*
 * Loads a skeleton from JSON or from its compiled binary form, writes that binary form, and
 * answers lookups by name. Parse picks the reader by the first four bytes, then for either form
 * tries to attach texture pages from the atlas when a directory is given. Bones, slots and clips
 * refer to each other by list index, so bones are read first, then slots, then what points at
 * them. Both readers keep each parent ahead of its children and end up with at least one bone,
 * which lets index 0 serve as the fallback for a bad reference. ToBinary and ReadBinary must list
 * the same fields in the same order.
 */
#include "Engine/Assets/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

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
// Accepts any JSON value, so callers can pass array items without checking that they are objects;
// anything unusable gives the default.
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
// Returns a shared null value when the member is absent. Callers can then test its type or loop
// over it, since iterating a JSON null runs zero times. The result is a reference into j, so j
// must outlive it.
const ojson& Member(const ojson& j, const char* key) {
    static const ojson empty;
    auto it = j.find(key);
    return it != j.end() ? *it : empty;
}
// The sort is stable, so keys with equal times stay in the order the file gives them.
template <class K>
void SortKeys(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

}  // namespace

namespace {
// The compiled form: little-endian fields, strings as a 32-bit length and bytes, lists as a 32-bit
// count and their items, in the order ToBinary writes them. Version 1.
constexpr uint32_t kBinaryVersion = 1;

// Appends fields to a byte string. Multi-value helpers chain calls with the comma operator because
// it fixes left-to-right order, which function arguments would not.
class Writer {
public:
    std::string out;
    void U8(uint8_t v) { out.push_back(static_cast<char>(v)); }
    void U32(uint32_t v) {
        // The lowest byte goes first whatever the machine's own byte order: 0x01020304 is stored
        // as 04 03 02 01.
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int v) { U32(static_cast<uint32_t>(v)); }
    void F(float v) {
        uint32_t u;
        // Copying the bits keeps the float exact and avoids reading it through a pointer of
        // another type.
        std::memcpy(&u, &v, 4);
        U32(u);
    }
    void Str(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        out += s;
    }
    void Col(Color c) { F(c.r), F(c.g), F(c.b), F(c.a); }
    void Vec(Vector2 v) { F(v.x), F(v.y); }
    void Count(size_t n) { U32(static_cast<uint32_t>(n)); }
};

// Reads back what Writer wrote, throwing std::runtime_error when the bytes run out. It holds a
// reference to the string, which must outlive the reader. The position never passes the end,
// because each read checks the remaining length before moving on.
class Reader {
public:
    explicit Reader(const std::string& b) : b_(b) {}
    uint8_t U8() {
        Need(1);
        return static_cast<uint8_t>(b_[pos_++]);
    }
    uint32_t U32() {
        Need(4);
        uint32_t v = 0;
        // The inner cast to an unsigned byte matters where char is signed: without it 0x80 would
        // be sign-extended and set the higher bits too.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return v;
    }
    int I32() { return static_cast<int>(U32()); }
    float F() {
        uint32_t u = U32();
        float v;
        std::memcpy(&v, &u, 4);
        // Infinities and NaN become 0, so damaged or odd float bits do not spread into later
        // arithmetic.
        return std::isfinite(v) ? v : 0.0f;
    }
    std::string Str() {
        uint32_t n = U32();
        // The length is checked before the copy, because substr alone would quietly return a
        // shorter string.
        Need(n);
        std::string s = b_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    Color Col() {
        Color c;
        c.r = F(), c.g = F(), c.b = F(), c.a = F();
        return c;
    }
    Vector2 Vec() {
        float x = F();
        return {x, F()};
    }
    // A count no larger than the bytes left could hold (every item takes at least one byte).
    size_t Count() {
        uint32_t n = U32();
        // Rejecting a huge count here stops a loop from starting on it. With 10 bytes left, a
        // count of 11 throws.
        if (n > b_.size() - pos_) throw std::runtime_error("skeleton binary: count past the end");
        return n;
    }
    bool AtEnd() const { return pos_ == b_.size(); }

private:
    void Need(size_t n) {
        // Comparing with the bytes left, rather than adding n to the position, cannot overflow.
        // The subtraction cannot wrap either, as pos_ stays within the size.
        if (n > b_.size() - pos_) throw std::runtime_error("skeleton binary: truncated");
    }
    const std::string& b_;
    size_t pos_ = 0;
};

// A bone or slot index that stays inside its list.
int Index(int i, size_t n, int fallback) {
    return i >= 0 && static_cast<size_t>(i) < n ? i : fallback;
}
}  // namespace

// Writes the finished state, including the computed points, so the reader need not work out the
// setup pose again. Any change of field or order here needs the same change in ReadBinary and a
// new kBinaryVersion, since the fields carry no tags.
std::string SkeletonData::ToBinary() const {
    Writer w;
    w.out = kBinaryMagic;
    w.U32(kBinaryVersion);
    w.Str(name_), w.Str(atlas_), w.Vec(size_);
    // Bones go ahead of slots, and both ahead of clips, because the reader checks each index
    // against the lists it has already filled.
    w.Count(parts_.size());
    for (const auto& p : parts_)
        w.Str(p.shape), w.F(p.box.x), w.F(p.box.y), w.F(p.box.width), w.F(p.box.height), w.Col(p.color);
    w.Count(bones_.size());
    for (const auto& b : bones_)
        w.Str(b.name), w.I32(b.parent), w.F(b.x), w.F(b.y), w.F(b.rotation), w.F(b.scaleX), w.F(b.scaleY);
    w.Count(slots_.size());
    for (const auto& sl : slots_) w.Str(sl.name), w.I32(sl.bone), w.Str(sl.attachment), w.Col(sl.color);
    w.Count(points_.size());
    for (const auto& [name, p] : points_) w.Str(name), w.Vec(p);
    w.Count(skins_.size());
    for (const auto& [skin, slots] : skins_) {
        w.Str(skin);
        w.Count(slots.size());
        for (const auto& [slot, atts] : slots) {
            w.I32(slot);
            w.Count(atts.size());
            for (const auto& [key, a] : atts)
                w.Str(key), w.Str(a.name), w.Str(a.sprite), w.F(a.x), w.F(a.y), w.F(a.rotation), w.F(a.width),
                    w.F(a.height);
        }
    }
    // The clip order is stored as its own list of names, separate from the keyed clips that
    // follow.
    w.Count(clipOrder_.size());
    for (const auto& n : clipOrder_) w.Str(n);
    w.Count(clips_.size());
    for (const auto& [key, c] : clips_) {
        w.Str(key), w.Str(c.name), w.F(c.duration), w.U8(c.loop ? 1 : 0);
        w.Count(c.events.size());
        for (const auto& e : c.events) w.Str(e.name), w.F(e.time);
        w.Count(c.bones.size());
        for (const auto& bt : c.bones) {
            w.I32(bt.bone);
            w.Count(bt.rotate.size());
            for (const auto& k : bt.rotate) w.F(k.time), w.F(k.value), w.U8(static_cast<uint8_t>(k.curve));
            // Translate and scale share a key layout, so one loop writes both. The reader must
            // visit them in this same order.
            for (const auto* keys : {&bt.translate, &bt.scale}) {
                w.Count(keys->size());
                for (const auto& k : *keys) w.F(k.time), w.Vec(k.value), w.U8(static_cast<uint8_t>(k.curve));
            }
        }
        w.Count(c.slots.size());
        for (const auto& st : c.slots) {
            w.I32(st.slot);
            w.Count(st.attachment.size());
            // A key without a name still writes a string after its 0 flag, so each key has the
            // same fields. The flag is what tells "no name" from an empty name.
            for (const auto& k : st.attachment) w.F(k.time), w.U8(k.name ? 1 : 0), w.Str(k.name.value_or(""));
            w.Count(st.color.size());
            for (const auto& k : st.color) w.F(k.time), w.Col(k.value), w.U8(static_cast<uint8_t>(k.curve));
        }
    }
    return w.out;
}

// Appends to the members, so it expects a newly made object. On failure it returns false with the
// object partly filled, and Parse then discards it.
bool SkeletonData::ReadBinary(const std::string& bytes, std::string* error) {
    try {
        Reader r(bytes);
        // Skips the four magic bytes, which Parse has already compared.
        for (int i = 0; i < 4; ++i) r.U8();
        if (r.U32() != kBinaryVersion) throw std::runtime_error("skeleton binary: unknown version");
        name_ = r.Str(), atlas_ = r.Str(), size_ = r.Vec();
        for (size_t n = r.Count(); n > 0; --n) {
            SkeletonPart p;
            p.shape = r.Str();
            p.box.x = r.F(), p.box.y = r.F(), p.box.width = r.F(), p.box.height = r.F();
            p.color = r.Col();
            parts_.push_back(std::move(p));
        }
        for (size_t n = r.Count(); n > 0; --n) {
            BoneData b;
            b.name = r.Str();
            // Parents come before children, as the text form guarantees.
            b.parent = Index(r.I32(), bones_.size(), bones_.empty() ? -1 : 0);
            b.x = r.F(), b.y = r.F(), b.rotation = r.F(), b.scaleX = r.F(), b.scaleY = r.F();
            bones_.push_back(std::move(b));
        }
        // Guarantees that index 0 exists before slots and timelines use it as their fallback.
        if (bones_.empty()) bones_.push_back({"root", -1});
        for (size_t n = r.Count(); n > 0; --n) {
            SlotData sl;
            sl.name = r.Str();
            sl.bone = Index(r.I32(), bones_.size(), 0);
            sl.attachment = r.Str();
            sl.color = r.Col();
            slots_.push_back(std::move(sl));
        }
        for (size_t n = r.Count(); n > 0; --n) {
            std::string name = r.Str();
            points_[name] = r.Vec();
        }
        for (size_t n = r.Count(); n > 0; --n) {
            auto& skin = skins_[r.Str()];
            for (size_t m = r.Count(); m > 0; --m) {
                int slot = r.I32();
                auto& atts = skin[slot];
                for (size_t k = r.Count(); k > 0; --k) {
                    std::string key = r.Str();
                    AttachmentData a;
                    a.name = r.Str(), a.sprite = r.Str();
                    a.x = r.F(), a.y = r.F(), a.rotation = r.F(), a.width = r.F(), a.height = r.F();
                    atts[key] = std::move(a);
                }
            }
        }
        for (size_t n = r.Count(); n > 0; --n) clipOrder_.push_back(r.Str());
        // Any byte other than 1 reads as linear, so an unknown curve value does not fail the load.
        auto curve = [](uint8_t v) { return v == 1 ? CurveType::Stepped : CurveType::Linear; };
        for (size_t n = r.Count(); n > 0; --n) {
            std::string key = r.Str();
            AnimationClip c;
            c.name = r.Str(), c.duration = std::max(0.0f, r.F()), c.loop = r.U8() != 0;
            for (size_t m = r.Count(); m > 0; --m) {
                // The name is taken in its own statement, ahead of the time, to match the order
                // written.
                std::string name = r.Str();
                c.events.push_back({std::move(name), r.F()});
            }
            for (size_t m = r.Count(); m > 0; --m) {
                BoneTimeline bt;
                bt.bone = Index(r.I32(), bones_.size(), 0);
                for (size_t k = r.Count(); k > 0; --k) {
                    FloatKey f;
                    f.time = r.F(), f.value = r.F(), f.curve = curve(r.U8());
                    bt.rotate.push_back(f);
                }
                // Same order as in ToBinary: the translate keys, then the scale keys.
                for (auto* keys : {&bt.translate, &bt.scale})
                    for (size_t k = r.Count(); k > 0; --k) {
                        Vector2Key v;
                        v.time = r.F(), v.value = r.Vec(), v.curve = curve(r.U8());
                        keys->push_back(v);
                    }
                c.bones.push_back(std::move(bt));
            }
            for (size_t m = r.Count(); m > 0; --m) {
                SlotTimeline st;
                st.slot = Index(r.I32(), slots_.size(), 0);
                for (size_t k = r.Count(); k > 0; --k) {
                    AttachmentKey a;
                    a.time = r.F();
                    bool has = r.U8() != 0;
                    // The string is read even when the flag is 0, because it is present in the
                    // bytes; skipping it would shift each field after it.
                    std::string name = r.Str();
                    if (has) a.name = std::move(name);
                    st.attachment.push_back(std::move(a));
                }
                for (size_t k = r.Count(); k > 0; --k) {
                    ColorKey ck;
                    ck.time = r.F(), ck.value = r.Col(), ck.curve = curve(r.U8());
                    st.color.push_back(ck);
                }
                // With no slots, even the fallback index 0 would point at nothing. The timeline is
                // still read in full to keep the position right, then dropped.
                if (!slots_.empty()) c.slots.push_back(std::move(st));
            }
            clips_[key] = std::move(c);
        }
        // Leftover bytes mean that the reader and the data disagree about the layout, so the load
        // fails rather than returning a doubtful result.
        if (!r.AtEnd()) throw std::runtime_error("skeleton binary: bytes after the end");
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// Returns null, with the reason in error if one was passed, when the skeleton itself cannot be
// read. An atlas that cannot be read is only logged and the skeleton is still returned. An empty
// directory skips the atlas step.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, std::string* error,
                                                  const std::string& directory) {
    auto sk = std::make_shared<SkeletonData>();
    // Text shorter than four characters cannot match the magic, so it goes to the JSON branch and
    // fails there with a parse error.
    if (text.compare(0, 4, kBinaryMagic) == 0) {
        if (!sk->ReadBinary(text, error)) return nullptr;
    } else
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
                    // Nameless bones are skipped, and for a repeated name the first one wins, so a
                    // name leads to a single index.
                    if (bd.name.empty() || sk->FindBone(bd.name) >= 0) continue;
                    std::string parent = Str(b, "parent");
                    // FindBone sees only the bones added so far, so a parent listed further down
                    // counts as unknown. If "arm" names "body" but comes before it, arm gets
                    // parent 0. The first bone finds an empty list and keeps -1, which makes it
                    // the one bone without a parent.
                    bd.parent = parent.empty() ? -1 : sk->FindBone(parent);
                    if (bd.parent < 0 && !sk->bones_.empty()) bd.parent = 0;
                    bd.x = Num(b, "x"), bd.y = Num(b, "y"), bd.rotation = Num(b, "rotation");
                    bd.scaleX = Num(b, "scaleX", 1), bd.scaleY = Num(b, "scaleY", 1);
                    sk->bones_.push_back(std::move(bd));
                }
            }
            // Slots and named points below fall back to bone 0, so it has to exist by now, even
            // for a file without bones.
            if (sk->bones_.empty()) sk->bones_.push_back({"root", -1});

            const ojson& slots = Member(j, "slots");
            if (slots.is_array()) {
                for (const ojson& s : slots) {
                    SlotData sd;
                    sd.name = Str(s, "name");
                    if (sd.name.empty() || sk->FindSlot(sd.name) >= 0) continue;
                    // FindBone gives -1 for an absent or unknown bone, and max turns that into
                    // bone 0.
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
                    // Each point becomes a bone under bone 0 with a slot of the same name, so
                    // later lookups treat it like the full form. A bone or slot that already has
                    // the name is left as it is, and then the bone's own position is the one used.
                    // The bone must be added before the slot, which looks up its index.
                    if (sk->FindBone(k) < 0) sk->bones_.push_back({k, 0, p.x, p.y});
                    if (sk->FindSlot(k) < 0) sk->slots_.push_back({k, sk->FindBone(k), "", Color::white()});
                }

            const ojson& skins = Member(j, "skins");
            if (skins.is_object())
                for (auto& [skinName, skin] : skins.items()) {
                    if (!skin.is_object()) continue;
                    for (auto& [slotName, atts] : skin.items()) {
                        // Skins are keyed by slot index, so slots, including those made from
                        // points, must be complete here. Entries for unknown slots are dropped.
                        int slot = sk->FindSlot(slotName);
                        if (slot < 0 || !atts.is_object()) continue;
                        for (auto& [attName, a] : atts.items()) {
                            AttachmentData ad;
                            ad.name = attName;
                            ad.sprite = Str(a, "sprite");
                            // An attachment without a sprite name uses its own name as the sprite
                            // to look up in the atlas.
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
                    // The object check comes first because value() throws on anything else. A loop
                    // member that is not a boolean also throws, and that fails the whole load.
                    c.loop = v.is_object() && v.value("loop", false);
                    const ojson& events = Member(v, "events");
                    if (events.is_array())
                        for (const ojson& e : events) c.events.push_back({Str(e, "name"), Num(e, "time")});
                    // Files may list events and keys in any order; sorting leaves each list
                    // ascending in time.
                    SortKeys(c.events);
                    const ojson& boneTl = Member(v, "bones");
                    if (boneTl.is_object())
                        for (auto& [boneName, tl] : boneTl.items()) {
                            int bone = sk->FindBone(boneName);
                            // A timeline for a bone the skeleton lacks is ignored, and the rest of
                            // the clip is kept.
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
                                // The name stays unset when it is absent or JSON null, which
                                // differs from a name that is an empty string.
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
                    // The test must come before the assignment below, which would make the name
                    // present. The ordered JSON type keeps members as the file lists them, so
                    // clipOrder_ follows the file.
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
                    // The bone without a parent starts the chain with its own values.
                    pos[i] = {b.x, b.y}, rot[i] = b.rotation, scl[i] = {b.scaleX, b.scaleY};
                } else {
                    // Rotations are in degrees and cos and sin take radians. The child's offset is
                    // scaled by the parent, then turned, then added. With a parent at (10, 0),
                    // rotation 90 and scale 2, a child at (3, 0) becomes (6, 0), turns to (0, 6)
                    // and lands at (10, 6).
                    float r = rot[b.parent] * 3.14159265358979f / 180.0f;
                    Vector2 l{b.x * scl[b.parent].x, b.y * scl[b.parent].y};
                    pos[i] = {pos[b.parent].x + l.x * std::cos(r) - l.y * std::sin(r),
                              pos[b.parent].y + l.x * std::sin(r) + l.y * std::cos(r)};
                    // Down the chain rotations add up and scales multiply axis by axis, so they
                    // already include every ancestor.
                    rot[i] = rot[b.parent] + b.rotation;
                    scl[i] = {scl[b.parent].x * b.scaleX, scl[b.parent].y * b.scaleY};
                }
                sk->points_[b.name] = pos[i];
            }
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return nullptr;
        }
    // Runs for both forms, as the compiled one also stores the atlas name. The directory serves
    // both for finding the atlas file and as the folder of its images.
    if (!directory.empty() && !sk->atlas_.empty()) {
        std::string path = directory + "/" + sk->atlas_;
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        if (in) ss << in.rdbuf();
        std::string atlasError;
        // A file that did not open gives null without a message, so the log below adds a reason
        // only when parsing failed.
        auto atlas = in ? SpriteAtlas::Parse(sk->atlas_, ss.str(), directory, &atlasError) : nullptr;
        if (atlas)
            sk->ResolveAtlas(*atlas);
        else
            Debug::LogError("skeleton " + sk->name_ + ": atlas " + path + " could not be read" +
                            (atlasError.empty() ? "" : " (" + atlasError + ")") + "; it draws without textures");
    }
    return sk;
}

// Copies the page path and pixel rectangle from the matching sprite into each attachment.
// Attachments whose sprite the atlas lacks are left unchanged, and so are the position and size of
// those that match.
void SkeletonData::ResolveAtlas(const SpriteAtlas& atlas) {
    for (auto& [skin, slots] : skins_)
        for (auto& [slot, atts] : slots)
            for (auto& [name, a] : atts)
                if (const Sprite* s = atlas.GetSprite(a.sprite)) {
                    a.texturePath = s->texturePath;
                    a.sourcePixels = s->rect;
                }
}

// Returns the position in the bone list, or -1. Timelines, slots and child bones store these
// positions, so reordering the list would break them. The search is linear, and Parse relies on it
// working while the list is still growing.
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

// Looks in the requested skin first and then in "default", so a skin needs to hold only what
// differs. If "winter" lacks the slot or just this attachment, the default one is returned. The
// result is null when neither has it, and otherwise points into this object.
const AttachmentData* SkeletonData::FindAttachment(int slot, const std::string& attachment,
                                                   const std::string& skin) const {
    // The null pointer in the list stands for the second pass, over the default skin.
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

// Returns null for an unknown clip. The pointer refers to the stored clip, so it must not be used
// after the skeleton is gone.
const AnimationClip* SkeletonData::FindAnimation(const std::string& clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? nullptr : &it->second;
}

// After a JSON load this finds any bone by name, not only entries of "points", since each bone's
// setup position is stored there.
const Vector2* SkeletonData::FindPoint(const std::string& point) const {
    auto it = points_.find(point);
    return it == points_.end() ? nullptr : &it->second;
}

}  // namespace Engine
