/*
 * Builds trees of game objects from JSON descriptions. Prepare turns one JSON node into a Node,
 * FindFactories links its components to registered factories, and Build creates the object, its
 * rect, its components and then its children. An asset's first build works from its text and only
 * notes the asset; the second keeps the parsed tree and nodes, which later builds reuse while the
 * asset lives. A generation counter on the factory registry tells when the links in a kept layout
 * must be looked up again.
 */
#include "Framework/Layout/Layout.h"

#include <algorithm>
#include <optional>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/SkeletonGraphic.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIParticlePlayer.h"
#include "Framework/Layout/LayoutValues.h"
#include "Framework/Log.h"

namespace GameFramework {
using nlohmann::json;

namespace {
using namespace LayoutValues;

// One material per name, shared by the graphics that ask for it and kept by the static map until
// the program ends. The name also serves as the shader name. Callers get it as const because a
// change would show on each graphic using it.
std::shared_ptr<const Engine::Material> NamedMaterial(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Engine::Material>> cache;
    auto& m = cache[name];
    if (!m) {
        m = std::make_shared<Engine::Material>();
        m->name = name;
        m->shader = name;
    }
    return m;
}

void GraphicFields(Engine::Graphic& g, const json& d);
void SelectableFields(Engine::Selectable& s, const json& d);
void LayoutGroupFields(Engine::LayoutGroup& g, const json& d);

// Fields shared by the graphic components. A missing field keeps the value the component already
// has, so each component type can bring its own defaults; an empty material name leaves the
// material alone.
void GraphicFields(Engine::Graphic& g, const json& d) {
    if (d.contains("color")) g.color = Col(d["color"], g.color);
    g.raycastTarget = Get(d, "raycastTarget", g.raycastTarget);
    std::string mat = Get(d, "material", std::string());
    if (!mat.empty()) g.material = NamedMaterial(mat);
}

// Unlike the graphic fields, missing keys here set fixed values: interactable, no target path, and
// tinting on. Any transition other than "none" counts as tint.
void SelectableFields(Engine::Selectable& s, const json& d) {
    s.interactable = Get(d, "interactable", true);
    s.targetGraphicPath = Get(d, "targetGraphic", std::string());
    s.tintTransition = Get(d, "transition", std::string("tint")) != "none";
}

void LayoutGroupFields(Engine::LayoutGroup& g, const json& d) {
    // A single number sets all four sides, so 8 becomes {8, 8, 8, 8}. An array must have exactly
    // four entries, which are passed on in the order written; other shapes leave the padding as it
    // was.
    if (auto it = d.find("padding"); it != d.end()) {
        if (it->is_number()) {
            float p = it->get<float>();
            g.padding = {p, p, p, p};
        } else if (it->is_array() && it->size() == 4) {
            g.padding = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
        }
    }
    // The position in this list is cast to TextAnchor, so both orders must stay the same:
    // "UpperRight" is entry 2 and becomes the enum value 2. An unknown name leaves the alignment
    // unchanged, a missing one gives UpperLeft.
    static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    std::string a = Get(d, "childAlignment", std::string("UpperLeft"));
    for (int i = 0; i < 9; ++i)
        if (a == names[i]) g.childAlignment = static_cast<Engine::TextAnchor>(i);
}

// Anchor presets for hand-written layouts.
bool AnchorPreset(const std::string& name, Engine::RectTransform& rt) {
    // Each row holds the minimum anchor, the maximum anchor and the pivot. "stretch-top" has
    // anchors (0, 1) and (1, 1) with pivot (0.5, 1): it spans the parent's width along the edge y
    // = 1.
    struct P {
        const char* n;
        float x0, y0, x1, y1, px, py;
    };
    static const P presets[] = {
        {"center", .5f, .5f, .5f, .5f, .5f, .5f},
        {"top", .5f, 1, .5f, 1, .5f, 1},
        {"bottom", .5f, 0, .5f, 0, .5f, 0},
        {"left", 0, .5f, 0, .5f, 0, .5f},
        {"right", 1, .5f, 1, .5f, 1, .5f},
        {"top-left", 0, 1, 0, 1, 0, 1},
        {"top-right", 1, 1, 1, 1, 1, 1},
        {"bottom-left", 0, 0, 0, 0, 0, 0},
        {"bottom-right", 1, 0, 1, 0, 1, 0},
        {"stretch", 0, 0, 1, 1, .5f, .5f},
        {"stretch-top", 0, 1, 1, 1, .5f, 1},
        {"stretch-bottom", 0, 0, 1, 0, .5f, 0},
        {"stretch-middle", 0, .5f, 1, .5f, .5f, .5f},
        {"stretch-left", 0, 0, 0, 1, 0, .5f},
        {"stretch-right", 1, 0, 1, 1, 1, .5f},
        {"stretch-center", .5f, 0, .5f, 1, .5f, .5f},
    };
    for (auto& p : presets)
        if (name == p.n) {
            rt.SetAnchorMin({p.x0, p.y0});
            rt.SetAnchorMax({p.x1, p.y1});
            rt.SetPivot({p.px, p.py});
            return true;
        }
    return false;
}
}  // namespace

// A static inside the function is made on first use, so registration works even during static
// initialization elsewhere. Nodes keep pointers to the factories in this map; std::map leaves them
// valid when other types are added.
std::map<std::string, Layout::ComponentFactory>& Layout::Registry() {
    static std::map<std::string, ComponentFactory> r;
    return r;
}

// The built-in types are put in first, otherwise their later set-up would overwrite a custom
// factory of the same name. The new generation makes kept layouts look up their factories again,
// so a type unknown at an earlier build is found at the next.
void Layout::RegisterComponent(const std::string& typeName, ComponentFactory factory) {
    EnsureBuiltins();
    Registry()[typeName] = std::move(factory);
    ++RegistryGeneration();
}

// May hold an empty function; the Text factory then shows the word key itself.
Layout::WordSource& Layout::Words() {
    static WordSource w;
    return w;
}

void Layout::SetWordSource(WordSource source) {
    Words() = std::move(source);
}

bool Layout::HasComponent(const std::string& typeName) {
    EnsureBuiltins();
    return Registry().count(typeName) > 0;
}

// Fills the registry once, on the first use of the class that needs it. It writes straight into
// the map, because RegisterComponent calls back here. Each factory adds its component to the
// node's object and reads its fields from the component's JSON object.
void Layout::EnsureBuiltins() {
    static bool done = false;
    if (done) return;
    done = true;
    ++RegistryGeneration();
    auto& r = Registry();
    r["Canvas"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::Canvas>();
        c->overrideSorting = Get(d, "overrideSorting", false);
        c->sortingOrder = Get(d, "sortingOrder", 0);
        return c;
    };
    r["CanvasGroup"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::CanvasGroup>();
        c->SetAlpha(Get(d, "alpha", 1.0f));
        c->interactable = Get(d, "interactable", true);
        c->blocksRaycasts = Get(d, "blocksRaycasts", true);
        c->ignoreParentGroups = Get(d, "ignoreParentGroups", false);
        return c;
    };
    r["Text"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::Text>();
        GraphicFields(*c, d);
        // Overrides what GraphicFields just set: text ignores raycasts unless the layout asks for
        // them, whatever the component's own default is.
        c->raycastTarget = Get(d, "raycastTarget", false);
        // A non-empty "word" wins over "text". It goes through the word source when one is set;
        // the lookup happens once, at build time, so replacing the source later does not change
        // this text.
        if (std::string word = Get(d, "word", std::string()); !word.empty())
            c->SetText(Words() ? Words()(word) : word);
        else
            c->SetText(Get(d, "text", std::string()));
        c->fontSize = Get(d, "fontSize", 32.0f);
        c->alignment = Get(d, "alignment", std::string("center"));
        c->bold = Get(d, "bold", false);
        c->outlineWidth = Get(d, "outline", 0.0f);
        if (d.contains("outlineColor")) c->outlineColor = Col(d["outlineColor"], c->outlineColor);
        c->richText = Get(d, "richText", true);
        c->wordWrap = Get(d, "wordWrap", true);
        c->lineSpacing = Get(d, "lineSpacing", 1.0f);
        c->enableAutoSizing = Get(d, "autoSize", false);
        c->fontSizeMin = Get(d, "fontSizeMin", 18.0f);
        return c;
    };
    r["Slider"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::Slider>();
        c->minValue = Get(d, "minValue", 0.0f);
        c->maxValue = Get(d, "maxValue", 1.0f);
        c->wholeNumbers = Get(d, "wholeNumbers", false);
        c->vertical = Get(d, "vertical", false);
        c->fillRectPath = Get(d, "fillRect", std::string());
        // Set after the range and the whole-number flag, so the setter finds the final limits. A
        // missing value starts at the minimum, and listeners are not told.
        c->SetValueWithoutNotify(Get(d, "value", c->minValue));
        return c;
    };
    r["Image"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::Image>();
        GraphicFields(*c, d);
        c->spriteName = Get(d, "sprite", std::string());
        std::string type = Get(d, "imageType", std::string("simple"));
        // An unrecognized image type falls back to simple, and below an unrecognized fill method
        // falls back to horizontal, without a warning.
        c->type = type == "sliced"   ? Engine::Image::Type::Sliced
                  : type == "filled" ? Engine::Image::Type::Filled
                                     : Engine::Image::Type::Simple;
        std::string fill = Get(d, "fillMethod", std::string("horizontal"));
        c->fillMethod = fill == "vertical" ? Engine::Image::FillMethod::Vertical
                        : fill == "radial" ? Engine::Image::FillMethod::Radial360
                                           : Engine::Image::FillMethod::Horizontal;
        c->fillOrigin = Get(d, "fillOrigin", 0);
        c->fillAmount = Get(d, "fillAmount", 1.0f);
        c->fillClockwise = Get(d, "fillClockwise", true);
        c->preserveAspect = Get(d, "preserveAspect", false);
        c->pixelsPerUnitMultiplier = Get(d, "pixelsPerUnitMultiplier", 1.0f);
        c->fillCenter = Get(d, "fillCenter", true);
        // Comes after the sprite name, type and multiplier have been read. Build adds the
        // RectTransform before the components, so for a node with a "rect" it already exists here.
        if (Get(d, "nativeSize", false)) c->SetNativeSize();
        return c;
    };
    r["RawImage"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::RawImage>();
        GraphicFields(*c, d);
        c->texture = Get(d, "texture", std::string());
        return c;
    };
    r["Button"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::Button>();
        SelectableFields(*c, d);
        return c;
    };
    r["Toggle"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::Toggle>();
        SelectableFields(*c, d);
        c->graphicPath = Get(d, "graphic", std::string());
        c->groupPath = Get(d, "group", std::string());
        // The initial state is set without notifying, so building a layout does not look like a
        // user's click.
        c->SetIsOnWithoutNotify(Get(d, "isOn", false));
        return c;
    };
    r["ToggleGroup"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::ToggleGroup>();
        c->allowSwitchOff = Get(d, "allowSwitchOff", false);
        return c;
    };
    r["ScrollRect"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::ScrollRect>();
        c->contentPath = Get(d, "content", std::string());
        c->viewportPath = Get(d, "viewport", std::string());
        c->horizontal = Get(d, "horizontal", false);
        c->vertical = Get(d, "vertical", true);
        c->inertia = Get(d, "inertia", true);
        return c;
    };
    // Both "RectMask2D" and "Mask" create the same component and read no fields, so a layout may
    // use either name.
    auto mask = [](Engine::GameObject& n, const json&) -> Engine::Component* {
        return n.AddComponent<Engine::RectMask2D>();
    };
    r["RectMask2D"] = mask;
    r["Mask"] = mask;
    // Shared by the horizontal and vertical groups. Their factories capture it by copy, since they
    // stay in the registry long after this function has returned; a reference would dangle.
    auto group = [](Engine::HorizontalOrVerticalLayoutGroup& g, const json& d) {
        LayoutGroupFields(g, d);
        g.childControlWidth = Get(d, "childControlWidth", false);
        g.childControlHeight = Get(d, "childControlHeight", false);
        g.childForceExpandWidth = Get(d, "childForceExpandWidth", false);
        g.childForceExpandHeight = Get(d, "childForceExpandHeight", false);
        g.reverseArrangement = Get(d, "reverseArrangement", false);
        g.spacing = Get(d, "spacing", 0.0f);
    };
    r["HorizontalLayoutGroup"] = [group](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::HorizontalLayoutGroup>();
        group(*c, d);
        return c;
    };
    r["VerticalLayoutGroup"] = [group](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::VerticalLayoutGroup>();
        group(*c, d);
        return c;
    };
    r["GridLayoutGroup"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::GridLayoutGroup>();
        LayoutGroupFields(*c, d);
        // A missing key is passed on as JSON null, with the component's own value as the fallback.
        // The grid reads "spacing" as a pair, while the horizontal and vertical groups read the
        // same key as one number.
        c->cellSize = Vec2(d.value("cellSize", json()), c->cellSize);
        c->spacing2 = Vec2(d.value("spacing", json()), c->spacing2);
        c->startAxisVertical = Get(d, "startAxis", std::string("horizontal")) == "vertical";
        std::string k = Get(d, "constraint", std::string("flexible"));
        // Any word other than "columns" or "rows" means flexible. The count is read in each case
        // and defaults to 2.
        c->constraint = k == "columns" ? Engine::GridLayoutGroup::Constraint::FixedColumnCount
                        : k == "rows"  ? Engine::GridLayoutGroup::Constraint::FixedRowCount
                                       : Engine::GridLayoutGroup::Constraint::Flexible;
        c->constraintCount = Get(d, "constraintCount", 2);
        return c;
    };
    r["ContentSizeFitter"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::ContentSizeFitter>();
        // Unknown words mean unconstrained. The two directions have different defaults: a fitter
        // without fields leaves the width alone and fits the height to its preferred size.
        auto mode = [](const std::string& m) {
            return m == "preferred" ? Engine::ContentSizeFitter::FitMode::PreferredSize
                   : m == "min"     ? Engine::ContentSizeFitter::FitMode::MinSize
                                    : Engine::ContentSizeFitter::FitMode::Unconstrained;
        };
        c->horizontalFit = mode(Get(d, "horizontalFit", std::string("unconstrained")));
        c->verticalFit = mode(Get(d, "verticalFit", std::string("preferred")));
        return c;
    };
    r["LayoutElement"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::LayoutElement>();
        c->ignoreLayout = Get(d, "ignoreLayout", false);
        c->preferredWidth = Get(d, "preferredWidth", -1.0f);
        c->preferredHeight = Get(d, "preferredHeight", -1.0f);
        return c;
    };
    r["Animator"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::Animator>();
        // Effects are stored by their key in the object. Entries that are not objects are skipped,
        // and a missing number keeps the default of Effect.
        if (auto it = d.find("effects"); it != d.end() && it->is_object())
            for (auto& [name, e] : it->items()) {
                if (!e.is_object()) continue;
                Engine::Animator::Effect fx;
                fx.kind = Get(e, "kind", std::string());
                fx.duration = Get(e, "duration", fx.duration);
                fx.distance = Get(e, "distance", fx.distance);
                fx.scale = Get(e, "scale", fx.scale);
                c->effects[name] = fx;
            }
        return c;
    };
    r["SkeletonGraphic"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::SkeletonGraphic>();
        GraphicFields(*c, d);
        c->skeletonDataAsset = Get(d, "skeletonDataAsset", std::string());
        c->startingAnimation = Get(d, "animation", std::string());
        c->startingLoop = Get(d, "loop", true);
        c->fallbackSprite = Get(d, "fallbackSprite", std::string());
        c->bobAmplitude = Get(d, "bobAmplitude", c->bobAmplitude);
        return c;
    };
    r["UIParticlePlayer"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::UIParticlePlayer>();
        GraphicFields(*c, d);
        // Apart from the shared graphic fields, each setting falls back to the component's own
        // default, so a layout lists just what differs.
        c->sprite = Get(d, "sprite", c->sprite);
        c->burstCount = Get(d, "burstCount", c->burstCount);
        c->lifetime = Get(d, "lifetime", c->lifetime);
        c->speed = Get(d, "speed", c->speed);
        c->startSize = Get(d, "startSize", c->startSize);
        c->endSize = Get(d, "endSize", c->endSize);
        c->gravity = Get(d, "gravity", c->gravity);
        c->loop = Get(d, "loop", c->loop);
        c->loopInterval = Get(d, "loopInterval", c->loopInterval);
        c->playOnAwake = Get(d, "playOnAwake", c->playOnAwake);
        return c;
    };
    r["InputField"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::InputField>();
        SelectableFields(*c, d);
        c->textComponentPath = Get(d, "textComponent", std::string());
        c->placeholderPath = Get(d, "placeholder", std::string());
        std::string t = Get(d, "contentType", std::string("standard"));
        c->contentType = t == "integer"   ? Engine::InputField::ContentType::IntegerNumber
                         : t == "decimal" ? Engine::InputField::ContentType::DecimalNumber
                                          : Engine::InputField::ContentType::Standard;
        c->characterLimit = Get(d, "characterLimit", 0);
        // The text goes in last, after the content type and the character limit are known to the
        // field.
        c->SetText(Get(d, "text", std::string()));
        return c;
    };
}

// Parses with exceptions off, so bad text comes back as a discarded value, is logged under
// sourceName and gives null. Nothing is kept from this form.
Engine::GameObject* Layout::Instantiate(std::string_view jsonText, Engine::Transform* parent,
                                        const std::string& sourceName) {
    json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        Log::Error("Layout '{0}' is not valid JSON.", sourceName);
        return nullptr;
    }
    return InstantiateTree(root, parent, sourceName);
}

