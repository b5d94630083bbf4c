// Game-entry tests that fill the data-table store from text rows, as the compiled table files
// would, and build a data manager's records from them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Framework/Components/DataTableComponent.h"
#include "Framework/DataTable/BinaryCells.h"
#include "Framework/GameFrameworkException.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "support/GameEntryFixture.h"

namespace QuilloTest {

class GameDataTest : public TestSupport::GameEntryTest {
protected:
    // Rows in the text form: "\t<Id>\t[comment\t]cells..." (cells TAB-separated).
    template <class T>
    void AddTable(const std::vector<std::string>& textRows) {
        auto* table = Quillo::GameEntry::DataTable()->CreateDataTable<T>();
        GameFramework::BinaryWriter file;
        for (const std::string& text : textRows) {
            T row;
            Quillo::DataRowParseError error;
            ASSERT_TRUE(row.ParseTextRow(text, &error)) << T::kTableName << ": " << error.Message;
            GameFramework::BinaryWriter cells;
            row.WriteDataRow(cells);
            file.Write7BitEncodedInt32(static_cast<int>(cells.Bytes().size()));
            file.WriteBytes(cells.Bytes());
        }
        ASSERT_TRUE(GameFramework::DataTableComponent::Manager()->ReadDataFromBytes(*table, T::kTableName, file.Bytes(),
                                                                                    nullptr));
    }

    // Runs the manager's load (its tables must be in the store already).
    template <class M>
    void LoadManager(M& manager) {
        manager.Init();
        manager.Load();
    }

    static std::string MessageOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const GameFramework::GameFrameworkException& e) {
            return e.what();
        }
        return "<no exception>";
    }
};

}  // namespace QuilloTest
