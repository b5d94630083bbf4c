// Layout files: a JSON object tree that describes a form or an object template (named nodes,
// active flags, transforms, rect transforms and components). Instantiate builds the scene
// objects; components are found by type name in a registry the layers above add to. A layout is
// read out of its JSON once per build (or once per kept asset) into nodes that hold the node's own
// values and point at its components' descriptions, so the build itself looks nothing up by key.
#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Object.h"
#include "Framework/Resource/ResourceTypes.h"

namespace GameFramework {

class Layout {
public:
    // Adds the component described by the JSON object to the node.
    using ComponentFactory = std::function<Engine::Component*(Engine::GameObject& node, const nlohmann::json& desc)>;

    static void RegisterComponent(const std::string& typeName, ComponentFactory factory);
    // A component with no properties of its own (form and entity logic classes).
    template <class T>
    static void RegisterComponent(const std::string& typeName) {
        RegisterComponent(typeName, [](Engine::GameObject& node, const nlohmann::json&) -> Engine::Component* {
            return node.AddComponent<T>();
        });
    }
    static bool HasComponent(const std::string& typeName);
    // Looks up a label's "word" (a dictionary key) when a layout is built; without one the key shows.
    using WordSource = std::function<std::string(const std::string& key)>;
    static void SetWordSource(WordSource source);

    // Builds the tree under parent (or in the active scene). The root is made inactive while it is
    // built and then takes the active flag of its description, so every component is awake before
    // any of them starts. Returns null (with an error log) when the text is not a layout.
    static Engine::GameObject* Instantiate(std::string_view jsonText, Engine::Transform* parent,
                                           const std::string& sourceName = "");
    static Engine::GameObject* InstantiateTree(const nlohmann::json& root, Engine::Transform* parent,
                                               const std::string& sourceName = "");
    // Builds the tree of a loaded layout asset. From its second build on, an asset of up to
    // KeptTextLimit bytes keeps its parsed tree for as long as the asset itself is held, so later
    // instances skip the parse (new bytes arrive as a new asset and are parsed again). A layout
    // built once, as most forms are, keeps nothing.
    static Engine::GameObject* Instantiate(const AssetPtr& asset, Engine::Transform* parent);
    static constexpr size_t KeptTextLimit = 32u << 10;
    // Layouts whose parsed tree is kept now.
    static size_t KeptTreeCount();

private:
    static std::map<std::string, ComponentFactory>& Registry();
    static WordSource& Words();
    struct Node;
    struct Prepared;
    struct Kept;
    static std::vector<Kept>& KeptLayouts();
    static uint64_t& RegistryGeneration();
    static void EnsureBuiltins();
    // A node read out of its description, with or without the nodes below it.
    static Node Prepare(const nlohmann::json& desc, bool withChildren);
    static void FindFactories(Node& node);
    // Builds the node and the nodes below it: those it holds, or with a description, those the
    // description's children are read into one at a time.
    static Engine::GameObject* Build(const Node& node, const nlohmann::json* desc, Engine::GameObject* parent,
                                     const std::string& sourceName, bool root);
};

}  // namespace GameFramework
