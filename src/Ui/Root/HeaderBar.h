// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "Search/SearchToken.h"
#include "Ui/Kit/PopoverPlacement.h"

struct AppInfo;
class CategoryManager;
class DraggableWindowHandle;
class PopoverHost;
class QStackedLayout;
class QToolButton;
class QHBoxLayout;
class TabSelectorView;
class ThemeManager;
class TokenizedSearchField;
class UserDefaults;

// The root view's header row. In search mode (the search is focused, or tokens remain) it holds
// the tokenized search field and a button that hides the search; in button mode a magnifier
// that enters search mode, the user-ordered list-style toggle and "More options" button, the
// window pin, the auto-hide lock and the settings gear. Narrow list widths hide items, which
// the "More options" popover then offers.
//
// The root view owns the search: it reads `searchTokens()` and `searchText()` whenever
// `searchChanged` is emitted and filters its list.
class HeaderBar : public QWidget {
  Q_OBJECT
 public:
  // Where the search field's suggestions come from: the categories, and the applications and
  // devices the history's items came from (asked for when the search first needs them). Empty:
  // the field suggests none of them.
  struct Suggestions {
    CategoryManager* categories = nullptr;
    std::function<QList<AppInfo>()> sourceApps;
    std::function<QStringList()> sourceDevices;
  };

  // The owner calls configureField after every change of the history (the sources change with
  // it); a change of the categories is followed here.
  HeaderBar(UserDefaults& defaults, ThemeManager* themeManager, Suggestions suggestions,
            QWidget* parent = nullptr);
  ~HeaderBar() override;

  // ---- the root view's state -----------------------------------------------------------------
  void setListContentWidth(double width);
  // The History/Snippets switch, at the leading side of the header while the search is closed.
  void setTabSelector(QWidget* selector);
  double listContentWidth() const { return m_width; }
  bool isSearchFocused() const { return m_searchFocused; }
  void setSearchFocused(bool focused);
  const QList<SearchToken>& searchTokens() const;
  const QString& searchText() const;
  bool isSearchMode() const;
  bool isOverflowShowing() const { return m_overflowShowing; }
  void setOverflowShowing(bool showing);
  // The root view's key handling moves the suggestion selection of the field.
  void suggestionNavDown();
  void suggestionNavUp();

  // The magnifier: search mode, the caret at the end of the query.
  void showHeaderSearch();
  // The hide button and the field's cancel: empties the query and the tokens, clears the
  // list's selection and leaves search mode.
  void hideHeaderSearch();
  void cycleListStyle();
  void toggleWindowPin();
  void toggleDockedWindowAutoHide();

  // The root view's operations.
  std::function<void()> moveDown;
  std::function<void()> moveUp;
  std::function<void()> clearSelection;
  std::function<void()> handleSearchReturn;
  std::function<void()> showSettings;

  // The search field, made on first use.
  TokenizedSearchField* searchField();
  QToolButton* hideSearchButton() const { return m_hideSearch; }
  QToolButton* magnifierButton() const { return m_magnifier; }
  QToolButton* listStyleButton() const { return m_listStyle; }
  QToolButton* overflowButton() const { return m_overflow; }
  QToolButton* pinButton() const { return m_pin; }
  QToolButton* lockButton() const { return m_lock; }
  QToolButton* settingsButton() const { return m_settings; }
  PopoverHost* overflowHost() const { return m_overflowHost; }
  // The floating window's drag handle under the controls (shown only while floating).
  DraggableWindowHandle* dragHandle() const { return m_dragHandle; }
  // The header items of button mode in their visible order (for tests and accessibility).
  QList<QToolButton*> visibleButtons() const;

  // Hands the dock position, the smart-filter setting and the suggestions to the search field.
  void configureField();

 signals:
  void searchChanged();
  void searchModeChanged(bool searchMode);

 protected:
  // The button row's glass group behind its buttons.
  void paintEvent(QPaintEvent* event) override;
  // Presses on the bar's empty area reach the drag handle under the controls.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void syncButtons();
  void updateMode();

  UserDefaults& m_defaults;
  ThemeManager* m_themeManager;
  Suggestions m_suggestions;
  double m_width = 0;
  // The History / Snippets tabs, when the root view gave them (a child of the button row).
  TabSelectorView* m_tabSelector = nullptr;
  // Whether the last rebuild laid the row out for a width under 290 (its items spring when
  // that changes).
  std::optional<bool> m_wasNarrow;
  bool m_searchFocused = false;
  bool m_overflowShowing = false;
  bool m_windowPositionExpanded = false;
  bool m_lastSearchMode = false;

  QStackedLayout* m_stack;
  QWidget* m_searchPage;
  QWidget* m_buttonPage;
  QHBoxLayout* m_buttonRow;
  QHBoxLayout* m_itemsRow;
  TokenizedSearchField* m_field = nullptr;
  QToolButton* m_hideSearch;
  QToolButton* m_magnifier;
  QToolButton* m_listStyle;
  QToolButton* m_overflow;
  QToolButton* m_pin;
  QToolButton* m_lock;
  QToolButton* m_settings;
  PopoverHost* m_overflowHost;
  DraggableWindowHandle* m_dragHandle;
  PopoverPlacement::ArrowEdge m_overflowEdge = PopoverPlacement::ArrowEdge::top;
};
