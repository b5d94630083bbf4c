// The quillo executable: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "App/Options.h"
#include "App/Run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult r = App::ParseOptions(args);
    if (!r.options) {
        std::fprintf(stderr, "%s (%s)\n", r.error.c_str(), App::UsageLine());
        return 2;
    }
    if (r.options->help) {
        std::printf("%s\n", App::UsageLine());
        return 0;
    }
    return App::Run(*r.options);
}
