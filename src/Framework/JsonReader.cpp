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

bool NestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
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

FileBytes ReadFile(const std::string& path, size_t maxBytes) {
    FileBytes out;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        out.status = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::ReadError;
        out.error = std::strerror(errno);
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.status = Status::ReadError;
        out.error = S_ISDIR(st.st_mode) ? "is a directory" : std::strerror(errno);
        ::close(fd);
        return out;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        out.status = Status::TooLarge;
        ::close(fd);
        return out;
    }
    out.bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.status = Status::ReadError;
            out.error = std::strerror(errno);
            out.bytes.clear();
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        // A file that grows while read is held to the same cap.
        if (out.bytes.size() + static_cast<size_t>(n) > maxBytes) {
            out.status = Status::TooLarge;
            out.bytes.clear();
            ::close(fd);
            return out;
        }
        out.bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out.status = Status::Ok;
    return out;
}

}  // namespace GameFramework::JsonReader
