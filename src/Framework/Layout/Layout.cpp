#include "Framework/Layout/Layout.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Framework/Log.h"

namespace GameFramework {
using nlohmann::json;

namespace {
Engine::Vector2 Vec2(const json& j, Engine::Vector2 fallback) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}
Engine::Vector3 Vec3(const json& j, Engine::Vector3 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    for (auto& e : j)
        if (!e.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : fallback.z};
}
Engine::Color Col(const json& j, Engine::Color fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    for (auto& e : j)
        if (!e.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}
template <class T>
T Get(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
}
}  // namespace

std::map<std::string, Layout::ComponentFactory>& Layout::Registry() {
    static std::map<std::string, ComponentFactory> r;
    return r;
}

void Layout::RegisterComponent(const std::string& typeName, ComponentFactory factory) {
    EnsureBuiltins();
    Registry()[typeName] = std::move(factory);
}

bool Layout::HasComponent(const std::string& typeName) {
    EnsureBuiltins();
    return Registry().count(typeName) > 0;
}

void Layout::EnsureBuiltins() {
    static bool done = false;
    if (done) return;
    done = true;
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
        return c;
    };
    r["Text"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::Text>();
        c->SetText(Get(d, "text", std::string()));
        c->fontSize = Get(d, "fontSize", 32);
        c->alignment = Get(d, "alignment", std::string("center"));
        if (d.contains("color")) c->color = Col(d["color"], c->color);
        return c;
    };
    r["Slider"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::Slider>();
        c->minValue = Get(d, "minValue", 0.0f);
        c->maxValue = Get(d, "maxValue", 1.0f);
        c->SetValueWithoutNotify(Get(d, "value", c->minValue));
        return c;
    };
    r["Image"] = [](Engine::GameObject& n, const json& d) -> Engine::Component* {
        auto* c = n.AddComponent<Engine::Image>();
        c->sprite = Get(d, "sprite", std::string());
        if (d.contains("color")) c->color = Col(d["color"], c->color);
        c->raycastTarget = Get(d, "raycastTarget", true);
        return c;
    };
}

Engine::GameObject* Layout::Instantiate(std::string_view jsonText, Engine::Transform* parent, const std::string& sourceName) {
    json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        Log::Error("Layout '{0}' is not valid JSON.", sourceName);
        return nullptr;
    }
    return InstantiateTree(root, parent, sourceName);
}

Engine::GameObject* Layout::InstantiateTree(const json& root, Engine::Transform* parent, const std::string& sourceName) {
    EnsureBuiltins();
    if (!root.is_object()) {
        Log::Error("Layout '{0}' must be a JSON object.", sourceName);
        return nullptr;
    }
    return Build(root, parent ? parent->gameObject() : nullptr, sourceName, true);
}

Engine::GameObject* Layout::Build(const json& d, Engine::GameObject* parent, const std::string& src, bool root) {
    Engine::GameObject* go = Engine::GameObject::Create(Get(d, "name", std::string("Node")), parent);
    bool active = Get(d, "active", true);
    if (root) go->SetActive(false);
    else go->SetActive(active);

    Engine::Transform* t = go->transform();
    if (d.contains("position")) t->SetLocalPosition(Vec3(d["position"], {}));
    if (d.contains("rotation")) t->SetLocalEulerAngles(Vec3(d["rotation"], {}));
    if (d.contains("scale")) t->SetLocalScale(Vec3(d["scale"], Engine::Vector3::one()));
    if (auto it = d.find("rect"); it != d.end() && it->is_object()) {
        auto* rt = go->AddComponent<Engine::RectTransform>();
        rt->anchorMin = Vec2(it->value("anchorMin", json()), rt->anchorMin);
        rt->anchorMax = Vec2(it->value("anchorMax", json()), rt->anchorMax);
        rt->pivot = Vec2(it->value("pivot", json()), rt->pivot);
        rt->anchoredPosition = Vec2(it->value("anchoredPosition", json()), rt->anchoredPosition);
        rt->sizeDelta = Vec2(it->value("sizeDelta", json()), rt->sizeDelta);
    }
    if (auto it = d.find("components"); it != d.end() && it->is_array()) {
        for (auto& c : *it) {
            std::string type = c.is_object() ? Get(c, "type", std::string()) : std::string();
            auto f = Registry().find(type);
            if (f == Registry().end()) {
                Log::Warning("Layout '{0}': unknown component type '{1}' on node '{2}' is skipped.", src, type, go->name());
                continue;
            }
            f->second(*go, c);
        }
    }
    if (auto it = d.find("children"); it != d.end() && it->is_array())
        for (auto& ch : *it)
            if (ch.is_object()) Build(ch, go, src, false);
    if (root && active) go->SetActive(true);
    return go;
}

}  // namespace GameFramework
