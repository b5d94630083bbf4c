// Runs the game: sets up the device facts, the renderer and the start-up scene, then the loop.
#pragma once
#include "App/Options.h"

namespace App {

// Returns the process exit code.
int Run(const Options& options);

}  // namespace App
