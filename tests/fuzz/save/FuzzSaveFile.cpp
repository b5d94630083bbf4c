// Feeds arbitrary bytes to the save file loader: parsing the file, decoding the player record,
// and, for records that decode, writing and reading them back unchanged. Every fourth input
// also goes through the whole load from disk (move aside, backup).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "GameMain/Scripts/Data/Player/UserDataFile.h"
#include "Platform/SaveGame.h"

namespace {
namespace fs = std::filesystem;

const fs::path& DataDir() {
    static const fs::path dir = [] {
        // tmpfs where there is one: the disk path syncs every write.
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("quillo_fuzz_save_" + std::to_string(::getpid()));
        fs::create_directories(d);
        Engine::Device::SetPersistentDataPath(d.string());
        Engine::Debug::SetEcho(false);
        return d;
    }();
    return dir;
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
        if (Quillo::UserDataFile::Load(back) != Platform::SaveGame::LoadOutcome::Loaded || !(back == record)) std::abort();
    }
    return 0;
}
