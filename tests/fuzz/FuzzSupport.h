// Shared by the fuzz targets: a scratch data directory of this process that is removed when the
// run ends (and those of earlier runs whose process is gone), and a quiet console.
#pragma once
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Engine/Debug.h"
#include "Engine/Device.h"

namespace FuzzSupport {

inline std::filesystem::path& ScratchPath() {
    static std::filesystem::path path;
    return path;
}

inline void RemoveScratch() {
    std::error_code ec;
    if (!ScratchPath().empty()) std::filesystem::remove_all(ScratchPath(), ec);
}

// tmpfs where there is one: writes there do not wait for a disk.
inline const std::filesystem::path& ScratchDir(const std::string& tag) {
    static const std::filesystem::path dir = [&] {
        namespace fs = std::filesystem;
        Engine::Debug::SetEcho(false);
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const std::string prefix = "quillo_fuzz_" + tag + "_";
        std::error_code ec;
        for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(it->path(), ec);
        }
        fs::path d = base / (prefix + std::to_string(::getpid()));
        fs::create_directories(d);
        ScratchPath() = d;
        std::atexit(RemoveScratch);
        Engine::Device::SetPersistentDataPath(d.string());
        return d;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void Quiet() {
    static bool done = (Engine::Debug::SetEcho(false), true);
    (void)done;
}

}  // namespace FuzzSupport
