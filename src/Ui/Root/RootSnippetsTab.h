// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "Ui/HistoryList/RenderingConfiguration.h"

class ClipboardRootView;
class HeaderBar;
class QStackedWidget;
class QWidget;
class SnippetLibrary;
class SnippetSheets;
class SnippetsTabPage;
class TabSelectorView;

// The Snippets tab of the history surface: its page beside the History tab's list, the
// History/Snippets switch in the header (offered while the library says so), and the create
// windows of the snippet library (a new request replaces a window still open).
class RootSnippetsTab {
 public:
  // `playCopySound` sounds a snippet's copy as the history sounds its own.
  RootSnippetsTab(ClipboardRootView& root, SnippetLibrary* library, HeaderBar* header,
                  QStackedWidget* tabs, std::function<void()> playCopySound);

  // Follows the library's offer of the tabs and opens on the tab the window showed last.
  void start();
  // Whether the library offers the Snippets tab now.
  bool offered() const;
  // Shows the tab's page and its button (the choice itself is the view's).
  void show(MenuTab tab, QWidget* historyPage);
  // Return on the tab: the highlighted snippet is used and pasted into the application used
  // before; false when no snippet was used.
  bool useHighlightedAndPaste();

  SnippetSheets* sheets() const { return m_sheets; }
  SnippetsTabPage* page() const { return m_page; }
  TabSelectorView* selector() const { return m_selector; }

 private:
  ClipboardRootView& m_root;
  SnippetLibrary* m_library;
  QStackedWidget* m_tabs;
  SnippetSheets* m_sheets;
  SnippetsTabPage* m_page = nullptr;
  TabSelectorView* m_selector = nullptr;
};
