/*
 * Reads whole files, replaces them atomically, appends to them and moves them aside. Write and
 * MoveAside both finish by syncing the directory, because a rename is recorded there and not in
 * the file. Write names its temporary after the process id, and RemoveStaleTemporaries reads that
 * id back to find leftovers of dead processes. Failures are returned as values, with the reason
 * logged or handed to the caller.
 */
#include "Framework/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "Framework/JsonReader.h"
#include "Framework/Log.h"

namespace GameFramework {
namespace fs = std::filesystem;

namespace {
// One write may take only part of the data, so this loops: of 10 bytes, if 4 are taken, p moves on
// by 4 and 6 are left. A signal that interrupts the call just repeats it. On false, errno still
// holds the cause.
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

// Best effort: the result is not reported, since the rename has already happened. A path without a
// directory part syncs the current directory.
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
    // Only these two errors mean that the flag is unsupported. Others return with errno intact,
    // which MoveAside needs to recognise EEXIST.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // File systems without the flag: a hard link never replaces either.
    if (::link(from, to) != 0) return -1;
    ::unlink(from);
    return 0;
}
}  // namespace

bool AtomicFile::EnsureDirectory(const std::string& dir, std::string* why) {
    if (dir.empty()) return true;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An error doesn't matter if the directory is there after all, for example because another
    // process just made it.
    if (ec && !IsDirectory(dir)) {
        Log::Error("Can not create directory '{0}': {1}.", dir, ec.message());
        if (why) *why = ec.message();
        return false;
    }
    return true;
}

bool AtomicFile::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool AtomicFile::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, int* error) {
    // Past a file-size limit the kernel would kill the process mid-write; ignored, the write
    // fails with EFBIG and the old file stays.
    static std::once_flag ignoreFileSizeSignal;
    std::call_once(ignoreFileSizeSignal, [] {
        // Only the default action is replaced, so a handler the program has installed itself stays
        // in place.
        struct sigaction old {};
        if (::sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
    });
    auto fail = [&](const char* what, int err) {
        if (error)
            *error = err;
        else
            Log::Error("{0} '{1}': {2}.", what, path, std::strerror(err));
        return false;
    };
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec && !IsDirectory(dir.string())) return fail("Can not create the directory of", ec.value());
    }
    // For save.json and process 4321 this gives save.json.tmp.4321, so two processes never write
    // to the same temporary.
    std::string tmp = path + ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("Can not write", errno);
    // The bytes must be on disk before the rename; otherwise a crash could leave the new name on
    // incomplete data.
    bool ok = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    // close stands first in the condition so that it runs even when writing failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail("Can not write", err ? err : EIO);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return fail("Can not replace", err);
    }
    SyncDirectoryOf(path);
    return true;
}

std::optional<std::string> AtomicFile::ReadAll(const std::string& path, size_t maxBytes, std::string* why) {
    JsonReader::FileBytes file = JsonReader::ReadFile(path, maxBytes);
    if (file.status == JsonReader::Status::Ok) return std::move(file.bytes);
    if (why) *why = file.error.empty() ? JsonReader::Describe(file.status) : file.error;
    return std::nullopt;
}

// Adds to the file in place, without a temporary, so a failed call may leave the first part of
// bytes behind.
bool AtomicFile::Append(const std::string& path, std::string_view bytes, std::string* why) {
    auto fail = [&](int fd) {
        if (why) *why = fd == -2 ? "it is not a regular file" : std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    };
    // O_NONBLOCK makes opening a pipe without a reader fail instead of waiting for one.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return fail(-1);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(fd);
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(-2);
    }
    bool ok = WriteFully(fd, bytes);
    if (!ok) return fail(fd);
    if (::close(fd) != 0) return fail(-1);
    return true;
}

std::string AtomicFile::MoveAside(const std::string& path, const std::string& suffix) {
    std::string base = path + "." + suffix;
    std::string name = base;
    // Tries the rename itself rather than testing for the name first, so no other process can take
    // it in between. With suffix bad the names are a.bad, a.bad.1, a.bad.2 and so on.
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
        // At most 9 digits keeps the number within a 32-bit pid: 999999999 is below 2147483647.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        pid_t pid = static_cast<pid_t>(std::stol(digits));
        // A writer that is still running owns its file; only a dead writer's is stale.
        if (pid == ::getpid() || (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))) continue;
        // A separate error code, so a file that can't be removed doesn't end the loop.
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
