#!/usr/bin/env bash
# Sets up, builds (release) and starts the game in a window. Extra arguments go to the game.
# Only what playing needs is built: the game and its content (no tests, no benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target quillo
exec build/release/bin/quillo "$@"
