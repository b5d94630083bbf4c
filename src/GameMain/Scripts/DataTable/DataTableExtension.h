// Requests a data table by name from the data-table store, and parses the cells of text rows.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GameFramework {
class DataTableComponent;
class DataTableManager;
}  // namespace GameFramework

namespace Quillo {

class DataTableExtension {
public:
    static constexpr std::string_view DataRowClassPrefixName = "Quillo.DR";
    static constexpr std::array<char, 1> DataSplitSeparators = {'\t'};
    static constexpr std::array<char, 1> DataTrimSeparators = {'"'};
    // The priority the table assets are loaded at.
    static constexpr int AssetPriority = 100;

    // Creates the table of the row class named after dataTableName and reads its ".bytes" asset;
    // bad names and unknown row classes only log a warning. dataTableAssetName is not used.
    static void LoadDataTable(GameFramework::DataTableManager& dataTableComponent, std::string_view dataTableName,
                              std::string_view dataTableAssetName, void* userData);
    static void LoadDataTable(GameFramework::DataTableComponent& dataTableComponent, std::string_view dataTableName,
                              std::string_view dataTableAssetName, void* userData);

    static std::optional<std::vector<int>> ParseInt32Array(std::string_view value);
    static std::optional<int> ParseInt32(std::string_view value);
    static std::optional<float> ParseSingle(std::string_view value);
    static std::optional<bool> ParseBoolean(std::string_view value);

    // The cells of a text row, split at TAB, each trimmed of double quotes at both ends.
    static std::vector<std::string_view> SplitDataRow(std::string_view dataRowString);
    // The pieces of a cell text between separators ("a|b|" gives "a", "b", "").
    static std::vector<std::string_view> Split(std::string_view text, char separator);

    static bool ParseCell(std::string_view cell, int& out);
    static bool ParseCell(std::string_view cell, float& out);
    static bool ParseCell(std::string_view cell, bool& out);
    static bool ParseCell(std::string_view cell, std::string& out);
    static bool ParseCell(std::string_view cell, std::vector<int>& out);

    static const char* CellTypeName(const int&) { return "int"; }
    static const char* CellTypeName(const float&) { return "float"; }
    static const char* CellTypeName(const bool&) { return "bool"; }
    static const char* CellTypeName(const std::string&) { return "string"; }
    static const char* CellTypeName(const std::vector<int>&) { return "int array"; }
};

}  // namespace Quillo
