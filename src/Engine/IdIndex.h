// Pointers by integer id in one open-addressed table: a look-up is a probe or two where a map walks
// its tree. Ids handed out by a counter fill neighbouring places, so they seldom collide. The table
// grows when half full and never shrinks, so a steady mix of puts and erases allocates nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

template <class T>
class IdIndex {
public:
    // The pointer under id, or null.
    T* Find(int id) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(id);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (!s.value) return nullptr;
            if (s.id == id) return s.value;
        }
    }

    // Sets the pointer under id; a null pointer erases it.
    void Put(int id, T* value) {
        if (!value) {
            Erase(id);
            return;
        }
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        size_t i = Home(id);
        while (slots_[i].value && slots_[i].id != id) i = (i + 1) & mask_;
        if (!slots_[i].value) ++count_;
        slots_[i] = {id, value};
    }

    void Erase(int id) {
        if (slots_.empty()) return;
        size_t i = Home(id);
        while (slots_[i].value && slots_[i].id != id) i = (i + 1) & mask_;
        if (!slots_[i].value) return;
        --count_;
        // Later members of the run move back into the hole unless that would put them before
        // their home place, so every probe still ends at the first empty place.
        for (size_t j = i;;) {
            slots_[i].value = nullptr;
            for (;;) {
                j = (j + 1) & mask_;
                if (!slots_[j].value) return;
                size_t home = Home(slots_[j].id);
                bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
                if (!between) break;
            }
            slots_[i] = slots_[j];
            i = j;
        }
    }

    void Clear() {
        for (Slot& s : slots_) s.value = nullptr;
        count_ = 0;
    }
    size_t size() const { return count_; }

private:
    struct Slot {
        int id = 0;
        T* value = nullptr;  // null marks an empty place
    };
    size_t Home(int id) const { return static_cast<uint32_t>(id) & mask_; }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (const Slot& s : old)
            if (s.value) Put(s.id, s.value);
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace Engine
