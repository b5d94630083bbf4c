// A list of listeners of a widget (click, value changed). Listeners are added with an id and
// removed one by one or all at once; calling the event runs a snapshot, so a listener may add or
// remove listeners (its own included) while it runs.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener fn) {
        if (!fn) return 0;
        listeners_.push_back({++next_, std::move(fn)});
        return next_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int next_ = 0;
};

}  // namespace Engine
