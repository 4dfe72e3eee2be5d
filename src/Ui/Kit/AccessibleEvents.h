// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractItemView;
class QAccessibleEvent;

// What the program tells a screen reader about a widget nobody can see. A hidden window's list
// that follows a copy, or a window's controls being set up before it shows, would otherwise send
// focus, selection and state events, and a reader would speak them over the program in front.
namespace AccessibleEvents {

// From now on the events of widgets that are not shown are kept from the readers (see passesOn);
// every other event goes on as before. Once, at the start of the program.
void keepHiddenWidgetsQuiet();

// Whether the event goes on to the readers: not when it is a focus, selection or state change of
// a widget that is not shown (itself or a window it lies in hidden). The rest (shown, hidden,
// created, text and value changes) always does.
bool passesOn(QAccessibleEvent* event);

// Tells the readers which item of `view` has the keyboard, when the view has it: the view's
// current item, so that a reader names the item as the list gains the focus and not the list
// alone. Nothing when the view has no current item or no focus.
void announceCurrentItem(QAbstractItemView* view);

}  // namespace AccessibleEvents
