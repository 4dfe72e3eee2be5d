// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// What the program's windows are to a locked history. Every top-level window closes when the
// history locks and lets go of what it shows, except the few that never hold an item and say so
// about themselves here (the password prompt, About, the welcome, Settings): a window class
// that does not declare itself is closed, so a new window cannot stay open over a lock by
// forgetting to ask. Main thread.
namespace ItemFreeWindows {

// Declares `window` as one that holds no history item: a lock leaves it open. Called by the
// window's class about itself (its constructor, or where it is made).
void declare(QWidget* window);
bool isDeclared(const QWidget* window);

// Closes every visible top-level window not declared item-free (one that refuses to close is
// hidden), and any tooltip shown. Nothing closed here comes back by itself: it shows again only
// when the user asks for it.
void closeUndeclared();

}  // namespace ItemFreeWindows
