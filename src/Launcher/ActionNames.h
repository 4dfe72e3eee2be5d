// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/* The actions of `zelkora --action NAME`, for the launcher (C) and the program alike. */
static const char* const kZelkoraActionNames[] = {"clear-history", "close", "copy-last-item",
                                                  "open", "paste-last-item"};
enum { kZelkoraActionCount = sizeof(kZelkoraActionNames) / sizeof(kZelkoraActionNames[0]) };
