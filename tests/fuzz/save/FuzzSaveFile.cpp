// Feeds arbitrary bytes to the save file loader: parsing the file, decoding the player record,
// and, for records that decode, writing and reading them back unchanged. Every fourth input
// also goes through the whole load from disk (move aside, backup).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "FuzzSupport.h"
#include "GameMain/Scripts/Data/Player/UserDataFile.h"
#include "Platform/SaveGame.h"

namespace {
namespace fs = std::filesystem;

const fs::path& DataDir() {
    return FuzzSupport::ScratchDir("save");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = DataDir();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (auto doc = Platform::SaveGame::ParseFile(bytes)) {
        auto it = doc->find(Quillo::UserDataFile::EntryName);
        if (it != doc->end()) {
            Quillo::UserData record;
            if (Quillo::UserData::FromJson(*it, record)) {
                Quillo::UserData again;
                auto text = record.ToJson().dump();
                auto reparsed = Platform::SaveGame::Json::parse(text);
                if (!Quillo::UserData::FromJson(reparsed, again) || !(again == record)) std::abort();
            }
        }
    }

    if (size % 4 == 0) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / Quillo::UserDataFile::FileName, std::ios::binary).write(bytes.data(), bytes.size());
        Quillo::UserData record;
        Quillo::UserDataFile::Load(record);
        if (!Quillo::UserDataFile::Save(record)) std::abort();
        Quillo::UserData back;
        if (Quillo::UserDataFile::Load(back) != Platform::SaveGame::LoadOutcome::Loaded || !(back == record))
            std::abort();
    }
    return 0;
}
