// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

class OverflowMenuRow;
class OverflowSubmenuRow;
class ThemeManager;
class UserDefaults;

// The content of the header's "More options" popover: the three view modes, the header items
// the bar has no room for (the list-style picker), the window-position submenu, and the
// auto-hide switch when the bar hides its lock. Rebuilt each time it is shown.
class HeaderOverflowPopover : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 220;

  // `listContentWidth` decides which hidden items it offers; `close` closes the popover;
  // `windowPositionExpanded` is the submenu's remembered state, written back through
  // `setWindowPositionExpanded`.
  HeaderOverflowPopover(UserDefaults& defaults, ThemeManager* themeManager,
                        double listContentWidth, bool windowPositionExpanded,
                        std::function<void()> close,
                        std::function<void(bool)> setWindowPositionExpanded,
                        QWidget* parent = nullptr);

  // Whether the bar hides an item this popover then offers (a divider goes before them).
  static bool hasHiddenItems(const UserDefaults& defaults, double listContentWidth);
  // "Left Edge", "Right Edge", "Top Edge", "Bottom Edge", else "Floating Window".
  static QString windowPositionLabel(const QString& storedDockPosition);

  QList<OverflowMenuRow*> rows() const;
  OverflowSubmenuRow* windowPositionRow() const { return m_windowPosition; }
  bool showsListStylePicker() const { return m_listStylePicker != nullptr; }
  int dividerCount() const { return m_dividers; }

  QSize sizeHint() const override;

 protected:
  // The keyboard starts on the first row (the arrows go on from there).
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* makeListStylePicker();
  void addDivider(int horizontalInset, int verticalInset);

  UserDefaults& m_defaults;
  ThemeManager* m_themeManager;
  std::function<void()> m_close;
  OverflowSubmenuRow* m_windowPosition = nullptr;
  QWidget* m_positions = nullptr;
  QWidget* m_listStylePicker = nullptr;
  int m_dividers = 0;
};
