// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "Categories/Category.h"
#include "Search/SearchTokenSuggestion.h"
#include "Ui/Kit/PopoverPlacement.h"

class KeyboardNavigableTextField;
class Popover;
class PopoverHost;
class QHBoxLayout;
class QLabel;
class QToolButton;
class SearchTokenCapsule;
class ThemeManager;

// A search field that combines free text with removable filter tokens: a magnifier, one capsule
// per token, the text, a clear button and a filter button. While the user types it offers token
// suggestions in a list under the field that never takes the focus; a suggestion becomes a token
// by a click, by Return, or at once when the suggestions mark it for automatic conversion. The
// filter button opens the filter menu, whose picks become tokens too.
//
// The field filters nothing itself: the view that places it owns the tokens and the text
// (`tokensChanged`, `queryTextChanged`) and filters its items when either changes.
class TokenizedSearchField : public QFrame {
  Q_OBJECT
 public:
  explicit TokenizedSearchField(ThemeManager* themeManager, QWidget* parent = nullptr);
  ~TokenizedSearchField() override;

  // ---- the owner's state -------------------------------------------------------------------
  const QList<SearchToken>& tokens() const { return m_tokens; }
  void setTokens(const QList<SearchToken>& tokens);
  const QString& queryText() const { return m_queryText; }
  void setQueryText(const QString& text);

  // ---- configuration -----------------------------------------------------------------------
  // Shown only while there are no tokens.
  void setPlaceholder(const QString& placeholder);
  void setAvailableCategories(const QList<Category>& categories);
  void setAvailableApps(const QList<AppInfo>& apps);
  void setAvailableDevices(const QStringList& devices);
  // The apps and devices as functions, called when the suggestions or the filter menu first
  // need them after this call (the history's are found by walking all of its items).
  void setAvailableSources(std::function<QList<AppInfo>()> apps,
                           std::function<QStringList()> devices);
  void setFilterDropdownArrowEdge(PopoverPlacement::ArrowEdge edge);
  PopoverPlacement::ArrowEdge filterDropdownArrowEdge() const { return m_filterEdge; }
  // True: the suggestions open in a popover under the field; false: in a list laid over the
  // views under it. Both leave the keyboard focus in the text.
  void setUsePopoverForSuggestions(bool usePopover);
  // Turns the suggestions and the filter button on and off.
  void setEnableSmartFilters(bool enable);

  // Called after the user cleared the field (clear button, or Escape on text).
  std::function<void()> onClear;
  // The arrows and Return when no suggestion list takes them.
  std::function<void()> onMoveDown;
  std::function<void()> onMoveUp;
  std::function<void()> onInsertNewline;
  // Escape when there is nothing left to close or clear.
  std::function<void()> onCancel;

  // The owner's "search is focused" turned true: the text takes the focus.
  void requestFocus();
  // Another view moves the suggestion selection (only while the list is shown).
  void externalNavDown();
  void externalNavUp();

  // ---- state, for the owner and tests ------------------------------------------------------
  bool showSuggestions() const { return m_showSuggestions; }
  const QList<SearchTokenSuggestion>& suggestions() const { return m_suggestions; }
  std::optional<int> selectedSuggestionIndex() const { return m_selectedSuggestionIndex; }
  bool showFilterDropdown() const { return m_showFilterDropdown; }
  void setShowFilterDropdown(bool show);

  KeyboardNavigableTextField* textField() const { return m_textField; }
  QToolButton* filterButton() const { return m_filterButton; }
  QList<SearchTokenCapsule*> capsules() const;
  // The shown suggestion list's window, or null.
  Popover* suggestionPopover() const { return m_suggestionPopover; }
  PopoverHost* filterDropdownHost() const { return m_filterHost; }

  void addToken(const SearchToken& token);
  void removeToken(const SearchToken& token);

 signals:
  void tokensChanged(const QList<SearchToken>& tokens);
  void queryTextChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool listActive() const;
  void textChanged(const QString& text);
  void updateSuggestions();
  // Calls the sources given to setAvailableSources once.
  void readAvailableSources();
  void autoConvertSuggestion();
  void moveSelectionDown();
  void moveSelectionUp();
  void handleReturn();
  void handleEscape();
  void handleBackspaceWhenEmpty();
  void clearClicked();
  void setSuggestionsHidden();
  void syncCapsules();
  void syncChrome();
  void syncSuggestionList();
  void closeSuggestionPopover();
  void makeFilterHost();

  ThemeManager* m_themeManager;
  QList<SearchToken> m_tokens;
  QString m_queryText;
  QString m_placeholder;
  QList<Category> m_categories;
  QList<AppInfo> m_apps;
  QStringList m_devices;
  std::function<QList<AppInfo>()> m_appsSource;
  std::function<QStringList()> m_devicesSource;
  PopoverPlacement::ArrowEdge m_filterEdge = PopoverPlacement::ArrowEdge::top;
  bool m_usePopoverForSuggestions = false;
  bool m_enableSmartFilters = true;

  bool m_showSuggestions = false;
  QList<SearchTokenSuggestion> m_suggestions;
  std::optional<int> m_selectedSuggestionIndex;
  bool m_showFilterDropdown = false;
  bool m_shownOnce = false;

  QHBoxLayout* m_layout;
  QLabel* m_magnifier;
  KeyboardNavigableTextField* m_textField;
  QToolButton* m_clearButton;
  QToolButton* m_filterButton;
  PopoverHost* m_filterHost;
  QPointer<Popover> m_suggestionPopover;
};
