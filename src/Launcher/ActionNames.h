// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/* The actions of `zelkora --action NAME`, each declared once, for the launcher (C) and the
 * program alike: the five of the program's own, then one for each hotkey feature (a desktop
 * binds its own shortcut to them where no program can register a global hotkey), and the
 * transformation pastes, each named by its prefix and the transformation hotkey's identifier.
 * The names are public (the command line and the D-Bus call carry them): they never change.
 *
 * X(name, menu, summary, run, enable, title, description):
 * - menu: 1 for the actions the desktop entry's menu offers (data/applications), else 0;
 * - summary: what it does, in the manual page's words (the build writes the manual page's list
 *   and the bash completion from it);
 * - run: what runs it in the program, own(AppIntents' member) or hotkey(the route of
 *   HotkeySet::Actions it calls);
 * - enable: the switch that turns it off, enabledBy(the Settings accessor), or always;
 * - title and description: its line among the Shortcuts page's desktop actions ("" for a title:
 *   shown on the line before, as paste-2 to paste-10 are on paste-1's).
 * The launcher reads only the names; the other columns are the program's (C++). */
#define ZELKORA_ACTIONS(X)                                                                        \
  X("open", 1, "shows the history window; with no Zelkora running it starts one that shows it.",   \
    own(runOpen), always,                                                                          \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Open Zelkora"),                                            \
    QT_TRANSLATE_NOOP("ShortcutsPage",                                                             \
                      "Shows the clipboard history window (starts Zelkora when it is not "         \
                      "running)"))                                                                 \
  X("close", 1, "quits Zelkora three seconds later.",                                              \
    own(runClose), always,                                                                         \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Quit Zelkora"),                                            \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Quits Zelkora a few seconds later"))                       \
  X("clear-history", 1, "clears the history (pinned items stay).",                                 \
    own(runClearHistory), enabledBy(enableClearHistoryShortcut),                                   \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Clear Clipboard History"),                                 \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Deletes the history, keeping pinned items"))               \
  X("copy-last-item", 1, "puts the newest item back onto the clipboard.",                          \
    own(runCopyLastItem), enabledBy(enableCopyLastItemShortcut),                                   \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Copy Last Item"),                                          \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Puts the newest item on the clipboard again"))             \
  X("paste-last-item", 1,                                                                          \
    "puts the newest item back onto the clipboard and pastes it into the window in front.",        \
    own(runPasteLastItem), enabledBy(enablePasteLastItemShortcut),                                 \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Paste Last Item"),                                         \
    QT_TRANSLATE_NOOP("ShortcutsPage",                                                             \
                      "Copies the newest item and pastes it into the window in front"))            \
  X("quick-paste", 0, "shows Quick Paste at the pointer.",                                         \
    hotkey(popupHistory), always,                                                                  \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Quick Paste"),                                             \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Opens the Quick Paste panel, as its hotkey does"))         \
  X("history", 0, "shows or hides the history window.",                                            \
    hotkey(toggleHistoryWindow), always,                                                           \
    QT_TRANSLATE_NOOP("ShortcutsPage", "History Window"),                                          \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Shows or hides the clipboard history window"))             \
  X("append", 0, "adds the selected text to the newest item.",                                     \
    hotkey(appendText), always,                                                                    \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Append to Last Copy"),                                     \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Adds the selected text to the newest item"))               \
  X("island", 0, "shows the preview of the newest copy again.",                                    \
    hotkey(copyPreviewReopen), always,                                                           \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Reopen Copy Preview"),                                     \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Shows the preview of the newest copy again"))              \
  X("paste-stack", 0, "shows or hides the paste stack.",                                           \
    hotkey(togglePasteStack), always,                                                              \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Paste Stack"),                                             \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Shows or hides the paste stack"))                          \
  X("file-shelf", 0, "opens the file shelf.",                                                      \
    hotkey(showFileShelf), always,                                                                 \
    QT_TRANSLATE_NOOP("ShortcutsPage", "File Shelf"),                                              \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Opens the file shelf"))                                    \
  X("screen-text", 0, "captures an area of the screen and copies the text in it.",                 \
    hotkey(screenCapture), always,                                                                 \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Screen Capture Text"),                                     \
    QT_TRANSLATE_NOOP("ShortcutsPage",                                                             \
                      "Captures an area of the screen and copies the text in it"))                 \
  X("paste-1", 0, "pastes the first item of the history into the window in front.",                \
    own(runNumberedPaste), always,                                                                 \
    QT_TRANSLATE_NOOP("ShortcutsPage", "Paste Item 1 to 10"),                                      \
    QT_TRANSLATE_NOOP("ShortcutsPage",                                                             \
      "paste-1 to paste-10 paste the first ten items of the history; "                             \
      "transformation-ID runs the transformation paste with that identifier"))                     \
  X("paste-2", 0, "pastes the second item of the history into the window in front.",               \
    own(runNumberedPaste), always,                                                                 \
    "",                                                                                            \
    "")                                                                                            \
  X("paste-3", 0, "pastes the third item of the history into the window in front.",                \
    own(runNumberedPaste), always,                                                                 \
    "",                                                                                            \
    "")                                                                                            \
  X("paste-4", 0, "pastes the fourth item of the history into the window in front.",               \
    own(runNumberedPaste), always,                                                                 \
    "",                                                                                            \
    "")                                                                                            \
  X("paste-5", 0, "pastes the fifth item of the history into the window in front.",                \
    own(runNumberedPaste), always,                                                                 \
    "",                                                                                            \
    "")                                                                                            \
  X("paste-6", 0, "pastes the sixth item of the history into the window in front.",                \
    own(runNumberedPaste), always,                                                                 \
    "",                                                                                            \
    "")                                                                                            \
  X("paste-7", 0, "pastes the seventh item of the history into the window in front.",              \
    own(runNumberedPaste), always,                                                                 \
    "",                                                                                            \
    "")                                                                                            \
  X("paste-8", 0, "pastes the eighth item of the history into the window in front.",               \
    own(runNumberedPaste), always,                                                                 \
    "",                                                                                            \
    "")                                                                                            \
  X("paste-9", 0, "pastes the ninth item of the history into the window in front.",                \
    own(runNumberedPaste), always,                                                                 \
    "",                                                                                            \
    "")                                                                                            \
  X("paste-10", 0, "pastes the tenth item of the history into the window in front.",               \
    own(runNumberedPaste), always,                                                                 \
    "",                                                                                            \
    "")
// One reading of the table: a row shrinks to its first column and a comma, so X("open", 1, ...)
// becomes "open", and the other six arguments are dropped. The preprocessor does not expand an
// argument that the replacement leaves out, so own(), hotkey(), enabledBy(), always and
// QT_TRANSLATE_NOOP need no definition here, and C can compile the table without Qt. The comma
// matters: without it neighbouring literals would join into one string, "openclose...". The one
// after the last row is allowed in an initializer. A column added to the table must be added to
// this parameter list too, or the expansion fails to compile.
#define ZELKORA_ACTION_NAME(name, menu, summary, run, enable, title, description) name,
// The names in table order: "open" is at index 0, "paste-1" at 12 and "paste-10" at 21. The
// launcher's help prints them in this order, so moving a row moves its name there. Its argument
// check compares with strcmp, so a name must match exactly, case included: "Open" is refused as
// unknown. No null pointer closes the array, so a loop over it has to stop at kZelkoraActionCount.
// Being static, it exists separately in every source file that includes this header, which avoids
// duplicate definitions at link time; compare the text of two names, not their addresses.
static const char* const kZelkoraActionNames[] = {ZELKORA_ACTIONS(ZELKORA_ACTION_NAME)};
#undef ZELKORA_ACTION_NAME
// The names with this prefix form an open set, one for each identifier, so they have no row in the
// table and a loop over kZelkoraActionNames does not find them; code that checks a name has to
// test for the prefix as well. The closing hyphen belongs to it: the launcher skips these 15
// characters and takes all that follows as the identifier, 36 characters or 38 with braces, so a
// whole name has 51 or 53. The bare prefix leaves an empty identifier, which is refused. Without
// the hyphen here the identifier would start with one and fail that check.
static const char* const kZelkoraTransformationActionPrefix = "transformation-";
// The counterpart of the summary column for the prefixed names, which have no row to carry one; it
// keeps the form of that column, a lower-case verb first and a full stop last. As a macro it is a
// plain string literal: it can be joined to neighbouring literals at compile time, and a source
// file that does not use it gets no unused variable from it. ID is the placeholder a reader sees:
// the launcher's help prints the prefix followed by the same two letters, and the description of
// paste-1 writes transformation-ID, so a change of the word has to be made in all these places.
#define ZELKORA_TRANSFORMATION_ACTION_SUMMARY                                                     \
  "runs the transformation paste whose hotkey has the identifier ID (Settings, Shortcuts)."
// Follows the table by itself: the size of the whole array over the size of one pointer, with
// 8-byte pointers 176 / 8 = 22, and a new row makes it 23. The division works because the array
// itself is in scope; on a pointer to its first element it would give 1. An enumerator is a
// constant expression in C as well as in C++, so it can size an array or label a case, which a
// const int cannot portably do in C. Valid indexes run from 0 to one less than this. The
// transformation names are not counted.
enum { kZelkoraActionCount = sizeof(kZelkoraActionNames) / sizeof(kZelkoraActionNames[0]) };
