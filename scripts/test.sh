#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test;
# then builds the tests again with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# them there too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci --label-exclude e2e
# Then the end-to-end suite through the real program.
ctest --preset ci --label-regex e2e

cmake --preset asan
cmake --build --preset asan
ctest --preset asan --label-exclude e2e
