// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/* The actions of `zelkora --action NAME`, for the launcher (C) and the program alike: the five
 * of the program's own, then one for each hotkey feature (a desktop binds its own shortcut to
 * them where no program can register a global hotkey), and the transformation pastes, each
 * named by its prefix and the transformation hotkey's identifier. */
static const char* const kZelkoraActionNames[] = {
    "clear-history", "close",    "copy-last-item", "open",        "paste-last-item",
    "history",       "quick-paste", "append",      "island",      "paste-stack",
    "file-shelf",    "screen-text", "paste-1",     "paste-2",     "paste-3",
    "paste-4",       "paste-5",  "paste-6",        "paste-7",     "paste-8",
    "paste-9",       "paste-10"};
static const char* const kZelkoraTransformationActionPrefix = "transformation-";
enum { kZelkoraActionCount = sizeof(kZelkoraActionNames) / sizeof(kZelkoraActionNames[0]) };
