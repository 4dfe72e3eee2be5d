// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "Ui/HistoryList/RenderingConfiguration.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/ThemeColors.h"

class CircleSymbolButton;
class QAbstractButton;
class QVariantAnimation;
class ThemeManager;

// The small capsule switch between the History and the Snippets tab in the header of the
// history views: one round icon button per tab with a circle behind the selected one that
// slides over when the tab changes. With the Snippets tab off it shows nothing.
class TabSelectorView : public QWidget {
  Q_OBJECT
 public:
  // The sizes, by the width the list has.
  struct Variant {
    bool isIconOnly = false;
    bool isCompact = false;
    double spacing = 4;
    double horizontalPadding = 4;
    double verticalPadding = 6;
    bool operator==(const Variant&) const = default;

    static Variant forListWidth(double width);
    int iconSize() const { return isCompact ? 11 : 14; }
    int buttonSize() const { return isCompact ? 18 : (isIconOnly ? 28 : 24); }
    int innerPadding() const { return isCompact ? 2 : 3; }
  };
  static constexpr int kButtonSpacing = 2;
  static constexpr int kSlideMs = 300;

  explicit TabSelectorView(ThemeManager* themeManager = nullptr, QWidget* parent = nullptr);

  MenuTab selectedTab() const { return m_selectedTab; }
  // Selects a tab (the circle slides over); choosing the selected one changes nothing.
  void selectTab(MenuTab tab);
  // Whether the Snippets tab is offered.
  void setShowTabsInHistoryView(bool show);
  bool showTabsInHistoryView() const { return m_showSnippets; }
  QList<MenuTab> availableTabs() const;
  void setVariant(const Variant& variant);
  const Variant& variant() const { return m_variant; }

  // The button of a tab (null when the tab is not shown).
  QAbstractButton* button(MenuTab tab) const;

  // Colours, as functions of the theme.
  static QColor tabForegroundColor(bool selected, MenuTab tab, AppTheme theme,
                                   const ThemeColors& colors);
  static QColor selectionColor(AppTheme theme, const ThemeColors& colors);
  static QColor containerColor(AppTheme theme, const ThemeColors& colors);
  // "tab-History", "tab-Snippets": the buttons' object names.
  static QString identifier(MenuTab tab);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void selectedTabChanged(MenuTab tab);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void restyle();
  void placeButtons();
  QRect capsuleRect() const;
  QPointF circleCentre(MenuTab tab) const;
  AppTheme theme() const;
  const ThemeColors& colors() const;

  QPointer<ThemeManager> m_themeManager;
  MenuTab m_selectedTab = MenuTab::history;
  bool m_showSnippets = false;
  Variant m_variant;
  QList<CircleSymbolButton*> m_buttons;
  QVariantAnimation* m_slide = nullptr;
  QPointF m_circleCentre;
};
