// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

class QAbstractButton;
class QWidget;

// How widgets present themselves to screen readers where Qt's own guess is wrong: a top-level
// window of a plain widget is a frame (a dialog when it is one) rather than a nameless filler, a
// stack of pages is a plain panel rather than a "layered pane" spoken at each focus change, and
// a plain widget that hands the keyboard to another does not say it takes it, and a widget can be
// given its role (a row of checkable buttons that switch pages: a page tab list of page tabs, the
// shown one selected). A closed combo box reads as its label, with the choice it shows as its
// value (Qt names it by its choice and gives no value a reader finds). The program's pop-up
// windows are among its windows for readers while they are shown (Qt leaves popup windows out).
namespace AccessibleRoles {

// The interfaces above, for every widget made from now on. Once, at the start of the program.
void install();

// `widget` presents itself in `role` (set before a reader first asks for it). A checkable button
// given QAccessible::PageTab reads as selected while it is checked, and is pressed by a reader
// as by a click.
void set(QWidget* widget, QAccessible::Role role);

// `anchor` (a button) opens `popup`, a window of its own that the readers otherwise never find
// (a popup window is no child of the program): while the popup is shown the button holds it as
// its last child and says it is expanded. A null popup unlinks it.
void setPopup(QAbstractButton* anchor, QWidget* popup);

// Tells the readers that a page tab (a button given QAccessible::PageTab) became the selected
// one; call it when the button's checked state changed.
void tabSelectionChanged(QAbstractButton* tab);

}  // namespace AccessibleRoles