// One layout node, read from JSON but not yet created. The optionals and flags tell "not given"
// from "given as zero", so Build changes just what the layout mentions.
struct Layout::Node {
    std::string name;
    bool active = true;
    bool hasPosition = false, hasRotation = false, hasScale = false;
    Engine::Vector3 position, rotation, scale;
    bool hasRect = false;
    std::optional<std::string> anchor;
    std::optional<Engine::Vector2> anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    struct Part {
        std::string type;
        // The factories read their fields from here at each build, so the JSON tree must outlive
        // the node and stay unchanged.
        const json* desc = nullptr;                 // into the tree the node was read from
        const ComponentFactory* factory = nullptr;  // null: no such type
    };
    std::vector<Part> components;
    std::vector<Node> children;
};

// A parsed layout and its nodes, with the registry generation its factories were found in.
struct Layout::Prepared {
    json tree;
    Node root;
    uint64_t generation = 0;
};

// The weak pointer lets the asset be freed as usual; the entry left behind is removed by the next
// build from an asset within the size limit.
struct Layout::Kept {
    std::weak_ptr<const Asset> asset;
    std::shared_ptr<Prepared> prepared;  // empty until the asset's second build
};

std::vector<Layout::Kept>& Layout::KeptLayouts() {
    static std::vector<Kept> kept;
    return kept;
}

