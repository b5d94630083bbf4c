// Keeps the nodes of erased map entries so that putting a key back allocates nothing: a battle
// shows and hides entities all the time, and each show would otherwise allocate a node per map.
#pragma once
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

template <class Map>
class MapNodePool {
public:
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    // The value of key, inserted (in a kept node when there is one, value-initialised) if missing.
    Value& Put(Map& map, const Key& key) {
        auto it = map.find(key);
        if (it != map.end()) return it->second;
        if (free_.empty()) return map.try_emplace(key).first->second;
        auto node = std::move(free_.back());
        free_.pop_back();
        node.key() = key;
        return map.insert(std::move(node)).position->second;
    }

    // Erases key (if there) and keeps its node; returns whether it was there.
    bool Erase(Map& map, const Key& key) {
        auto it = map.find(key);
        if (it == map.end()) return false;
        Erase(map, it);
        return true;
    }
    void Erase(Map& map, typename Map::iterator it) {
        auto node = map.extract(it);
        Clear(node.mapped());
        free_.push_back(std::move(node));
    }

private:
    template <class T>
    struct IsUnique : std::false_type {};
    template <class T>
    struct IsUnique<std::unique_ptr<T>> : std::true_type {};

    // A value goes back to its default before it is kept; an owned object is kept too, reset.
    static void Clear(Value& v) {
        if constexpr (IsUnique<Value>::value) {
            if (v) *v = typename Value::element_type{};
        } else {
            v = Value{};
        }
    }

    std::vector<typename Map::node_type> free_;
};

}  // namespace Engine
