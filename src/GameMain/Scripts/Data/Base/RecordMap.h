// The records of a data manager by row id, kept in the order they were added: the "GetAll"
// look-ups hand them out in that order. The map owns its records.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Framework/GameFrameworkException.h"

namespace Quillo {

template <class R>
class RecordMap {
public:
    // Adds the record under id and returns it; an id that is present already throws.
    R* Add(int id, std::unique_ptr<R> record) {
        if (index_.contains(id)) {
            throw GameFramework::GameFrameworkException("An item with the same key has already been added. Key: " +
                                                        std::to_string(id));
        }
        R* raw = record.get();
        index_.emplace(id, items_.size());
        items_.emplace_back(id, std::move(record));
        return raw;
    }
    // Null when absent.
    const R* Find(int id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : items_[it->second].second.get();
    }
    bool Contains(int id) const { return index_.contains(id); }
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    void Clear() {
        items_.clear();
        index_.clear();
    }
    // New lists, in the order the records were added.
    std::vector<const R*> Values() const {
        std::vector<const R*> out;
        out.reserve(items_.size());
        for (const auto& [id, r] : items_) out.push_back(r.get());
        return out;
    }
    std::vector<int> Keys() const {
        std::vector<int> out;
        out.reserve(items_.size());
        for (const auto& [id, r] : items_) out.push_back(id);
        return out;
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::pair<int, std::unique_ptr<R>>> items_;
    std::unordered_map<int, std::size_t> index_;
};

}  // namespace Quillo
