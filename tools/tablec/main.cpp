// quillo_tablec: compiles the text data tables (<Table>.txt) into the binary files the game reads
// (<Table>.bytes), through the row classes themselves so the two forms cannot drift.
// Usage: quillo_tablec <source dir> <output dir>
// A table without a .txt is skipped with a note; a malformed row stops with file:line:column.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Debug.h"
#include "Framework/AtomicFile.h"
#include "Framework/DataTable/BinaryCells.h"
#include "GameMain/Scripts/DataTable/DataRowTypes.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"

namespace fs = std::filesystem;
using namespace Quillo;

namespace {

// Also true for an empty line, so a caller that tests this first may then call front() on the
// line.
bool Blank(std::string_view line) {
    for (char c : line) {
        if (c != ' ' && c != '\t') return false;
    }
    return true;
}

// Compiles one table; returns false (after printing the fault) when the text is malformed.
bool CompileTable(const DataRowType& type, const fs::path& source, const fs::path& output, int& rowCount) {
    const auto text = GameFramework::AtomicFile::ReadAll(source.string());
    if (!text) {
        std::fprintf(stderr, "%s: error: cannot read the file\n", source.c_str());
        return false;
    }
    std::string_view all(*text);
    // Drops a UTF-8 byte order mark, which would otherwise sit in the first cell and hide a
    // leading '#'.
    if (all.starts_with("\xEF\xBB\xBF")) all.remove_prefix(3);

    GameFramework::BinaryWriter file;
    std::unordered_map<int, int> lineOfId;
    rowCount = 0;
    int lineNumber = 0;
    // The <= lets the text after the last newline through as a line of its own. For "a\n" (size 2)
    // from goes 0, 2, 3: the second pass sees an empty line and the third test ends the loop.
    for (std::size_t from = 0; from <= all.size();) {
        std::size_t end = all.find('\n', from);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(from, end - from);
        from = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Skipped lines have already been counted, so reported line numbers match those in the
        // source file.
        if (Blank(line) || line.front() == '#') continue;

        auto row = type.CreateRow();
        DataRowParseError error;
        if (!row->ParseTextRow(line, &error)) {
            // The second number is a cell position counted from 1, not a character offset;
            // error.Cell counts from 0.
            std::fprintf(stderr, "%s:%d:%d: error: %s\n", source.c_str(), lineNumber, error.Cell + 1,
                         error.Message.c_str());
            return false;
        }
        // Cells past the last column must be empty: text there means a shifted column.
        const auto cells = DataTableExtension::SplitDataRow(line);
        // Index of the first cell that must be blank. With ColumnCount 3 and a comment cell it is
        // 5, so stray text there is reported as cell 6.
        const std::size_t used = static_cast<std::size_t>(type.ColumnCount) + (type.HasCommentCell ? 2 : 1);
        for (std::size_t c = used; c < cells.size(); ++c) {
            if (!Blank(cells[c])) {
                std::fprintf(stderr, "%s:%d:%zu: error: unexpected cell '%.*s' after the last column of %s\n",
                             source.c_str(), lineNumber, c + 1, static_cast<int>(cells[c].size()), cells[c].data(),
                             type.TableName.c_str());
                return false;
            }
        }
        const auto [it, fresh] = lineOfId.emplace(row->Id(), lineNumber);
        if (!fresh) {
            std::fprintf(stderr, "%s:%d:2: error: duplicate Id %d (first on line %d)\n", source.c_str(), lineNumber,
                         row->Id(), it->second);
            return false;
        }
        // Each row goes to its own buffer first because its byte length must precede it in the
        // file. The length takes 7 bits per byte, low bits first: a 200-byte row is prefixed with
        // C8 01.
        GameFramework::BinaryWriter body;
        row->WriteDataRow(body);
        file.Write7BitEncodedInt32(static_cast<std::int32_t>(body.Bytes().size()));
        file.WriteBytes(body.Bytes());
        ++rowCount;
    }

    // Read the result back with the game's own reader before it is written out.
    auto check = type.CreateTable({});
    // A failed read-back is reported by exception. Like every earlier fault it returns before the
    // write, so an existing output file keeps its old content.
    try {
        check->ParseData(file.Bytes(), nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: error: the compiled table does not read back: %s\n", source.c_str(), e.what());
        return false;
    }
    const auto& bytes = file.Bytes();
    if (!GameFramework::AtomicFile::Write(
            output.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        std::fprintf(stderr, "%s: error: cannot write the file\n", output.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Compiles the tables in the order DataRowTypes() gives them, then notes stray text files. Returns
// 2 for wrong arguments and 1 if the output directory or any table failed.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillo_tablec <source dir> <output dir>\n");
        return 2;
    }
    Engine::Debug::SetEcho(false);
    const fs::path sourceDir = argv[1];
    const fs::path outputDir = argv[2];
    if (!GameFramework::AtomicFile::EnsureDirectory(outputDir.string())) {
        std::fprintf(stderr, "%s: error: cannot create the output directory\n", outputDir.c_str());
        return 1;
    }

    // Filled for every row type, even one whose source is absent, and used after the loop to tell
    // stray .txt files from tables.
    std::set<std::string> known;
    bool ok = true;
    int compiled = 0;
    for (const DataRowType& type : DataRowTypes()) {
        known.insert(type.TableName + ".txt");
        const fs::path source = sourceDir / (type.TableName + ".txt");
        std::error_code ec;
        if (!fs::is_regular_file(source, ec)) {
            std::printf("quillo_tablec: note: no %s.txt, table %s skipped\n", type.TableName.c_str(),
                        type.TableName.c_str());
            continue;
        }
        int rows = 0;
        if (CompileTable(type, source, outputDir / (type.TableName + ".bytes"), rows)) {
            ++compiled;
        } else {
            // Carries on with the next table, so one run reports the first fault of each bad
            // table.
            ok = false;
        }
    }
    // This pass only prints notes; it does not change the exit code.
    std::error_code ec;
    if (fs::is_directory(sourceDir, ec)) {
        for (const auto& entry : fs::directory_iterator(sourceDir, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".txt" && !known.contains(name)) {
                std::printf("quillo_tablec: note: %s is not a data table, ignored\n", entry.path().c_str());
            }
        }
    }
    // Tables that compiled before or after a bad one have been written by now, even though the run
    // fails.
    if (!ok) return 1;
    std::printf("quillo_tablec: %d tables compiled into %s\n", compiled, outputDir.c_str());
    return 0;
}
