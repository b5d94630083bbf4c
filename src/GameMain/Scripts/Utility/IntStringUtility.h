// Short number texts for the screen: three significant digits and a suffix per group of three
// digits for numbers that grow without bound, and "K"/"M"/"B" texts for ordinary counts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class IntStringUtility {
public:
    // "", "k", "m", "b", "t", then "A" to "Z": one suffix per three digits, up to 93 digits.
    static const std::vector<std::string> UnitSymbol;

    static std::string BigIntegerToString3(const BigInteger& number);
    static std::string BIorFToString3(const BIorF& number);
    // BigIntegerToString3 of the value's integer view, written into out (its storage kept).
    static void BIorFToString3Into(const BIorF& number, std::string& out);
    static std::string BigIntegerToString02(const BigInteger& number);
    static std::string IntToString(int64_t number);
    static std::string IntToString2(int64_t number);
    static std::string IntToString3(int64_t number);
    static int64_t longToUniform(int64_t number);
};

}  // namespace Quillo
