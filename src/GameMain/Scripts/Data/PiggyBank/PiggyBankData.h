// One piggy-bank row, as stored.
#pragma once
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

// Read-only view of one piggy-bank row; it does not own the row, which must outlive it.
class PiggyBankData {
public:
    explicit PiggyBankData(const DRPiggyBank* dRPiggyBank) : dRPiggyBank(dRPiggyBank) {}

    int Id() const { return dRPiggyBank->Id(); }
    int Function() const { return dRPiggyBank->Function(); }

private:
    const DRPiggyBank* dRPiggyBank;
};

}  // namespace Quillo
