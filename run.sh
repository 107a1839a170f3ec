#!/usr/bin/env bash
# Installs what is missing, builds, lays out a sample server directory and
# starts the tool in it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target Brelvo_Control

server=sample-server
if [ ! -d "$server" ]; then
  cp -r examples/server "$server"
  chmod 600 "$server/Saves/Accounts.tt"
fi
cmake --install build/release --prefix "$server" >/dev/null

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "The tool is built and installed in $server/; start it there from a desktop session," >&2
  echo "or see \"Remote use\" in README.md (README.md#remote-use) to use it over SSH or in a browser." >&2
  exit 1
fi
exec "$server/Brelvo_Control"
