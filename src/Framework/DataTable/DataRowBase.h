// The framework's data-row base: one row of a data table, filled once by a parse.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace GameFramework {

class DataRowBase {
public:
    virtual ~DataRowBase() = default;

    virtual int Id() const = 0;
    // The text form of a row; false when the row cannot be parsed.
    virtual bool ParseDataRow(std::string_view dataRowString, void* userData) = 0;
    // length bytes of dataRowBytes from startIndex; a cell that cannot be decoded throws
    // GameFrameworkException, a view outside dataRowBytes too.
    virtual bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, std::size_t startIndex, std::size_t length,
                              void* userData) = 0;
};

}  // namespace GameFramework
