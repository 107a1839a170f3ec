#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the benchmarks
# need, and only those that are missing. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build g++
  qt6-base-dev qt6-base-dev-tools libqt6test6
  # the window layer names the design fonts in Qt's platform font database
  qt6-base-private-dev
  libjpeg62-turbo-dev
  fonts-comic-neue fonts-liberation2 fonts-dejavu-core
  crudini python3
  # The remote-session test drives a real browser and reads the X windows.
  chromium chromium-driver python3-selenium x11-utils
  # the sanitizer build and the engine's fuzz target (libFuzzer)
  clang libclang-rt-14-dev
)
# The tool's runtime and the remote session, so that the tests run the tool
# as an administrator would.
mapfile -t -O ${#packages[@]} packages < <("$(dirname "$0")/install-runtime.sh" --remote --list)

exec "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
