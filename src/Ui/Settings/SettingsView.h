// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include "Ui/Settings/SettingsPage.h"
#include "Ui/Settings/SettingsSection.h"

class GeneralPage;
class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class SettingsRow;
struct SearchableSetting;

// The content of the Settings window: a sidebar with the search field and one row per page, a
// header with the window's appearance switch and the history window's pin, and the page of the
// selected section, or the search results while the search field holds text. Main thread.
class SettingsView : public QWidget {
  Q_OBJECT
 public:
  // `services` are handed to the pages, which are made when first shown.
  SettingsView(const SettingsPageServices& services, SettingsSection section,
               QWidget* parent = nullptr);

  SettingsSection selectedSection() const { return m_selectedSection; }
  void setSelectedSection(SettingsSection section);
  QString searchText() const;
  void setSearchText(const QString& text);
  // The anchor id search points at, empty when none.
  const QString& highlightedSettingId() const { return m_highlightedSettingId; }
  // Goes to the page of `setting`, ends the search and marks its row for two seconds.
  void navigateToSetting(const SearchableSetting& setting);

  // The page of `section`, made now if it was not yet; null for a section without a page.
  SettingsPage* page(SettingsSection section);
  GeneralPage* generalPage();
  // Whether the results replace the page now, and how many they are.
  bool isShowingResults() const;
  int resultCount() const { return m_resultCount; }
  // How far the page or the results in view are scrolled down, in pixels.
  int scrollPosition() const;
  // Scrolls the page or the results in view there, now or as soon as they are laid out that tall.
  void setScrollPosition(int position);

  // Gives the window the palette that Settings::settingsAppearanceMode names ("light", "dark", else
  // the program's own, which follows the desktop).
  void applyAppearance();

  static constexpr int kHighlightMs = 2000;

 private:
  // The window's palette for Settings::settingsAppearanceMode.
  void applyWindowPalette();
  void buildSidebar(QVBoxLayout* column);
  QWidget* buildHeader();
  void showCurrent();
  void rebuildResults();
  void buildResultRows();
  void setHighlightedSettingId(const QString& id);
  SettingsRow* highlightableRow(const QString& id);
  void togglePin();
  // The pin button's icon and tooltip for the stored state.
  void showPinState();

  SettingsPageServices m_services;
  SettingsSection m_selectedSection;
  QString m_highlightedSettingId;
  int m_resultCount = 0;

  QLineEdit* m_search = nullptr;
  QHash<SettingsSection, QToolButton*> m_sidebarRows;
  QButtonGroup* m_pageTabs = nullptr;
  QStackedWidget* m_stack = nullptr;
  // The scroll area around each page made so far.
  QHash<SettingsSection, QScrollArea*> m_pageScrolls;
  QScrollArea* m_resultsScroll = nullptr;
  QWidget* m_results = nullptr;
  QLabel* m_resultsHeading = nullptr;
  QLabel* m_noResults = nullptr;
  QHash<QString, QFrame*> m_resultRows;
  QButtonGroup* m_appearance = nullptr;
  QToolButton* m_pin = nullptr;
  QTimer* m_highlightClear = nullptr;
};
