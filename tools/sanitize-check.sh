#!/usr/bin/env bash
# Builds the engine and storage tests and the engine's fuzz target with
# AddressSanitizer and UndefinedBehaviorSanitizer (clang, in build/asan) and
# runs them, the fuzz target once over its committed corpus. Any sanitizer
# report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DBRELVO_SANITIZE=ON -DBRELVO_WERROR=ON >/dev/null
cmake --build build/asan
cd build/asan
ctest --output-on-failure -j"$(nproc)"
