// Reader and writer of the binary cells of data-table files: 7-bit-encoded ints and lengths,
// length-prefixed UTF-8 strings, little-endian floats, bools and count-prefixed int arrays.
// The reader is bounded to its view: every length or count is checked against the bytes left
// before anything is allocated, so a hostile file fails with an exception, never a crash.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameFramework {

class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // Clamped to the end of the view.
    void Seek(std::size_t position) { pos_ = position < bytes_.size() ? position : bytes_.size(); }

    // Throws GameFrameworkException("7 bit encoded int is invalid.") past five groups.
    std::int32_t Read7BitEncodedInt32();
    std::string ReadString();
    float ReadSingle();
    bool ReadBoolean();
    std::int32_t ReadInt32();
    std::vector<std::int32_t> ReadInt32Array();

private:
    std::uint8_t ReadByte();
    void Require(std::size_t count) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

class BinaryWriter {
public:
    void Write7BitEncodedInt32(std::int32_t value);
    void WriteString(std::string_view value);
    void WriteSingle(float value);
    void WriteBoolean(bool value);
    void WriteInt32(std::int32_t value);
    void WriteInt32Array(const std::vector<std::int32_t>& values);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace GameFramework
