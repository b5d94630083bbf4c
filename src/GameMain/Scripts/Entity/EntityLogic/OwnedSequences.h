// The timed sequences one entity runs on its level controller: killed together when the entity is
// hidden, so no callback ever reaches an entity that is gone or shown again as another.
#pragma once
#include <vector>

#include "GameMain/Scripts/Level/BattleSequences.h"

namespace Quillo {

class OwnedSequences {
public:
    // A new sequence on the host, remembered for KillAll.
    BattleSequences::Sequence& Create(BattleSequences& host) {
        if (m_Host != &host) {
            KillAll();
            m_Host = &host;
        }
        Prune();
        BattleSequences::Sequence& seq = host.Create();
        m_Ids.push_back(seq.Id());
        return seq;
    }
    void KillAll() {
        if (m_Host)
            for (int id : m_Ids) m_Host->Kill(id);
        m_Ids.clear();
        m_Host = nullptr;
    }
    size_t Count() {
        Prune();
        return m_Ids.size();
    }

private:
    void Prune() {
        if (!m_Host) return;
        std::erase_if(m_Ids, [this](int id) { return !m_Host->IsRunning(id); });
    }
    BattleSequences* m_Host = nullptr;
    std::vector<int> m_Ids;
};

}  // namespace Quillo