// Rises when the built-ins are filled in and at each registration; comparing it with the stored
// number shows whether a kept layout's factories are current.
uint64_t& Layout::RegistryGeneration() {
    static uint64_t generation = 0;
    return generation;
}

// Counts layouts that are both prepared and still have a living asset. Assets built just once have
// no tree yet, and entries of freed assets may still be in the list.
size_t Layout::KeptTreeCount() {
    size_t n = 0;
    for (auto& k : KeptLayouts()) n += k.prepared && !k.asset.expired() ? 1 : 0;
    return n;
}

// Takes one of three paths: text above the limit is parsed on each call, the first build of a
// smaller asset notes it and parses its text, and from the second build on the prepared nodes are
// used. A layout shown once thus never leaves a tree in memory.
Engine::GameObject* Layout::Instantiate(const AssetPtr& asset, Engine::Transform* parent) {
    if (!asset) {
        Log::Error("Layout asset is invalid.");
        return nullptr;
    }
    if (asset->bytes.size() > KeptTextLimit) return Instantiate(asset->bytes, parent, asset->name);
    auto& kept = KeptLayouts();
    std::erase_if(kept, [](const Kept& k) { return k.asset.expired(); });
    // Equal when neither orders before the other, which means both share one control block. This
    // needs no lock on the weak pointer, and a new asset at a freed one's address is not taken for
    // the old one.
    auto same = [&](const Kept& k) { return !k.asset.owner_before(asset) && !asset.owner_before(k.asset); };
    auto it = std::find_if(kept.begin(), kept.end(), same);
    if (it == kept.end()) {
        // The entry is added before the build, and the iterator is not used after it, because
        // components created during the build may load layouts and change this list.
        kept.push_back(Kept{asset, nullptr});
        return Instantiate(asset->bytes, parent, asset->name);
    }
    if (!it->prepared) {
        auto prepared = std::make_shared<Prepared>();
        prepared->tree = json::parse(asset->bytes, nullptr, false);
        // The entry stays without a prepared tree, so a later build tries again and logs again.
        if (prepared->tree.is_discarded()) {
            Log::Error("Layout '{0}' is not valid JSON.", asset->name);
            return nullptr;
        }
        if (!prepared->tree.is_object()) return InstantiateTree(prepared->tree, parent, asset->name);
        // Must come before the generation is read, since filling in the built-ins raises it.
        EnsureBuiltins();
        prepared->root = Prepare(prepared->tree, true);
        // The inverted number always differs from the current one, so the check below finds the
        // factories for a freshly prepared layout the same way as for an outdated one.
        prepared->generation = ~RegistryGeneration();
        it->prepared = std::move(prepared);
    }
    // Held here for the build: a component's awake may load and drop layouts.
    std::shared_ptr<Prepared> prepared = it->prepared;
    if (prepared->generation != RegistryGeneration()) {
        FindFactories(prepared->root);
        prepared->generation = RegistryGeneration();
    }
    // A null description tells Build to take the children from the prepared nodes instead of from
    // JSON.
    return Build(prepared->root, nullptr, parent ? parent->gameObject() : nullptr, asset->name, true);
}

