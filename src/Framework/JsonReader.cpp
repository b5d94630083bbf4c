/*
 * Checks and reads input before the JSON parser gets it. ReadFile brings in a regular file under a
 * size cap, and NestingWithin measures bracket depth in one pass without recursion. Failures come
 * back as a Status, which Describe turns into words for a message.
 */
#include "Framework/JsonReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace GameFramework::JsonReader {

const char* Describe(Status status) {
    switch (status) {
        case Status::Ok:
            return "it was read";
        case Status::Missing:
            return "it does not exist";
        case Status::ReadError:
            return "it can not be read now";
        case Status::TooLarge:
            return "it is too large";
        case Status::TooDeep:
            return "it is nested too deeply";
        case Status::NotJson:
            return "it is not JSON";
    }
    return "unknown";
}

// Counts open brackets outside strings: "[[1]]" passes with limit 2 and fails with limit 1, while
// a bracket inside quotes does not count. Whether brackets match is left to the parser.
bool NestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

namespace {
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}
}  // namespace

FileBytes ReadFile(const std::string& path, size_t maxBytes) {
    FileBytes out;
    // Closes the descriptor if there is one and drops bytes already read, so a failure never
    // returns part of a file. Callers build the error text first, since close may change errno.
    auto fail = [&](Status status, std::string why, int fd) {
        if (fd >= 0) ::close(fd);
        out.status = status;
        out.error = std::move(why);
        out.bytes.clear();
        return out;
    };
    // Anything but a regular file is refused unopened (a device may act on being opened); the
    // open is non-blocking, so a named pipe swapped in meanwhile can not hold it up either.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(Status::ReadError, std::string("it is ") + KindOf(st.st_mode), -1);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        // ENOTDIR means that a parent in the path is a file, so the wanted file can not exist
        // either.
        return fail(err == ENOENT || err == ENOTDIR ? Status::Missing : Status::ReadError, std::strerror(err), -1);
    }
    // The path may have changed since stat, so the opened descriptor itself is checked again.
    if (::fstat(fd, &st) != 0) return fail(Status::ReadError, std::strerror(errno), fd);
    if (!S_ISREG(st.st_mode)) return fail(Status::ReadError, std::string("it is ") + KindOf(st.st_mode), fd);
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Refuses by the reported size before reading; a file of exactly maxBytes is accepted.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(Status::TooLarge, {}, fd);
    out.bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the read before any data came; it is simply tried again.
            if (errno == EINTR) continue;
            return fail(Status::ReadError, std::strerror(errno), fd);
        }
        if (n == 0) break;
        // A file that grows while read is held to the same cap.
        if (out.bytes.size() + static_cast<size_t>(n) > maxBytes) return fail(Status::TooLarge, {}, fd);
        out.bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out.status = Status::Ok;
    return out;
}

}  // namespace GameFramework::JsonReader
