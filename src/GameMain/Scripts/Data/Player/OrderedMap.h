// A small map that keeps insertion order: the profile's maps are walked "in the map's order"
// (ties in the rune tree, effect sums), and that order must survive a save and a load.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace Quillo {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) (*this)[item.first] = item.second;
    }

    // The value of key, added with V() at the end when absent.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        items_.emplace_back(key, V());
        return items_.back().second;
    }
    V* Find(const K& key) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const value_type& p) { return p.first == key; });
        return it == items_.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    // Adds or replaces; a replaced key keeps its place.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    bool Remove(const K& key) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const value_type& p) { return p.first == key; });
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    void Clear() { items_.clear(); }
    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> items_;
};

}  // namespace Quillo
