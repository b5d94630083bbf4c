// Compiles every skeleton of a content tree (Assets/GameMain/Res/Spine/**/*.asset, the JSON the
// art generator writes) to the binary form beside it (*.skel), which the game loads without a
// JSON parse. A skeleton that does not parse fails the build; unchanged outputs are not rewritten.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Engine/Assets/SkeletonData.h"
#include "Framework/AtomicFile.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillo_skelc CONTENT_DIR\n");
        return 2;
    }
    fs::path dir = fs::path(argv[1]) / "Assets" / "GameMain" / "Res" / "Spine";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "quillo_skelc: '%s' is not a directory\n", dir.c_str());
        return 1;
    }
    int compiled = 0, written = 0;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".asset") continue;
        auto text = GameFramework::AtomicFile::ReadAll(it->path().string());
        std::string error;
        auto data = text ? Engine::SkeletonData::Parse(*text, &error) : nullptr;
        if (!data) {
            std::fprintf(stderr, "quillo_skelc: '%s' is not skeleton data: %s\n", it->path().c_str(),
                         text ? error.c_str() : "unreadable");
            return 1;
        }
        std::string out = fs::path(it->path()).replace_extension(".skel").string();
        std::string bytes = data->ToBinary();
        ++compiled;
        auto old = GameFramework::AtomicFile::ReadAll(out);
        if (old && *old == bytes) continue;
        if (!GameFramework::AtomicFile::Write(out, bytes)) {
            std::fprintf(stderr, "quillo_skelc: can not write '%s'\n", out.c_str());
            return 1;
        }
        ++written;
    }
    if (ec) {
        std::fprintf(stderr, "quillo_skelc: can not list '%s': %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("quillo_skelc: %d skeletons, %d written\n", compiled, written);
    return 0;
}
