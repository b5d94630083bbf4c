// Open parameters of the improve page's draw results: the drawn cards with their marks, and the
// drawn skill ids, both in draw order.
#pragma once
#include <cstdint>
#include <vector>

#include "Framework/ReferencePool.h"

namespace Quillo {

struct CardDrawEntry {
    int32_t cardId = 0;
    bool isNew = false;
    bool isSSR = false;
    bool operator==(const CardDrawEntry&) const = default;
};

class UICardGachaResultParam : public GameFramework::IReference {
public:
    static UICardGachaResultParam* Create(std::vector<CardDrawEntry> entries) {
        auto* p = GameFramework::ReferencePool::Acquire<UICardGachaResultParam>();
        p->Entries = std::move(entries);
        return p;
    }
    std::vector<CardDrawEntry> Entries;
    void Clear() override { Entries.clear(); }
};

class UISkillGachaResultParam : public GameFramework::IReference {
public:
    // isNew: per id, whether that draw added the skill's first copy (the new reveal).
    static UISkillGachaResultParam* Create(std::vector<int32_t> skillIds, std::vector<bool> isNew = {}) {
        auto* p = GameFramework::ReferencePool::Acquire<UISkillGachaResultParam>();
        p->SkillIds = std::move(skillIds);
        p->IsNew = std::move(isNew);
        p->IsNew.resize(p->SkillIds.size(), false);
        return p;
    }
    std::vector<int32_t> SkillIds;
    std::vector<bool> IsNew;
    void Clear() override {
        SkillIds.clear();
        IsNew.clear();
    }
};

}  // namespace Quillo
