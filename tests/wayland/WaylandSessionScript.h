// SPDX-License-Identifier: GPL-3.0-or-later
// The shell side of the Wayland sessions: starting a headless compositor with its Xwayland, a
// Wayland window in front, reading the history from the program's store.
#pragma once

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "Support/ProgramSession.h"

namespace WaylandSessionScript {

// Shell functions of the Wayland sessions, after ProgramSession's prelude:
//   start_compositor sway|kwin|mutter — the compositor headless with Xwayland; exports
//       WAYLAND_DISPLAY and DISPLAY (Xwayland's); as the unprivileged user "nobody" when we are
//       root and the compositor refuses root (sway)
//   wayland_window NAME — a Wayland window in front (a GTK editor on the file NAME.txt)
// (rows, count_rows and wait_rows N, the history's texts in order, are ProgramSession's.)
inline const char* kWaylandPrelude = R"SH(
_wl_dir=""
_wl_cleanup() { _session_finish; [ -n "$_wl_dir" ] && rm -rf "$_wl_dir"; }
trap _wl_cleanup EXIT
start_compositor() {
  _wl_dir=$(mktemp -d /tmp/zelkora-wayland.XXXXXX)
  local as_user=()
  if [ "$(id -u)" = 0 ] && [ "$1" = sway ]; then
    chown nobody:nogroup "$_wl_dir"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  chmod 700 "$_wl_dir"
  # Xwayland lets in only the compositor's user: the program's user is let in, and the display
  # handed over, from inside the session.
  local hand_over="xhost +si:localuser:$(id -un) >/dev/null 2>&1; echo \$DISPLAY >$_wl_dir/display.new && mv $_wl_dir/display.new $_wl_dir/display"
  local socket="$_wl_dir/wayland-test"
  case "$1" in
    sway)
      printf 'xwayland force\nexec sh -c "%s"\n' "$hand_over" >"$_wl_dir/sway.cfg"
      [ ${#as_user[@]} -gt 0 ] && chown nobody "$_wl_dir/sway.cfg"
      env -u DISPLAY -u WAYLAND_DISPLAY HOME="$_wl_dir" XDG_RUNTIME_DIR="$_wl_dir" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        "${as_user[@]}" sway -c "$_wl_dir/sway.cfg" >"$HOME/compositor.log" 2>&1 &
      remember $!
      socket="$_wl_dir/wayland-1" ;;
    kwin)
      # Started by a copy of its own: this machine may refuse the file capability the installed
      # binary carries (it then does not start at all).
      local kwin=kwin_wayland
      if ! kwin_wayland --version >/dev/null 2>&1; then
        mkdir -p "$_wl_dir/bin" && cp "$(command -v kwin_wayland)" "$_wl_dir/bin/kwin_wayland"
        kwin="$_wl_dir/bin/kwin_wayland"
      fi
      env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$_wl_dir" KWIN_COMPOSE=Q \
        "$kwin" --virtual --xwayland --socket wayland-test --width 1280 --height 800 \
        "sh -c '$hand_over'" >"$HOME/compositor.log" 2>&1 &
      remember $! ;;
    mutter)
      # Mutter ends with the program it is given: one that lives as long as this script.
      env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$_wl_dir" \
        mutter --headless --wayland --virtual-monitor 1280x800 --wayland-display wayland-test \
        -- sh -c "$hand_over; exec tail --pid=$$ -f /dev/null" >"$HOME/compositor.log" 2>&1 &
      remember $! ;;
  esac
  for _ in $(seq 1 150); do [ -f "$_wl_dir/display" ] && break; sleep 0.1; done
  [ -f "$_wl_dir/display" ] || { echo "the compositor did not start"; cat "$HOME/compositor.log"; exit 1; }
  export WAYLAND_DISPLAY="$socket" DISPLAY="$(cat "$_wl_dir/display")"
  echo "compositor $1 on $WAYLAND_DISPLAY, Xwayland $DISPLAY"
}
wayland_window() {
  GDK_BACKEND=wayland mousepad "$HOME/$1.txt" >/dev/null 2>&1 & remember $!
  local sway_socket
  sway_socket=$(ls "$_wl_dir"/sway-ipc.*.sock 2>/dev/null | head -1)
  if [ -n "$sway_socket" ] && command -v swaymsg >/dev/null; then
    # sway says which window has the focus; the others are given the time it takes here.
    for _ in $(seq 1 100); do
      [ "$(SWAYSOCK="$sway_socket" swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def focused(node):
    if node.get("focused"):
        return node.get("app_id") or ""
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = focused(child)
        if found is not None:
            return found
print(focused(json.load(sys.stdin)) or "")' 2>/dev/null)" = mousepad ] && break
      sleep 0.1
    done
    sleep 0.3
  else
    sleep 3
  fi
}
)SH";

inline bool hasTools(const QStringList& tools, QString* missing) {
  for (const QString& tool : tools)
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      *missing = tool;
      return false;
    }
  return true;
}

inline QByteArray runSession(const QString& name, const QString& script, const QStringList& arguments,
                      int* exitCode) {
  QByteArray output;
  ProgramSession::runProgram(ProgramSession::freshHome(name),
                             QString::fromUtf8(kWaylandPrelude) + script, arguments, 120000,
                             &output, exitCode);
  return output;
}

}  // namespace WaylandSessionScript
