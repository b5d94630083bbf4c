// Records given back to the reference pool one module update later than asked, so queued events
// that still point at them are delivered first.
#pragma once
#include <vector>

#include "Framework/ReferencePool.h"

namespace GameFramework {

class DeferredRelease {
public:
    ~DeferredRelease() { ReleaseAll(); }
    void Add(IReference* r) {
        if (r) m_Pending.push_back(r);
    }
    // Called at each module update: releases what the previous call had set aside.
    // The three lists trade places and keep their storage, so a steady stream allocates nothing.
    void Step() {
        m_Due.swap(m_Ready);
        m_Ready.swap(m_Pending);
        for (size_t i = 0; i < m_Due.size(); ++i) ReferencePool::Release(m_Due[i]);
        m_Due.clear();
    }
    void ReleaseAll() {
        for (auto* r : m_Ready) ReferencePool::Release(r);
        for (auto* r : m_Pending) ReferencePool::Release(r);
        m_Ready.clear();
        m_Pending.clear();
    }

private:
    std::vector<IReference*> m_Pending;
    std::vector<IReference*> m_Ready;
    std::vector<IReference*> m_Due;
};

}  // namespace GameFramework
