// Content the game can not go on without that failed to load (a table, the default config, the
// dictionary, the scene). The first such failure is kept; the program's loop ends on it and tells
// the player (a message box in a window, stderr headless) before exiting with 1.
#pragma once
#include <string>

namespace GameFramework {

class LoadFailure {
public:
    // Keeps the first problem and logs it; later ones are logged only.
    static void ReportFatal(const std::string& problem);
    // Empty while nothing fatal happened.
    static std::string Fatal();
    static void Reset();
};

}  // namespace GameFramework
