#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: every test under the sanitizers (dev),
# then the end-to-end tests in release. Also builds the benchmarks (not timed here).
# With QUILLO_TEST_NO_NETWORK=1 (set by .ci/run where the machine allows it) the tests run in a
# network namespace of their own that has only the loopback device.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
run_tests() {
  if [ "${QUILLO_TEST_NO_NETWORK:-}" = 1 ]; then
    unshare -rn sh -c 'ip link set lo up && exec "$@"' sh "$@"
  else
    "$@"
  fi
}
cmake --preset dev
cmake --build --preset dev -j "$jobs"
run_tests ctest --preset dev -j "$jobs"
cmake --preset release
cmake --build --preset release -j "$jobs"
run_tests ctest --preset e2e -j "$jobs"
