// Data-table requests and the text-cell parsers.
#include "GameMain/Scripts/DataTable/DataTableExtension.h"

#include <charconv>
#include <exception>

#include "Framework/Components/DataTableComponent.h"
#include "Framework/DataTable/DataTableManager.h"
#include "Framework/Log.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/DataTable/DataRowTypes.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"

namespace Quillo {

namespace {

// Returns a view into the caller's buffer, so nothing is copied. NUL counts as white, so a
// zero-padded cell still parses; text that is all white comes back empty.
std::string_view TrimWhite(std::string_view s) {
    const auto white = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    return s;
}

// Strips repeatedly from both ends and leaves inner characters alone: with a double quote in
// chars, ""a"b"" becomes a"b.
std::string_view TrimChars(std::string_view s, std::string_view chars) {
    while (!s.empty() && chars.find(s.front()) != std::string_view::npos) s.remove_prefix(1);
    while (!s.empty() && chars.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
    return s;
}

}  // namespace

void DataTableExtension::LoadDataTable(GameFramework::DataTableManager& dataTableComponent,
                                       std::string_view dataTableName, std::string_view /*dataTableAssetName*/,
                                       void* userData) {
    // An empty name must stop here: the split below would yield one empty part and look up the
    // bare class prefix.
    if (dataTableName.empty()) {
        GameFramework::Log::Warning("Data table name is invalid.");
        return;
    }
    std::vector<std::string_view> parts;
    // Each pass pushes the piece before the next underscore, and the last pass pushes the rest, so
    // parts[0] always exists. "Level_Hard" gives "Level" and "Hard".
    for (std::size_t from = 0;;) {
        const std::size_t at = dataTableName.find('_', from);
        parts.push_back(dataTableName.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    // One underscore at most: the first part picks the row class, the second names the table.
    // "A_B_C" has three parts and is refused before anything is created.
    if (parts.size() > 2) {
        GameFramework::Log::Warning("Data table name is invalid.");
        return;
    }
    const std::string rowClassName = std::string(DataRowClassPrefixName) + std::string(parts[0]);
    const DataRowType* type = FindDataRowType(rowClassName);
    if (!type) {
        GameFramework::Log::Warning("Can not get data row type with class name '{0}'.", rowClassName);
        return;
    }
    // Without an underscore the table gets an empty name; with one, several tables can share a row
    // class and differ by this name.
    const std::string name = parts.size() > 1 ? std::string(parts[1]) : std::string();
    GameFramework::DataTableBase* table = nullptr;
    // Creation comes before reading, and a failure returns before ReadData, so a repeated request
    // starts no second read. Exceptions from ReadData itself lie outside this try and reach the
    // caller.
    try {
        table = dataTableComponent.CreateDataTable(type->FullName, name, type->CreateTable);
    } catch (const std::exception& e) {
        // A second request for the same table: the first one stands.
        GameFramework::Log::Warning("{0}", e.what());
        return;
    }
    // The asset is looked up by the full name, suffix included, not by the row class part.
    dataTableComponent.ReadData(*table, AssetUtility::GetDataTableAsset(std::string(dataTableName), true),
                                AssetPriority, userData);
}

// Forwards to the manager overload; Manager() is dereferenced unchecked, so it must not be null by
// now.
void DataTableExtension::LoadDataTable(GameFramework::DataTableComponent& dataTableComponent,
                                       std::string_view dataTableName, std::string_view dataTableAssetName,
                                       void* userData) {
    LoadDataTable(*dataTableComponent.Manager(), dataTableName, dataTableAssetName, userData);
}

std::optional<int> DataTableExtension::ParseInt32(std::string_view value) {
    std::string_view s = TrimWhite(value);
    // from_chars takes a minus sign but no plus, so "+7" needs its sign removed to parse as 7.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int out = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 10);
    // Both tests are needed: ec catches text without digits and overflow such as 2147483648, while
    // end catches leftovers, as in "12a", where parsing stops at the a.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

std::optional<float> DataTableExtension::ParseSingle(std::string_view value) {
    std::string_view s = TrimWhite(value);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    float out = 0;
    // The general format takes both "150" and "1.5e2". from_chars ignores the locale, so the
    // decimal mark is a point on every machine; "1,5" stops at the comma and is refused below.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

std::optional<bool> DataTableExtension::ParseBoolean(std::string_view value) {
    const std::string_view s = TrimWhite(value);
    // Only the cell's letters are lowered, so word must be passed in lower case. The length test
    // comes first and keeps word[i] in range.
    const auto equalsNoCase = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    // Numbers are not booleans here: "1" and "0" end up as nullopt.
    return std::nullopt;
}

// All or nothing: one bad piece rejects the whole list. "1, 2" gives 1 and 2 because each piece is
// trimmed, but "1,2," and an empty text fail on their empty piece.
std::optional<std::vector<int>> DataTableExtension::ParseInt32Array(std::string_view value) {
    std::vector<int> out;
    for (std::size_t from = 0;;) {
        const std::size_t at = value.find(',', from);
        const auto piece = value.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        const auto v = ParseInt32(piece);
        if (!v) return std::nullopt;
        out.push_back(*v);
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return out;
}

// The pieces are views, valid only while the text behind them lives. The count is the number of
// separators plus one, so an empty text gives one empty piece.
std::vector<std::string_view> DataTableExtension::Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return out;
}

std::vector<std::string_view> DataTableExtension::SplitDataRow(std::string_view dataRowString) {
    // The arrays hold no terminating NUL, so the views need the explicit size.
    const std::string_view split(DataSplitSeparators.data(), DataSplitSeparators.size());
    const std::string_view trim(DataTrimSeparators.data(), DataTrimSeparators.size());
    std::vector<std::string_view> cells;
    for (std::size_t from = 0;;) {
        const std::size_t at = dataRowString.find_first_of(split, from);
        // Quotes go after the split, so they don't protect a TAB inside a cell. Empty cells are
        // kept, which preserves column positions.
        cells.push_back(TrimChars(
            dataRowString.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from), trim));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return cells;
}

// The type of out selects the overload. On failure out keeps its earlier value, so the result must
// be checked.
bool DataTableExtension::ParseCell(std::string_view cell, int& out) {
    const auto v = ParseInt32(cell);
    if (v) out = *v;
    return v.has_value();
}

bool DataTableExtension::ParseCell(std::string_view cell, float& out) {
    const auto v = ParseSingle(cell);
    if (v) out = *v;
    return v.has_value();
}

bool DataTableExtension::ParseCell(std::string_view cell, bool& out) {
    const auto v = ParseBoolean(cell);
    if (v) out = *v;
    return v.has_value();
}

// Cannot reject a cell: the text is copied as it stands, white space included, and no longer
// depends on the row's buffer.
bool DataTableExtension::ParseCell(std::string_view cell, std::string& out) {
    out.assign(cell);
    return true;
}

bool DataTableExtension::ParseCell(std::string_view cell, std::vector<int>& out) {
    auto v = ParseInt32Array(cell);
    if (v) out = std::move(*v);
    return v.has_value();
}

}  // namespace Quillo
