// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The real program as a user meets it under the test X server: a shell script runs under its own
// session bus (dbus-run-session with TestEnvironment::busConfig(): only the tests' services can be
// started on it), in a fresh home and a process session of its own (all of which is ended when
// the script ends), with accessibility on, and drives
// the program with the shell functions of `shellPrelude()` (start it, copy with the clipboard
// owner tool, find the tray icon and the history window) and xdotool. Readers over AT-SPI are
// small Python programs that start with `atspiPrelude()`.
namespace ProgramSession {

// Why a session cannot run here (no X server, a missing tool, no python3-pyatspi when
// `accessibility` is asked for), or an empty string when it can.
QString unavailable(const QStringList& tools, bool accessibility = true);

// A new, empty home below the test program's temporary home, with the XDG folders, a private
// runtime folder (runtime/) and a temporary folder (tmp/, the session's TMPDIR, emptied when a
// run() ends).
QString freshHome(const QString& prefix);

// The environment of a session in `home`: XDG folders and TMPDIR there, the accessibility
// bridge on, no inherited session bus, the real X11 platform, and the program's debug lines on
// (QT_LOGGING_RULES; a script unsets it to see the program as quiet as a user's). `program` and
// `toolsFolder` become $ZELKORA_TEST_PROGRAM and $ZELKORA_TEST_TOOLS for the prelude.
QProcessEnvironment environment(const QString& home, const QString& program,
                                const QString& toolsFolder);

// Writes the settings of `home` (its defaults.json). Write them before run(), which then keeps
// them and adds the welcome-seen mark.
void writeSettings(const QString& home, const QJsonObject& settings);

// Stores in the settings of `home` that the first-run welcome was seen (unless the settings say
// otherwise), so that its window does not stand over the screen of a test about something else.
// run() does it for its sessions; a test that starts the program by itself calls it.
void markWelcomeSeen(const QString& home);

// Shell functions (bash) every session script starts with:
//   wait_until TENTHS CMD [ARGS]  — runs CMD until it succeeds, for at most TENTHS tenths of a
//                                   second (every wait on a state goes through it)
//   owned NAME / wait_owned NAME  — whether / until a bus name has an owner
//   $store, rows, count_rows, wait_rows N — the program's store in this home, the history's
//                                   texts in order ("A [app]|B [app]|"), their number, until
//                                   there are N
//   start_tray                    — a tray host (trayer) along the bottom, keeping its strip
//                                   (a strut), unless one runs already
//   start_accessibility           — the accessibility bus, so the program joins it as it starts
//   refuse_secrets                — a Secret Service that refuses at once: no keyring prompt
//   start_program [ARGS]          — the program in the background ($zelkora), until it owns its
//                                   bus name and answers there (it is set up and waits for
//                                   events); its output goes to $HOME/program.log; with
//                                   $program_preload set, the program (alone) has it as
//                                   LD_PRELOAD
//   copy ARGS                     — the clipboard owner tool owns the clipboard with ARGS,
//                                   then the running program has taken the copy in (its store
//                                   changed), or had three seconds to
//   write_png PATH                — a 2x2 red PNG file
//   write_wav PATH [SECONDS]      — a WAV file of a 440 Hz tone (2 s)
//   visible_window PATTERN        — the first visible window whose name matches PATTERN (asked
//                                   again when a window closing meanwhile fails the search)
//   wait_window PATTERN / wait_no_window PATTERN — until a visible window of that name shows /
//                                   none does
//   wait_active WINDOW            — until that window is the active one
//   window_place WINDOW / wait_window_settled WINDOW [PLACE] — where a window stands ("x,y
//                                   wxh"); until it stands still (elsewhere than PLACE)
//   program_pid                   — the process holding the program's bus name
//   menu_windows / menu_window / wait_menu [N] / wait_no_menu — the program's open pop-up
//                                   menus (a submenu is a second one)
//   file_mark FILE / wait_file_changed FILE MARK — until the file's content is no longer MARK's
//   wait_settings_read            — until the program has read its settings file as it stands
//   shown / wait_shown / wait_hidden — the visible history window
//   prompt / wait_prompt / wait_no_prompt — the password prompt
//   type_password TEXT            — TEXT and Return typed into the prompt, once its password
//                                   field has the keyboard (replacing what a try left there)
//   has_focus WINDOW              — whether the window has the keyboard
//   clipboard_is TEXT             — whether the X clipboard holds TEXT
//   open_history                  — `zelkora --action open`, then waits for the window (prints
//                                   "shown", or the program's log and ends the script)
//   start_desktop [ARGS]          — start_tray, start_accessibility, refuse_secrets, then
//                                   start_program ARGS, until its tray icon shows (at most
//                                   three seconds)
//   atspi CODE [ARGS]             — runs Python CODE after atspiPrelude() with ARGS
//   open_and_read_rows            — the open action, then the history rows ("rows A | B")
//   tray_icon                     — the tray icon's window
//   remember PID                  — a process to end with the session
//   set_setting KEY JSON          — KEY set to the JSON value in the settings file (renamed
//                                   into place), until the program has read it
//   set_theme NAME                — the settings' theme ("Light", "Dark"), written to the file,
//                                   until the screen has changed and settled (a few seconds
//                                   at most)
//   open_tray_menu                — the status icon's menu, opened by a right click, until a
//                                   menu shows
//   menu_shown [N]                — whether a menu (N menus: a submenu beside its menu) shows
//   screen_digest [WINDOW]        — a digest of what the screen (the window) shows
//   wait_painted [WINDOW]         — until the screen (the window) has settled: painted, nothing
//                                   changing (a few seconds at most); before a screenshot, or
//                                   a click where the accessibility bus says a node is
//   painted_after DIGEST [WINDOW] — until the screen (the window) shows something else than
//                                   DIGEST and has settled (a few seconds when it stays)
//   start_notifications           — a notification server stand-in; each notification is a
//                                   line "notification: SUMMARY | BODY" of notifications.log,
//                                   then "notification icon ICON, entry DESKTOP-ENTRY"
// Everything started is ended when the script exits.
QString shellPrelude();

// Python helpers for readers: `find(node, roles)`, `find_where(node, test)`,
// `history_rows(minimum)` (the showing history list's row names once there are that many, or
// None), `print_history_rows(minimum)` ("rows A | B | ..."), `detail_panel()`,
// `detail_panel_text()`,
// `read_detail_panel_until(text)` (prints "panel TEXT"), `program_apps()` (the program's accessible
// applications), `showing(node)`, `walk(node)` (the node and everything below it), `named(name)`
// (the showing nodes of the program with that name), `centre(node)` ("x y" on the screen),
// `wait_for(function, seconds)` (its first truthy result, or None), `read_menu()` (the
// program's open menu, "menu A | B | ...", or None), `press(node)` (its first action) and
// `top_level(name)` (the program's top-level window of that name), `shown_in(top, name)` (a
// function for wait_for: the showing node of that name in that window), `control_in(top, name)`
// (the same for the buttons, switches and rows), `open_page(page, shows)` (a sidebar entry of
// the Settings window chosen, until the page shows that control), `press_control(name)` (a
// control of the Settings window pressed), `popup_after(action)` (the root of the popover or
// message box that `action` opens, or None: such windows are not among the application's
// children).
QString atspiPrelude();

// Runs `script` after the prelude in a session in `home` (the welcome marked as seen, see
// markWelcomeSeen); `arguments` become $1, $2, ... .
// Returns whether it ended within `timeoutMs` and with status 0; `output` gets what it wrote
// (standard output and error).
bool run(const QString& home, const QString& program, const QString& toolsFolder,
         const QString& script, const QStringList& arguments, int timeoutMs, QByteArray* output,
         int* exitCode = nullptr);

#if defined(ZELKORA_PROGRAM_PATH) && defined(CLIPBOARD_OWNER_PATH)
// run() with the program and the test tools of this build.
inline bool runProgram(const QString& home, const QString& script, const QStringList& arguments,
                       int timeoutMs, QByteArray* output, int* exitCode = nullptr) {
  return run(home, QStringLiteral(ZELKORA_PROGRAM_PATH),
             QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath(), script, arguments,
             timeoutMs, output, exitCode);
}
#endif

}  // namespace ProgramSession
