// One node of the rune tree (a RuneTree row). A node whose dependencies are the single 0 is a root.
#pragma once
#include <vector>

#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class RuneTreeData {
public:
    explicit RuneTreeData(const DRRuneTree* dRRuneTree) : dRRuneTree(dRRuneTree) {}

    int Id() const { return dRRuneTree->Id(); }
    // The node's rune id.
    int Type() const { return dRRuneTree->Type(); }
    int ColumnIdx() const { return dRRuneTree->ColumnIdx(); }
    int RowIdx() const { return dRRuneTree->RowIdx(); }
    // The ids of the nodes this node depends on.
    const std::vector<int>& RuneDependencies() const { return dRRuneTree->RuneDependencies(); }
    bool IsRoot() const {
        const auto& d = RuneDependencies();
        return d.size() == 1 && d[0] == 0;
    }

private:
    const DRRuneTree* dRRuneTree;
};

}  // namespace Quillo
