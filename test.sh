#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every
# test headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRELVO_WERROR=ON >/dev/null
cmake --build build/test
cd build/test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"

# Engine and storage tests and the engine's fuzz corpus under sanitizers.
cd ../.. && tools/sanitize-check.sh
