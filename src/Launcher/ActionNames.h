// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/* The actions of `zelkora --action NAME`, for the launcher (C) and the program alike: the five
 * of the program's own, then one for each hotkey feature (a desktop binds its own shortcut to
 * them where no program can register a global hotkey), and the transformation pastes, each
 * named by its prefix and the transformation hotkey's identifier. Each with what it does, in
 * the manual page's words: the build writes the manual page's list and the bash completion from
 * this one. */
#define ZELKORA_ACTIONS(X)                                                                        \
  X("clear-history", "clears the history (pinned items stay).")                                   \
  X("close", "quits Zelkora three seconds later.")                                                \
  X("copy-last-item", "puts the newest item back onto the clipboard.")                            \
  X("open", "shows the history window; with no Zelkora running it starts one that shows it.")     \
  X("paste-last-item",                                                                            \
    "puts the newest item back onto the clipboard and pastes it into the window in front.")       \
  X("history", "shows or hides the history window.")                                              \
  X("quick-paste", "shows Quick Paste at the pointer.")                                           \
  X("append", "adds the selected text to the newest item.")                                       \
  X("island", "shows the preview of the newest copy again.")                                      \
  X("paste-stack", "shows or hides the paste stack.")                                             \
  X("file-shelf", "opens the file shelf.")                                                        \
  X("screen-text", "captures an area of the screen and copies the text in it.")                   \
  X("paste-1", "pastes the first item of the history into the window in front.")                 \
  X("paste-2", "pastes the second item of the history into the window in front.")                 \
  X("paste-3", "pastes the third item of the history into the window in front.")                  \
  X("paste-4", "pastes the fourth item of the history into the window in front.")                 \
  X("paste-5", "pastes the fifth item of the history into the window in front.")                  \
  X("paste-6", "pastes the sixth item of the history into the window in front.")                  \
  X("paste-7", "pastes the seventh item of the history into the window in front.")                \
  X("paste-8", "pastes the eighth item of the history into the window in front.")                 \
  X("paste-9", "pastes the ninth item of the history into the window in front.")                  \
  X("paste-10", "pastes the tenth item of the history into the window in front.")
#define ZELKORA_ACTION_NAME(name, summary) name,
static const char* const kZelkoraActionNames[] = {ZELKORA_ACTIONS(ZELKORA_ACTION_NAME)};
#undef ZELKORA_ACTION_NAME
static const char* const kZelkoraTransformationActionPrefix = "transformation-";
#define ZELKORA_TRANSFORMATION_ACTION_SUMMARY                                                     \
  "runs the transformation paste whose hotkey has the identifier ID (Settings, Shortcuts)."
enum { kZelkoraActionCount = sizeof(kZelkoraActionNames) / sizeof(kZelkoraActionNames[0]) };
