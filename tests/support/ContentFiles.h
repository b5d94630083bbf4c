// Scratch content roots for resource tests: a fresh folder, a file written into it, and the
// manifest entry that lists a file's bytes.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Framework/AtomicFile.h"
#include "Framework/Resource/ResourceTypes.h"

namespace TestSupport {

// An empty folder under the temp directory, named for this process.
inline std::filesystem::path FreshScratchDir(const std::string& prefix) {
    auto dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

inline void PutContent(const std::filesystem::path& contentRoot, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((contentRoot / name).parent_path());
    GameFramework::AtomicFile::Write((contentRoot / name).string(), bytes);
}

inline GameFramework::ResourceListEntry ManifestEntry(const std::string& name, const std::string& bytes) {
    GameFramework::ResourceListEntry e;
    e.Name = name;
    e.Length = e.ZipLength = static_cast<int64_t>(bytes.size());
    e.HashCode = e.ZipHashCode = GameFramework::Crc32(bytes);
    e.Groups = {"0"};
    return e;
}

}  // namespace TestSupport
