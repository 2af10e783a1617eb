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
# Then the end-to-end suite through the real program, on an X server (Xvfb) and under a
# Wayland compositor (sway, headless, with a virtual keyboard); the module driven through
# accessibility actions once more under weston (headless, no seat, no window activation); and
# on the X server once more with Orca, the screen reader, listening.
ctest --preset ci --label-regex '^e2e$'
ctest --preset ci --label-regex '^e2e-orca$'
ctest --preset ci --label-regex '^e2e-wayland$'
ctest --preset ci --label-regex '^e2e-weston$'

cmake --preset asan
cmake --build --preset asan
ctest --preset asan --label-exclude e2e

# The core, kestrova-calc and the core tests for ARM64, run under qemu-aarch64, and on x86-64
# with a 64-bit long double as MSVC has it: both must give the texts of the build above.
cmake --preset aarch64
cmake --build --preset aarch64
ctest --preset aarch64
cmake --preset longdouble64
cmake --build --preset longdouble64
ctest --preset longdouble64