// Builds from a tree the caller already has. The nodes hold pointers into root, so it must stay
// unchanged until this returns; afterwards nothing refers to it.
Engine::GameObject* Layout::InstantiateTree(const json& root, Engine::Transform* parent,
                                            const std::string& sourceName) {
    EnsureBuiltins();
    if (!root.is_object()) {
        Log::Error("Layout '{0}' must be a JSON object.", sourceName);
        return nullptr;
    }
    // Read node by node as it is built, so a large layout built once never holds a second copy.
    Node node = Prepare(root, false);
    FindFactories(node);
    return Build(node, &root, parent ? parent->gameObject() : nullptr, sourceName, true);
}

// Reads a node without creating objects or looking at the registry. With withChildren it descends
// through the whole subtree for a kept layout; without it, children stays empty and Build reads
// them from the JSON.
Layout::Node Layout::Prepare(const json& d, bool withChildren) {
    Node n;
    n.name = Get(d, "name", std::string("Node"));
    n.active = Get(d, "active", true);
    if (auto it = d.find("position"); it != d.end()) {
        n.hasPosition = true;
        n.position = Vec3(*it, {});
    }
    if (auto it = d.find("rotation"); it != d.end()) {
        n.hasRotation = true;
        n.rotation = Vec3(*it, {});
    }
    if (auto it = d.find("scale"); it != d.end()) {
        n.hasScale = true;
        // The fallback here is one, not an empty vector as for position and rotation, because a
        // zero scale would make the node vanish.
        n.scale = Vec3(*it, Engine::Vector3::one());
    }
    if (auto it = d.find("rect"); it != d.end() && it->is_object()) {
        n.hasRect = true;
        if (auto a = it->find("anchor"); a != it->end() && a->is_string()) n.anchor = a->get<std::string>();
        // A missing key gives an empty optional, which later leaves the anchor preset or the
        // component's own value in force.
        auto vec2 = [&](const char* key) -> std::optional<Engine::Vector2> {
            auto v = it->find(key);
            return v == it->end() ? std::nullopt : Vec2If(*v);
        };
        n.anchorMin = vec2("anchorMin");
        n.anchorMax = vec2("anchorMax");
        n.pivot = vec2("pivot");
        n.sizeDelta = vec2("sizeDelta");
        n.anchoredPosition = vec2("anchoredPosition");
    }
    if (auto it = d.find("components"); it != d.end() && it->is_array()) {
        n.components.reserve(it->size());
        // Each entry yields a part, even one that is not an object: it gets an empty type name, so
        // with no factory under that name Build warns and skips it instead of losing it silently.
        for (auto& c : *it)
            n.components.push_back(Node::Part{c.is_object() ? Get(c, "type", std::string()) : std::string(), &c});
    }
    if (auto it = d.find("children"); withChildren && it != d.end() && it->is_array()) {
        n.children.reserve(it->size());
        for (auto& ch : *it)
            if (ch.is_object()) n.children.push_back(Prepare(ch, true));
    }
    return n;
}

