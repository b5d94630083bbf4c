// Fuzzes the table file reader and every row decoder, binary and text: a bad input may fail with
// the framework's exception, never crash, and whatever decodes must encode back to the same cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "Engine/Debug.h"
#include "Framework/DataTable/BinaryCells.h"
#include "Framework/GameFrameworkException.h"
#include "GameMain/Scripts/DataTable/DataRowTypes.h"

namespace {

std::vector<std::uint8_t> Serialize(const Quillo::DRBase& row) {
    GameFramework::BinaryWriter w;
    row.WriteDataRow(w);
    return w.TakeBytes();
}

void CheckReencodes(const Quillo::DataRowType& type, const Quillo::DRBase& row) {
    const auto bytes = Serialize(row);
    auto again = type.CreateRow();
    if (!again->ParseDataRow(bytes, 0, bytes.size(), nullptr) || Serialize(*again) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Debug::SetEcho(false), true);
    (void)quiet;
    if (size < 1) return 0;
    const auto& types = Quillo::DataRowTypes();
    const Quillo::DataRowType& type = types[(data[0] & 0x7F) % types.size()];
    const std::span<const std::uint8_t> body(data + 1, size - 1);

    if (data[0] & 0x80) {
        // Text rows, one per line.
        std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            const std::string_view line = text.substr(0, end);
            auto row = type.CreateRow();
            if (row->ParseTextRow(line, nullptr)) CheckReencodes(type, *row);
            if (end == std::string_view::npos) break;
            text.remove_prefix(end + 1);
        }
        return 0;
    }

    auto table = type.CreateTable({});
    try {
        table->ParseData(body, nullptr);
    } catch (const GameFramework::GameFrameworkException&) {
        // A bad file fails its table; the rows before the fault stay and must be sound.
    }
    for (const auto& row : table->Rows()) CheckReencodes(type, static_cast<const Quillo::DRBase&>(*row));
    return 0;
}
