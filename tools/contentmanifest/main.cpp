// Writes the package manifest of a content tree: every file with its length and CRC-32, in
// resource group "0". The game refuses a packaged asset whose bytes do not match it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Framework/AtomicFile.h"
#include "Framework/Resource/ResourceTypes.h"

namespace fs = std::filesystem;
using namespace GameFramework;

// Builds the list in memory, sorts it, and writes it only when the text differs. Returns 2 for
// wrong arguments, 1 for any failure, and 0 also when the manifest was already up to date.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: quillo_contentmanifest CONTENT_DIR [INTERNAL_RESOURCE_VERSION]\n");
        return 2;
    }
    fs::path root = argv[1];
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "quillo_contentmanifest: '%s' is not a directory\n", argv[1]);
        return 1;
    }
    ResourceList list;
    list.InternalResourceVersion = argc == 3 ? std::atoi(argv[2]) : 1;
    // With the error_code overloads, a failed listing ends the loop instead of throwing, so ec has
    // to be tested again after it; otherwise a partial list would be written as complete.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string name = fs::relative(it->path(), root).generic_string();
        // The manifest can not hold its own checksum, since writing it would change it. ".tmp" is
        // matched anywhere in the relative path, directory names included.
        if (name == PackageManifestName || name.find(".tmp") != std::string::npos) continue;
        auto bytes = AtomicFile::ReadAll(it->path().string());
        if (!bytes) {
            std::fprintf(stderr, "quillo_contentmanifest: can not read '%s'\n", it->path().c_str());
            return 1;
        }
        if (!IsSafeAssetName(name)) {
            std::fprintf(stderr, "quillo_contentmanifest: '%s' is not a usable asset path\n", name.c_str());
            return 1;
        }
        ResourceListEntry e;
        e.Name = name;
        e.Length = static_cast<int64_t>(bytes->size());
        e.HashCode = Crc32(*bytes);
        // Nothing is compressed here, so the zip fields repeat the plain ones.
        e.ZipLength = e.Length;
        e.ZipHashCode = e.HashCode;
        e.Groups = {"0"};
        list.Resources.push_back(std::move(e));
    }
    if (ec) {
        std::fprintf(stderr, "quillo_contentmanifest: %s\n", ec.message().c_str());
        return 1;
    }
    // Directory iteration order is unspecified; sorting gives equal trees equal text, which the
    // comparison below relies on.
    std::sort(list.Resources.begin(), list.Resources.end(), [](auto& a, auto& b) { return a.Name < b.Name; });
    std::string text = ResourceListToJson(list);
    std::string path = (root / PackageManifestName).string();
    auto old = AtomicFile::ReadAll(path);
    if (old && *old == text) return 0;
    return AtomicFile::Write(path, text) ? 0 : 1;
}
