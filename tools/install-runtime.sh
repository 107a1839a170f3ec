#!/usr/bin/env bash
# Installs the Debian 12 packages that a built Brelvo_Control needs to run,
# and nothing of the build: the Qt runtime with its X11 platform plugin, the
# JPEG library and the fonts that stand in for the window designs' fonts.
#
#   tools/install-runtime.sh [--remote] [--list]
#
# --remote  also installs what tools/remote-session.sh runs.
# --list    prints the packages, one a line, and installs nothing.
# It stands alone, so that it can be copied to a server without the rest.
#
# The tests check this list against the libraries, plugins and fonts that the
# tool really loads (tests/remote/). Safe to run again.
set -euo pipefail

packages=(
  libqt6widgets6 libqt6gui6
  libjpeg62-turbo
  fonts-liberation2 fonts-dejavu-core fonts-comic-neue
)
remote_packages=(
  tigervnc-standalone-server tigervnc-tools
  openbox
  novnc websockify
  xauth iproute2
)

list=false
for argument in "$@"; do
  case "$argument" in
    --remote) packages+=("${remote_packages[@]}") ;;
    --list) list=true ;;
    *)
      echo "usage: $0 [--remote] [--list]" >&2
      exit 2
      ;;
  esac
done

if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

exec "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
