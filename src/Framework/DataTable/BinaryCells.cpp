// Binary cells of data-table files.
#include "Framework/DataTable/BinaryCells.h"

#include <bit>
#include <cstring>

#include "Framework/GameFrameworkException.h"
#include "Framework/Text.h"

namespace GameFramework {

void BinaryReader::Require(std::size_t count) const {
    // Compares with the bytes left instead of adding count to the position, so a huge count cannot
    // wrap around and pass.
    if (count > Remaining()) throw GameFrameworkException("Unable to read beyond the end of the stream.");
}

std::uint8_t BinaryReader::ReadByte() {
    Require(1);
    return bytes_[pos_++];
}

// Each byte gives seven bits, lowest group first, and its top bit says that another follows. The
// bytes AC 02 give 0x2C = 44, then 2 << 7 = 256, together 300.
std::int32_t BinaryReader::Read7BitEncodedInt32() {
    std::uint32_t value = 0;
    int shift = 0;
    std::uint8_t b = 0;
    do {
        // The shift reaches 35 only when the fifth byte still asks for another, so a sixth byte is
        // never read.
        if (shift == 35) throw GameFrameworkException("7 bit encoded int is invalid.");
        b = ReadByte();
        // Bits of a fifth group above bit 31 fall off the 32-bit value.
        value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        shift += 7;
    } while (b & 0x80);
    return static_cast<std::int32_t>(value);
}

std::string BinaryReader::ReadString() {
    const std::int32_t length = Read7BitEncodedInt32();
    // A five-byte length can set bit 31 and come out negative; it is refused here because the cast
    // to size_t would make it huge.
    if (length < 0) throw GameFrameworkException(Text::Format("String length '{0}' is invalid.", length));
    Require(static_cast<std::size_t>(length));
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(length));
    pos_ += static_cast<std::size_t>(length);
    return s;
}

float BinaryReader::ReadSingle() {
    // The bits pass through ReadInt32, so the byte order is the same on every host.
    const auto bits = static_cast<std::uint32_t>(ReadInt32());
    return std::bit_cast<float>(bits);
}

bool BinaryReader::ReadBoolean() {
    // Any non-zero byte counts as true, although the writer only produces 1.
    return ReadByte() != 0;
}

std::int32_t BinaryReader::ReadInt32() {
    Require(4);
    const std::uint8_t* p = bytes_.data() + pos_;
    pos_ += 4;
    // Built from shifts, not a memory copy, so host byte order and alignment do not matter: 2C 01
    // 00 00 gives 0x012C = 300.
    const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

std::vector<std::int32_t> BinaryReader::ReadInt32Array() {
    const std::int32_t count = ReadInt32();
    // The sign is tested before the cast; a count of 3 then needs 12 bytes to be left.
    if (count < 0) throw GameFrameworkException(Text::Format("Int32 array count '{0}' is invalid.", count));
    // Checked before the allocation: a stated count cannot ask for more than the row holds.
    Require(static_cast<std::size_t>(count) * 4);
    std::vector<std::int32_t> values(static_cast<std::size_t>(count));
    for (auto& v : values) v = ReadInt32();
    return values;
}

void BinaryWriter::Write7BitEncodedInt32(std::int32_t value) {
    // Unsigned, so the right shift brings in zeros and the loop ends for negative values too: -1
    // becomes FF FF FF FF 0F. The value 300 is written as AC, then 02.
    auto v = static_cast<std::uint32_t>(value);
    while (v >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(v));
}

void BinaryWriter::WriteString(std::string_view value) {
    // The prefix counts bytes, not characters, which is what ReadString expects.
    Write7BitEncodedInt32(static_cast<std::int32_t>(value.size()));
    bytes_.insert(bytes_.end(), value.begin(), value.end());
}

void BinaryWriter::WriteSingle(float value) {
    WriteInt32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

void BinaryWriter::WriteBoolean(bool value) {
    bytes_.push_back(value ? 1 : 0);
}

void BinaryWriter::WriteInt32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void BinaryWriter::WriteInt32Array(const std::vector<std::int32_t>& values) {
    // The count is a fixed four-byte int here, unlike the variable-length prefix of a string.
    WriteInt32(static_cast<std::int32_t>(values.size()));
    for (auto v : values) WriteInt32(v);
}

// Writes no length, so a reader must learn the size some other way.
void BinaryWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace GameFramework
