// What the logic components of entities, items and forms share: the object's name, whether it
// is shown (available) and visible, and its cached transform.
#pragma once
#include <string>

#include "Engine/Object.h"

namespace GameFramework {

class LogicBase : public Engine::Component {
public:
    const std::string& Name() const { return gameObject()->name(); }
    void SetName(std::string name) { gameObject()->SetName(std::move(name)); }
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    void SetVisible(bool visible);
    Engine::Transform* CachedTransform() const { return m_CachedTransform; }

    virtual void OnRecycle() {}
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

protected:
    // kind names the owner in log lines ("Entity", "Item", "UI form").
    explicit LogicBase(const char* kind) : m_Kind(kind) {}

    void CacheTransform() {
        if (!m_CachedTransform) m_CachedTransform = transform();
    }
    // Shown: available and visible. Always applied: a pooled object may come back inactive.
    void BecomeAvailable();
    void BecomeUnavailable();
    virtual void InternalSetVisible(bool visible) { gameObject()->SetActive(visible); }

private:
    const char* m_Kind;
    bool m_Available = false;
    bool m_Visible = false;
    Engine::Transform* m_CachedTransform = nullptr;
};

}  // namespace GameFramework
