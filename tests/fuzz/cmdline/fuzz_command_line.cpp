// The command line under libFuzzer: the input is split at NUL bytes into arguments; every list
// gives options or exactly one line of error, never both.
#include <cstdint>
#include <string>
#include <vector>

#include "App/Options.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Quiet();
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    App::ParseResult r = App::ParseOptions(args);
    if (r.options.has_value() == !r.error.empty()) std::abort();
    if (r.error.find('\n') != std::string::npos) std::abort();
    if (r.options && r.options->frames < 0) std::abort();
    return 0;
}
