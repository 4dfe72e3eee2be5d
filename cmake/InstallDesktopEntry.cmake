# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the desktop entry with the program's absolute path as its Exec: KWin shows its
# fake-input protocol (named in the entry's X-KDE-Wayland-Interfaces) only to a program whose
# installed entry runs that very executable, and it compares the Exec's path, not a name looked
# up on PATH. Run at install time (CMAKE_INSTALL_PREFIX is the one installed to) with
# ZELKORA_DESKTOP_ENTRY and ZELKORA_DESKTOP_ENTRY_STAGE set.
file(READ "${ZELKORA_DESKTOP_ENTRY}" entry)
string(REGEX REPLACE "\nExec=zelkora\n" "\nExec=${CMAKE_INSTALL_PREFIX}/bin/zelkora\n" entry "${entry}")
get_filename_component(name "${ZELKORA_DESKTOP_ENTRY}" NAME)
file(WRITE "${ZELKORA_DESKTOP_ENTRY_STAGE}/${name}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
  FILES "${ZELKORA_DESKTOP_ENTRY_STAGE}/${name}")
