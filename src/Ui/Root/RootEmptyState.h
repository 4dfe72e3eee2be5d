// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class ClipboardRootView;
class QLabel;
class QStackedWidget;
class QWidget;

// What the History tab shows in place of its list while the list is empty: the message for the
// whole history and the current search, in the theme's secondary text colour.
class RootEmptyState {
 public:
  // The label goes into `stack` after `list`; refresh() shows one of the two.
  RootEmptyState(ClipboardRootView& root, QStackedWidget* stack, QWidget* list);

  QLabel* label() const { return m_label; }
  // With nothing typed, a search narrowed by tokens or a category or an empty board says so
  // rather than quoting an empty text (the tray's wording: both views show the same history).
  QString message() const;
  bool isShowing() const;
  void refresh();

 private:
  ClipboardRootView& m_root;
  QStackedWidget* m_stack;
  QWidget* m_list;
  QLabel* m_label;
};
