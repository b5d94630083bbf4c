#include "Framework/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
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

void SyncDirectoryOf(const std::string& path) {
    fs::path dir = fs::path(path).parent_path();
    std::string d = dir.empty() ? "." : dir.string();
    int dfd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// rename that fails with EEXIST instead of replacing an existing file.
int RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // File systems without the flag: a hard link never replaces either.
    if (::link(from, to) != 0) return -1;
    ::unlink(from);
    return 0;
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
    // Past a file-size limit the kernel would kill the process mid-write; ignored, the write
    // fails with EFBIG and the old file stays.
    static std::once_flag ignoreFileSizeSignal;
    std::call_once(ignoreFileSizeSignal, [] {
        struct sigaction old {};
        if (::sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
    });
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
    SyncDirectoryOf(path);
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
    for (long i = 1;; ++i) {
        if (RenameNoReplace(path.c_str(), name.c_str()) == 0) break;
        if (errno != EEXIST) {
            Log::Error("Can not move '{0}' aside: {1}.", path, std::strerror(errno));
            return {};
        }
        name = base + "." + std::to_string(i);
    }
    SyncDirectoryOf(name);
    return name;
}

void AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + ".tmp.";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        pid_t pid = static_cast<pid_t>(std::stol(digits));
        // A writer that is still running owns its file; only a dead writer's is stale.
        if (pid == ::getpid() || (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))) continue;
        std::error_code rec;
        fs::remove(it->path(), rec);
    }
}

bool AtomicFile::Copy(const std::string& src, const std::string& dst) {
    auto bytes = ReadAll(src);
    if (!bytes) return false;
    return Write(dst, *bytes);
}

}  // namespace GameFramework
