// The group record of a referring row: made at its first reference, shared after that.
#pragma once
#include <memory>
#include <string>

#include "Framework/DataTable/DataTable.h"
#include "Framework/GameFrameworkException.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"

namespace Quillo {

// The record under groupId, made by make(row) from the group table's row the first time;
// a missing row throws "<failurePrefix><id>".
template <class Record, class Row, class Make>
const Record* JoinGroup(RecordMap<Record>& records, const GameFramework::DataTable<Row>& table, int groupId,
                        const char* failurePrefix, Make&& make) {
    if (const Record* found = records.Find(groupId)) return found;
    const Row* row = table.GetDataRow(groupId);
    if (!row) throw GameFramework::GameFrameworkException(failurePrefix + std::to_string(groupId));
    return records.Add(groupId, make(row));
}

}  // namespace Quillo
