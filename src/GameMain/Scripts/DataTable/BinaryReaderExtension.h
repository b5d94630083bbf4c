// The binary-cell read the row classes use beyond the framework reader's own.
#pragma once
#include <vector>

#include "Framework/DataTable/BinaryCells.h"

namespace Quillo {

class BinaryReaderExtension {
public:
    // 4-byte count, then that many 4-byte ints; the count is checked against the bytes left.
    static std::vector<int> ReadInt32Array(GameFramework::BinaryReader& binaryReader) {
        return binaryReader.ReadInt32Array();
    }
};

}  // namespace Quillo
