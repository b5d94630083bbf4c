/*
 * Turns the JSON description of a component in a layout template into a live component on a scene
 * node. Register gives the layout system one factory per type name. Each factory adds its
 * component first, so it can then use the component's own values as fallbacks for missing keys.
 * Missing sprites and skeletons are logged and the component is still returned, so the node is
 * built without its picture. The collider factories share one helper for the fields they have in
 * common.
 */
#include "GameMain/Scripts/Entity/BattleTemplateComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Device.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Layout/LayoutValues.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Utility/LoadManage.h"

namespace Quillo {
using nlohmann::json;

namespace {
using GameFramework::LayoutValues::Col;
using GameFramework::LayoutValues::Get;
using GameFramework::LayoutValues::Vec2;

// Passes each current value as the fallback, so a key left out of the template keeps what the new
// collider started with.
void ColliderCommon(Engine::Collider2D& c, const json& d) {
    c.offset = Vec2(d, "offset", c.offset);
    c.friction = Get(d, "friction", c.friction);
    c.bounciness = Get(d, "bounciness", c.bounciness);
}

// The first registration of a name wins. This check also makes a repeated Register call leave the
// factories as they are.
void Add(const char* type, GameFramework::Layout::ComponentFactory f) {
    if (!GameFramework::Layout::HasComponent(type)) GameFramework::Layout::RegisterComponent(type, std::move(f));
}
}  // namespace

void BattleTemplateComponents::Register() {
    Add("SpriteRenderer", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* r = n.AddComponent<Engine::SpriteRenderer>();
        std::string atlas = Get(d, "atlas", std::string());
        std::string sprite = Get(d, "sprite", std::string());
        // Both names are needed before a lookup is tried; with only one given, the sprite is
        // skipped and no warning is logged.
        if (!atlas.empty() && !sprite.empty() && !r->SetSprite(atlas, sprite))
            GameFramework::Log::Warning("Sprite '{0}/{1}' of node '{2}' is missing.", atlas, sprite, n.name());
        if (std::string tex = Get(d, "texture", std::string()); !tex.empty()) {
            // Template paths are relative to the content root and may not climb out of it.
            if (tex.find("..") != std::string::npos || tex.front() == '/')
                GameFramework::Log::Warning("Image '{0}' of node '{1}' lies outside the content.", tex, n.name());
            else
                r->SetTexture(Engine::Device::ContentRoot() + "/" + tex);
        }
        r->color = Col(d, "color", r->color);
        r->flipX = Get(d, "flipX", false);
        r->flipY = Get(d, "flipY", false);
        r->size = Vec2(d, "size", r->size);
        // Without the key, the pivot stays as the sprite and image calls above left it, instead of
        // being forced to the centre.
        if (d.contains("pivot")) r->pivot = Vec2(d, "pivot", {0.5f, 0.5f});
        r->sortingLayerName = Get(d, "sortingLayer", r->sortingLayerName);
        // The key "sortingOrder" wins over the shorter "order", and the component's own value
        // comes last: 5 and 3 given together yield 5, "order" 3 alone yields 3.
        r->sortingOrder = Get(d, "sortingOrder", Get(d, "order", r->sortingOrder));
        return r;
    });
    Add("SkeletonAnimation", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* s = n.AddComponent<Engine::SkeletonAnimation>();
        s->sortingLayer = Get(d, "sortingLayer", s->sortingLayer);
        s->sortingOrder = Get(d, "sortingOrder", s->sortingOrder);
        s->timeScale = Get(d, "timeScale", 1.0f);
        if (std::string name = Get(d, "skeleton", std::string()); !name.empty()) {
            auto data = SpineLoadManage::Spine(name);
            if (!data) {
                GameFramework::Log::Warning("Skeleton '{0}' of node '{1}' is not loaded.", name, n.name());
            } else {
                // The order matters: the data goes in first, Initialize builds from it, and only
                // then can a clip be looked up and started on track 0. A clip name the skeleton
                // lacks is skipped without a log line.
                s->SetSkeletonData(data);
                s->Initialize(true);
                if (std::string clip = Get(d, "animation", std::string()); !clip.empty() && s->HasAnimation(clip))
                    s->SetAnimation(0, clip, Get(d, "loop", true));
            }
        }
        return s;
    });
    Add("Rigidbody2D", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* b = n.AddComponent<Engine::Rigidbody2D>();
        std::string type = Get(d, "bodyType", std::string("Dynamic"));
        // The match is exact and case-sensitive, so "static" or any unknown word ends up as
        // Dynamic.
        b->bodyType = type == "Static"      ? Engine::RigidbodyType2D::Static
                      : type == "Kinematic" ? Engine::RigidbodyType2D::Kinematic
                                            : Engine::RigidbodyType2D::Dynamic;
        b->SetMass(Get(d, "mass", 1.0f));
        return b;
    });
    Add("CapsuleCollider2D", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::CapsuleCollider2D>();
        ColliderCommon(*c, d);
        c->size = Vec2(d, "size", c->size);
        // Only the exact word "Horizontal" turns the capsule; other text means vertical.
        c->direction = Get(d, "direction", std::string("Vertical")) == "Horizontal"
                           ? Engine::CapsuleDirection2D::Horizontal
                           : Engine::CapsuleDirection2D::Vertical;
        return c;
    });
    Add("BoxCollider2D", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::BoxCollider2D>();
        ColliderCommon(*c, d);
        c->size = Vec2(d, "size", c->size);
        return c;
    });
    Add("EdgeCollider2D", [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::EdgeCollider2D>();
        ColliderCommon(*c, d);
        // Bad entries are dropped one by one: [[0,0],["a",1],[2,0]] gives the two points (0,0) and
        // (2,0). The number checks come before get, which throws on other JSON types. An edge
        // needs two points, so with fewer left the collider keeps those it had.
        if (auto it = d.find("points"); it != d.end() && it->is_array()) {
            std::vector<Engine::Vector2> pts;
            for (auto& p : *it)
                if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
                    pts.push_back({p[0].get<float>(), p[1].get<float>()});
            if (pts.size() >= 2) c->points = std::move(pts);
        }
        return c;
    });
}

}  // namespace Quillo
