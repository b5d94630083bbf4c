#include "Framework/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Framework/Log.h"

namespace GameFramework {
namespace fs = std::filesystem;

namespace {
bool WriteFully(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool AtomicFile::EnsureDirectory(const std::string& dir) {
    if (dir.empty()) return true;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec && !fs::is_directory(dir)) {
        Log::Error("Can not create directory '{0}': {1}.", dir, ec.message());
        return false;
    }
    return true;
}

bool AtomicFile::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (!dir.empty() && !EnsureDirectory(dir.string())) return false;
    std::string tmp = path + ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Can not write '{0}': {1}.", path, std::strerror(errno));
        return false;
    }
    bool ok = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("Can not write '{0}': {1}.", path, std::strerror(err));
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        Log::Error("Can not replace '{0}': {1}.", path, std::strerror(err));
        return false;
    }
    std::string d = dir.empty() ? "." : dir.string();
    int dfd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::string> AtomicFile::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::string AtomicFile::MoveAside(const std::string& path, const std::string& suffix) {
    std::string base = path + "." + suffix;
    std::string name = base;
    for (int i = 1; Exists(name) && i < 1000; ++i) name = base + "." + std::to_string(i);
    if (::rename(path.c_str(), name.c_str()) != 0) {
        Log::Error("Can not move '{0}' aside: {1}.", path, std::strerror(errno));
        return {};
    }
    return name;
}

bool AtomicFile::Copy(const std::string& src, const std::string& dst) {
    auto bytes = ReadAll(src);
    if (!bytes) return false;
    return Write(dst, *bytes);
}

}  // namespace GameFramework
