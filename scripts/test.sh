#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: every test under the sanitizers (dev),
# then the end-to-end tests in release. Also builds the benchmarks (not timed here).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset e2e -j "$jobs"
