// Command line of the quillo executable.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    int frames = 0;  // 0: until the window closes
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string screenshot;
    bool help = false;          // print the usage and exit
    std::string input;          // JSON steps that drive the run (InputScript.h)
    bool servicePanel = false;  // developer builds: the service test panel instead of the game
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line, set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* UsageLine();

}  // namespace App
