// Runs the real quillo executable and collects what it prints. The network-time probe is kept
// on this machine.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace E2E {

struct RunResult {
    int code = -1;
    std::string output;
};

// Runs the executable at exe (a copy or link of the built one).
inline RunResult RunQuilloAt(const std::string& exe, const std::string& args, const std::string& env = "") {
    std::string cmd = "QUILLO_NET_TIME_URL=http://127.0.0.1:9/ " + env + " " + exe + " " + args + " 2>&1";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A fresh scratch tree beside the build's with a hard link of the executable in root/bin (on the
// build's file system), so it runs on a content tree of the test's making in root/content. Empty on
// success, else why the link could not be made.
inline std::string LinkExecutableInto(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    std::error_code ec;
    fs::create_hard_link(fs::path(QUILLO_BIN_DIR) / "quillo", root / "bin" / "quillo", ec);
    return ec ? ec.message() : std::string();
}

inline RunResult RunQuillo(const std::string& args, const std::string& env = "") {
    return RunQuilloAt(std::string(QUILLO_BIN_DIR) + "/quillo", args, env);
}

}  // namespace E2E
