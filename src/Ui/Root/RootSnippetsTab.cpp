// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/RootSnippetsTab.h"

#include <QPointer>
#include <QStackedWidget>

#include "Actions/SnippetLibrary.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Items/AppNotifications.h"
#include "Ui/HistoryList/TabSelectorView.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/HeaderBar.h"
#include "Ui/Snippets/SnippetSheets.h"
#include "Ui/Snippets/SnippetsTabPage.h"

// Builds the snippets page and the header's tab switch, and keeps both in line with what the
// library offers. The constructor creates the widgets and wires the page's create and edit actions
// to the sheets; start() then connects the signals and restores the last tab. A tab change goes
// through the root's selectTab, while show() only updates the switch and the stacked page. The
// callbacks hold a guarded pointer to the root and find this object through it, so they do nothing
// once the root is gone.
RootSnippetsTab::RootSnippetsTab(ClipboardRootView& root, SnippetLibrary* library,
                                 HeaderBar* header, QStackedWidget* tabs,
                                 std::function<void()> playCopySound)
    : m_root(root), m_library(library), m_tabs(tabs), m_sheets(new SnippetSheets(library, &root)) {
  QPointer<ClipboardRootView> self(&root);
  SnippetsTabPage::Actions actions;
  actions.playCopySound = std::move(playCopySound);
  actions.createSnippet = [self] {
    if (!self) return;
    RootSnippetsTab& tab = self->snippetsTab();
    // The page's folder is handed over before the request, so that the sheets know the current
    // folder when creation starts.
    tab.m_sheets->setSelectedSnippetFolderId(tab.m_page->selectedSnippetFolderId());
    tab.m_sheets->requestSnippetCreation();
  };
  actions.createFolder = [self] {
    if (self) self->snippetsTab().m_sheets->requestSnippetFolderCreation();
  };
  actions.editSnippet = [self](const Snippet& snippet) {
    if (self) self->snippetsTab().m_sheets->requestSnippetEdit(snippet);
  };
  m_page = new SnippetsTabPage(library, ThemeManager::shared(), std::move(actions), tabs);
  tabs->addWidget(m_page);
  m_selector = new TabSelectorView(ThemeManager::shared(), header);
  header->setTabSelector(m_selector);
}

// offerTabs runs at once and reaches this object through the root's snippetsTab(), so the root
// must be able to return it before start() is called.
void RootSnippetsTab::start() {
  QPointer<ClipboardRootView> self(&m_root);
  const auto offerTabs = [self] {
    if (!self) return;
    const bool shown = self->snippetsTab().offered();
    self->snippetsTab().m_selector->setShowTabsInHistoryView(shown);
    // The tabs switched off: back to History.
    if (!shown) self->selectTab(MenuTab::history);
  };
  offerTabs();
  // The root is the context object, so the connection ends with it. Without a library, offered()
  // is false and the single call above has already hidden the tabs.
  if (m_library) QObject::connect(m_library, &SnippetLibrary::changed, &m_root, offerTabs);
  QObject::connect(m_selector, &TabSelectorView::selectedTabChanged, &m_root, [self](MenuTab tab) {
    if (self) self->selectTab(tab);
  });
  // The window opens on the tab it showed last.
  if (MenuTabs::fromRawValue(Settings::lastSelectedMenuTab.get()) == MenuTab::snippets)
    m_root.selectTab(MenuTab::snippets);
}

bool RootSnippetsTab::offered() const { return m_library && m_library->showTabsInHistoryView(); }

void RootSnippetsTab::show(MenuTab tab, QWidget* historyPage) {
  m_selector->selectTab(tab);
  // The cast gives both branches the common type QWidget*, as the conditional operator needs.
  m_tabs->setCurrentWidget(tab == MenuTab::snippets ? static_cast<QWidget*>(m_page) : historyPage);
}

bool RootSnippetsTab::useHighlightedAndPaste() {
  // The paste is posted only after a snippet was used; otherwise whatever the clipboard held
  // before would be pasted.
  if (!m_page || !m_page->useHighlighted()) return false;
  // Into the application used before the window, as a Return on a history item pastes it.
  NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
  return true;
}
