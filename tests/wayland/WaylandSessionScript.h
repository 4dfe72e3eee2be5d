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
//   wayland_window NAME — a Wayland window in front (a GTK editor on the file NAME.txt), until
//       the compositor has given it the focus (and told the running program)
//   program_sees_front TOLD — until the program has heard of a change of the window in front
//       since front_told said TOLD
//   own_wayland ARGS — our Wayland clipboard owner with ARGS, until it owns ($owner)
//   front_told / wait_front_told [N] — how many times KWin told the program which window is in
//       front / until more than N times (at once on the other compositors)
// (rows, count_rows and wait_rows N, the history's texts in order, are ProgramSession's.)
inline const char* kWaylandPrelude = R"SH(
_wl_dir=""
_wl_cleanup() { _session_finish; [ -n "$_wl_dir" ] && rm -rf "$_wl_dir"; }
trap _wl_cleanup EXIT
start_compositor() {
  # The compositor's runtime folder, a new one in the machine's /tmp rather than the session's
  # TMPDIR: the user "nobody" must reach it (the homes are their owner's only), and the sockets
  # made in it want a short path. It goes when the session ends, however it ends.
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
  if [ "$1" = kwin ] && command -v dbus-monitor >/dev/null; then
    # On KWin the program learns the window in front from a script it gives KWin, which calls
    # the program on the bus at its start and at each activation: those calls are watched, to
    # wait on (wait_front_told).
    dbus-monitor "type='method_call',interface='com.brellow.Zelkora.FrontWindow',member='activated'" \
      >"$HOME/front-window.log" 2>&1 & remember $!
    wait_until 50 test -s "$HOME/front-window.log"
  fi
  echo "compositor $1 on $WAYLAND_DISPLAY, Xwayland $DISPLAY"
}
# How many times KWin has told the program which window is in front.
front_told() {
  local told; told=$(grep -c 'member=activated' "$HOME/front-window.log" 2>/dev/null)
  echo "${told:-0}"
}
_front_told_more() { [ "$(front_told)" -gt "$1" ]; }
# Until KWin has told the program which window is in front more than N times (0) — at once
# where the program learns it otherwise (sway's list of windows, which it reads as it starts and
# as it changes; mutter tells no one).
wait_front_told() {
  [ -f "$HOME/front-window.log" ] || return 0
  wait_until 100 _front_told_more "${1:-0}"
}
wayland_window() {
  local told; told=$(front_told)
  GDK_BACKEND=wayland mousepad "$HOME/$1.txt" >/dev/null 2>&1 & remember $!
  local sway_socket
  sway_socket=$(ls "$_wl_dir"/sway-ipc.*.sock 2>/dev/null | head -1)
  if [ -n "$sway_socket" ] && command -v swaymsg >/dev/null; then
    # sway says which window has the focus.
    SWAYSOCK="$sway_socket" wait_until 100 _sway_focus_is mousepad
  else
    # The others do not: the editor says on the accessibility bus that its window is the active
    # one (the compositor has activated it).
    atspi '
def active():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or (app.name or "").lower() != "mousepad":
            continue
        for j in range(app.childCount):
            frame = app.getChildAtIndex(j)
            if frame is not None and frame.getState().contains(pyatspi.STATE_ACTIVE) and \
                    sys.argv[1] in (frame.name or ""):
                return True
    return False
sys.exit(0 if wait_for(active, 15) else 1)' "$1.txt"
  fi
  # A program running then has heard of it.
  [ -n "$zelkora" ] && program_sees_front "$told"
  return 0
}
# Until the program has heard of a change of the window in front since front_told said TOLD.
program_sees_front() {
  if [ -f "$HOME/front-window.log" ]; then
    wait_front_told "$1"
  else
    # sway's list of windows reaches the program a moment after sway has given the focus; the
    # program says nothing of it outside.
    sleep 0.3
  fi
}
# A Wayland clipboard owner of ours (the tool wayland_clipboard_owner with ARGS) in the
# background, until it owns the selection; its id is left in $owner.
own_wayland() {
  "$tools/wayland_clipboard_owner" "$@" >"$HOME/wayland-owner.out" 2>&1 & owner=$!; remember $owner
  wait_until 50 grep -q '^owned' "$HOME/wayland-owner.out"
}
# Whether the window with the focus in sway is of the application id $1, or, an X11 window
# (which has none), of the title $1 (SWAYSOCK set).
_sway_focus_is() {
  [ "$(swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def focused(node):
    if node.get("focused"):
        return node.get("app_id") or node.get("name") or ""
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = focused(child)
        if found is not None:
            return found
print(focused(json.load(sys.stdin)) or "")' 2>/dev/null)" = "$1" ]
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
