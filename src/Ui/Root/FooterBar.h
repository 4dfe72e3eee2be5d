// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

#include "Ui/HistoryList/RenderingConfiguration.h"
#include "Ui/Root/ChromeItemOrder.h"

class HistoryCategories;
class HistoryFeed;
class PopoverHost;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;
class RevealGate;
class ThemeManager;
class UserDefaults;
class VaultStore;

// The strip at the bottom of the root view: a chevron that collapses it, and a row of the user's
// footer items in the stored order (those switched on that apply to the tab) with a "More
// options" button for the items that do not fit. Docked at the top or bottom screen edge it is a
// single menu button. Without a visible item there is no footer at all.
class FooterBar : public QWidget {
  Q_OBJECT
 public:
  // Empty until the first rebuild(), which the owner calls once it has set the actions below.
  // `categories` is the part of the history `manager` that holds the filter and the boards (null
  // with it).
  FooterBar(UserDefaults& defaults, ThemeManager* themeManager, HistoryFeed* manager,
            HistoryCategories* categories, VaultStore* vault, QWidget* parent = nullptr);
  ~FooterBar() override;

  // ---- the root view's state -----------------------------------------------------------------
  void setListContentWidth(double width);
  void setSelectedTab(MenuTab tab);
  void setSelectedItemIds(const QSet<QUuid>& ids);
  void setBoardsExpanded(bool expanded);
  bool isOverflowShowing() const { return m_overflowShowing; }
  void setOverflowShowing(bool showing);

  // The root view's actions; the category filter control is the root view's own view.
  std::function<void()> onClearHistory;  // opens the clear-history confirmation
  std::function<void()> onQuit;
  // Starts a screen text capture; without it the footer offers none, whatever the switch says.
  std::function<void()> onScreenCapture;
  std::function<QWidget*(QWidget* parent)> makeCategoryFilter;
  // The boards section under the row (shown while the boards are expanded); the footer's own
  // when not given.
  std::function<QWidget*(QWidget* parent)> makeBoardsSection;
  // Empties the history list's multi-selection (a board was chosen or made).
  std::function<void()> clearSelection;
  QWidget* boardsSection() const { return m_boards; }
  // Called with the result of the saves of the overflow row and the edge menu (the vault menu
  // reports its own).
  std::function<void(const QString& summary)> onVaultSaved;
  // Asked once per save that holds concealed items; the process-wide gate when not given.
  RevealGate* revealGate = nullptr;

  // ---- what it shows, for the root view and tests ----------------------------------------------
  QList<FooterItemId> visibleItems() const;
  QList<FooterItemId> inlineItems() const;
  QList<FooterItemId> overflowItems() const;
  bool isEdgeDocked() const;
  // The control of an inline item, or null.
  QWidget* itemControl(FooterItemId item) const;
  QToolButton* chevronButton() const { return m_chevron; }
  QToolButton* overflowButton() const { return m_overflow; }
  QToolButton* edgeMenuButton() const { return m_edgeMenu; }
  PopoverHost* overflowHost() const { return m_overflowHost; }

  // The actions of the items (the inline controls, the overflow rows and the edge menu).
  void togglePausePlay();
  void saveAllToVault();

 public slots:
  void rebuild();

 private:
  QWidget* makeItemControl(FooterItemId item);
  QWidget* makeOverflowContent();
  void fillEdgeMenu();
  RevealGate* gate() const;
  // Brings one item's control (and an open overflow popover) up to date with the managers.
  void updateItem(FooterItemId item);
  bool coloredIcons() const;

  UserDefaults& m_defaults;
  ThemeManager* m_themeManager;
  HistoryFeed* m_manager;
  HistoryCategories* m_categories;
  VaultStore* m_vault;
  double m_width = 0;
  MenuTab m_tab = MenuTab::history;
  QSet<QUuid> m_selectedItemIds;
  bool m_boardsExpanded = false;
  bool m_overflowShowing = false;
  // What the last rebuild showed, so that only the chevron's changes spring.
  std::optional<bool> m_rowShown;
  bool m_shownEdgeDocked = false;

  QVBoxLayout* m_layout;
  QToolButton* m_chevron;
  QWidget* m_row;
  QHBoxLayout* m_rowLayout;
  QToolButton* m_overflow;
  QToolButton* m_edgeMenu;
  QWidget* m_boards = nullptr;
  PopoverHost* m_overflowHost;
  QList<std::pair<FooterItemId, QWidget*>> m_controls;
};
