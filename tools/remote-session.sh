#!/usr/bin/env bash
# Runs Brelvo Control from a server directory on a machine without a desktop,
# for use in a browser through an SSH tunnel:
#
#   tools/remote-session.sh <server dir>
#
# It starts, as the invoking user, a private X server with VNC (TigerVNC),
# the openbox window manager, the tool from <server dir>, and noVNC served by
# websockify. The VNC server listens only on a Unix socket that only this user
# may open; websockify listens on the loopback interface only, and a viewer
# must give a one-time random password. The X server takes no TCP connections
# and only clients holding this session's cookie. Every file of the session
# (password, cookie, sockets, logs) lives in a private temporary directory.
# Everything stops, and the directory is removed, when the tool exits or on
# Ctrl-C.
set -euo pipefail

fail() {
  echo "remote-session: $*" >&2
  exit 1
}

[ $# -eq 1 ] || fail "usage: $0 <server dir>"
server=$(cd "$1" 2>/dev/null && pwd) || fail "no such directory: $1"
tool="$server/Brelvo_Control"
[ -x "$tool" ] || fail "$tool is missing or not executable; install the tool there first (see the README)"

missing=()
for command in Xtigervnc tigervncpasswd openbox websockify xauth mcookie ss; do
  command -v "$command" >/dev/null || missing+=("$command")
done
novnc=/usr/share/novnc
[ -f "$novnc/vnc.html" ] || missing+=("$novnc/vnc.html")
if [ ${#missing[@]} -gt 0 ]; then
  fail "missing ${missing[*]}; install them with: $(dirname "$0")/install-runtime.sh --remote"
fi

# A save writes a new file beside the old one and renames it over it.
for file in Configuration/System.conf Saves/Accounts.tt; do
  if [ ! -w "$server/$file" ] || [ ! -w "$(dirname "$server/$file")" ]; then
    echo "Warning: $(id -un) cannot write $server/$file or its directory; saving it will fail." >&2
  fi
done

session=
pids=()
websockify_pid=

# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
  trap - EXIT INT TERM HUP
  if [ -n "$websockify_pid" ]; then
    # websockify serves each viewer from a process of its own group.
    kill -TERM -- "-$websockify_pid" 2>/dev/null || true
  fi
  local index
  for ((index = ${#pids[@]} - 1; index >= 0; index--)); do
    kill -TERM "${pids[index]}" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  if [ -n "$session" ]; then
    rm -rf -- "$session"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The tool creates files with the user's own umask; the session's are private.
user_umask=$(umask)
umask 077
session=$(mktemp -d "${TMPDIR:-/tmp}/brelvo-remote.XXXXXXXX")
chmod 700 "$session"

show_log_and_fail() {
  cat "$session/$1" >&2 || true
  fail "$2"
}

# One-time password: VNC authentication uses its first eight characters.
random=$(head -c 256 /dev/urandom | LC_ALL=C tr -dc 'A-Za-z0-9')
password=${random:0:8}
[ ${#password} -eq 8 ] || fail "could not make a random password"
printf '%s\n' "$password" | tigervncpasswd -f >"$session/vncpasswd"

# The X server takes the cookie from this file whatever display it is filed
# under; its clients need it under the display the server picks.
cookie=$(mcookie)
: >"$session/Xauthority"
xauth -q -f "$session/Xauthority" add :0 . "$cookie"

Xtigervnc -displayfd 3 -geometry 1280x800 -depth 24 -nolisten tcp \
  -auth "$session/Xauthority" \
  -rfbport -1 -localhost -rfbunixpath "$session/vnc.sock" -rfbunixmode 0600 \
  -SecurityTypes VncAuth -PasswordFile "$session/vncpasswd" \
  3>"$session/display" >"$session/xvnc.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  grep -q . "$session/display" && break
  kill -0 "${pids[0]}" 2>/dev/null || show_log_and_fail xvnc.log "the X server did not start"
  sleep 0.1
done
display=":$(head -n 1 "$session/display")"
[ "$display" != ":" ] || show_log_and_fail xvnc.log "the X server did not start in time"
xauth -q -f "$session/Xauthority" add "$display" . "$cookie"

export DISPLAY="$display" XAUTHORITY="$session/Xauthority" XDG_RUNTIME_DIR="$session"
unset WAYLAND_DISPLAY

# openbox would keep its log and session files in the user's cache directory.
XDG_CACHE_HOME="$session/cache" openbox >"$session/openbox.log" 2>&1 &
pids+=($!)

# The first free port from 6080 up, so that the tunnel command stays the same
# from one session to the next.
listening() {
  ss -Hltnp "sport = :$1" | grep -q "pid=$2,"
}
port=
for candidate in $(seq 6080 6099); do
  setsid websockify --web "$novnc" --unix-target "$session/vnc.sock" "127.0.0.1:$candidate" \
    >"$session/websockify.log" 2>&1 &
  websockify_pid=$!
  for _ in $(seq 100); do
    listening "$candidate" "$websockify_pid" && port=$candidate && break
    kill -0 "$websockify_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$port" ] && break
  kill -TERM -- "-$websockify_pid" 2>/dev/null || true
  wait "$websockify_pid" 2>/dev/null || true
  websockify_pid=
done
[ -n "$port" ] || show_log_and_fail websockify.log "no free loopback port between 6080 and 6099"

(umask "$user_umask" && QT_QPA_PLATFORM=xcb exec "$tool") >"$session/tool.log" 2>&1 &
tool_pid=$!
pids+=("$tool_pid")

cat <<EOF
Brelvo Control is running from $server.
On your own computer, run:
  ssh -N -L $port:127.0.0.1:$port $(id -un)@$(hostname)
then open http://127.0.0.1:$port/vnc.html?autoconnect=1 in your browser
and log in with this one-time password: $password
The session ends when Brelvo Control exits or when you press Ctrl-C here.
EOF

status=0
wait "$tool_pid" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$session/tool.log" >&2
fi
exit "$status"
