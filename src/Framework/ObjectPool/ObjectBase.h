// An entry of an object pool: a named target (an instance the pool hands out) with lock and
// priority flags. Entries are reference-pool records; the pool releases them when it drops them.
#pragma once
#include <string>

#include "Framework/ReferencePool.h"
#include "Framework/Text.h"

namespace GameFramework {

class ObjectBase : public IReference {
public:
    const std::string& Name() const { return m_Name; }
    void* Target() const { return m_Target; }
    bool Locked() const { return m_Locked; }
    void SetLocked(bool v) { m_Locked = v; }
    int Priority() const { return m_Priority; }
    void SetPriority(int v) { m_Priority = v; }
    // Pool time (seconds) of the last spawn or unspawn.
    double LastUseTime() const { return m_LastUseTime; }
    void SetLastUseTime(double t) { m_LastUseTime = t; }
    virtual bool CustomCanReleaseFlag() const { return true; }

    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    // The pool drops the entry: free what the target holds.
    virtual void Release(bool isShutdown) = 0;

    void Clear() override {
        m_Name.clear();
        m_Target = nullptr;
        m_Locked = false;
        m_Priority = 0;
        m_LastUseTime = 0;
    }

protected:
    void Initialize(std::string name, void* target, bool locked = false, int priority = 0) {
        if (!target) throw GameFrameworkException(Text::Format("Target '{0}' is invalid.", name));
        m_Name = std::move(name);
        m_Target = target;
        m_Locked = locked;
        m_Priority = priority;
        m_LastUseTime = 0;
    }

private:
    std::string m_Name;
    void* m_Target = nullptr;
    bool m_Locked = false;
    int m_Priority = 0;
    double m_LastUseTime = 0;
};

}  // namespace GameFramework