// Links the parts of this node and of the children already in it. A type that is not registered
// gets null rather than an error, and a later call can still fill it in.
void Layout::FindFactories(Node& node) {
    for (auto& part : node.components) {
        auto f = Registry().find(part.type);
        part.factory = f == Registry().end() ? nullptr : &f->second;
    }
    for (auto& child : node.children) FindFactories(child);
}

// Creates the node and, recursively, its children. With desc null the children come from
// n.children; otherwise they are read from that JSON object, one node at a time.
Engine::GameObject* Layout::Build(const Node& n, const json* desc, Engine::GameObject* parent, const std::string& src,
                                  bool root) {
    Engine::GameObject* go = Engine::GameObject::Create(n.name, parent);
    // The root stays inactive while the tree is built, so no part of it is active in a half-built
    // hierarchy. Its own "active" value is applied at the very end; children get theirs at once.
    if (root)
        go->SetActive(false);
    else
        go->SetActive(n.active);

    Engine::Transform* t = go->transform();
    if (n.hasPosition) t->SetLocalPosition(n.position);
    if (n.hasRotation) t->SetLocalEulerAngles(n.rotation);
    if (n.hasScale) t->SetLocalScale(n.scale);
    if (n.hasRect) {
        auto* rt = go->AddComponent<Engine::RectTransform>();
        // The preset goes first so that the explicit fields below can refine it: "stretch-top"
        // with its own pivot keeps the preset's anchors. An unknown preset is only logged, and the
        // node is built with the remaining fields.
        if (n.anchor && !AnchorPreset(*n.anchor, *rt))
            Log::Warning("Layout '{0}': unknown anchor preset '{1}' on node '{2}'.", src, *n.anchor, go->name());
        if (n.anchorMin) rt->SetAnchorMin(*n.anchorMin);
        if (n.anchorMax) rt->SetAnchorMax(*n.anchorMax);
        if (n.pivot) rt->SetPivot(*n.pivot);
        // Needs the final anchors. Without a given size, a rect with equal anchors keeps its
        // present size, while a stretched one gets zero and so matches its anchors exactly:
        // "stretch" alone fills the parent.
        rt->SetSizeDelta(n.sizeDelta                          ? *n.sizeDelta
                         : rt->anchorMin() == rt->anchorMax() ? rt->sizeDelta()
                                                              : Engine::Vector2{});
        // Before the first sync the local position holds the anchored position.
        Engine::Vector2 ap = n.anchoredPosition.value_or(Engine::Vector2{});
        // Only x and y are replaced; z stays from "position". A position of (5, 6, 7) with
        // anchoredPosition (10, 20) becomes (10, 20, 7), and without an anchoredPosition it
        // becomes (0, 0, 7).
        Engine::Vector3 lp = t->localPosition();
        t->SetLocalPosition({ap.x, ap.y, lp.z});
    }
    // Components are added in the order listed, after the rect and before the children, so a
    // factory can not find child objects yet; references to them are passed as paths.
    for (auto& part : n.components) {
        if (!part.factory) {
            Log::Warning("Layout '{0}': unknown component type '{1}' on node '{2}' is skipped.", src, part.type,
                         go->name());
            continue;
        }
        (*part.factory)(*go, *part.desc);
    }
    if (!desc) {
        for (auto& child : n.children) Build(child, nullptr, go, src, false);
    } else if (auto it = desc->find("children"); it != desc->end() && it->is_array()) {
        for (auto& ch : *it) {
            // Skipped as in Prepare, so the first build from text and later builds from kept nodes
            // give the same tree.
            if (!ch.is_object()) continue;
            Node child = Prepare(ch, false);
            FindFactories(child);
            Build(child, &ch, go, src, false);
        }
    }
    // Runs once for the whole tree, when all rects exist and before activation, so components wake
    // up with synced rects.
    if (root) Engine::RectTransform::SyncTree(go);
    if (root && n.active) go->SetActive(true);
    return go;
}

}  // namespace GameFramework
