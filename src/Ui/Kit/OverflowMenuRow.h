// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <functional>
#include <optional>

class ThemeManager;

// One entry of an overflow menu: a symbol, a title, an optional subtitle, an optional check
// mark, a hover highlight. A disabled row ignores clicks and shows no highlight. The row never
// closes its menu; actions that should do so themselves.
class OverflowMenuRow : public QAbstractButton {
  Q_OBJECT
 public:
  struct Entry {
    QString icon;
    std::optional<QColor> iconColor{};
    QString title;
    std::optional<QColor> titleColor{};
    std::optional<QString> subtitle{};
    bool showCheckmark = false;
    bool isDisabled = false;
  };

  OverflowMenuRow(const Entry& entry, ThemeManager* themeManager, std::function<void()> action,
                  QWidget* parent = nullptr);

  const Entry& entry() const { return m_entry; }
  bool isHovering() const { return m_hovering; }
  // The colours the row draws its icon and title in now.
  QColor iconColour() const;
  QColor titleColour() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Up and Down move to the row above or below in the menu; Return and Space press the row.
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 protected:
  // The submenu header draws a chevron and keeps its highlight while expanded.
  virtual QString trailingSymbol() const;
  virtual bool highlighted() const;
  Entry m_entry;
  ThemeManager* m_themeManager;

 private:
  bool m_hovering = false;
};

// The header of an expandable submenu: like a row, with a chevron instead of the check mark.
// A click toggles `expanded`; the caller shows or hides the content it owns.
class OverflowSubmenuRow : public OverflowMenuRow {
  Q_OBJECT
 public:
  OverflowSubmenuRow(const Entry& entry, ThemeManager* themeManager, bool expanded,
                     QWidget* parent = nullptr);
  bool isExpanded() const { return m_expanded; }
  void setExpanded(bool expanded);

 signals:
  void expandedChanged(bool expanded);

 protected:
  QString trailingSymbol() const override;
  bool highlighted() const override;

 private:
  bool m_expanded;
};
