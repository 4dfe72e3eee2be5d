// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <QToolButton>
#include <optional>

#include "Categories/Category.h"

class QPainter;

// The controls and backgrounds the text dialogs share.

// A capsule-shaped push button: a primary one is filled with the accent colour and has white
// text, any other one sits on a faint fill with a 15 % border. Pressed, it shrinks to 97 %.
class PillButton : public QPushButton {
  Q_OBJECT
 public:
  PillButton(const QString& title, bool primary, QWidget* parent = nullptr);
  bool isPrimary() const { return m_primary; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_primary;
};

// A round 32 px button with one symbol. Active and dotted: a dashed accent ring, symbol in the
// text colour at 70 %; active and not dotted: a solid accent disc with a white symbol; inactive:
// a solid ring in the text colour at 40 %, symbol at 70 %.
class CircleIconButton : public QToolButton {
  Q_OBJECT
 public:
  CircleIconButton(const QString& systemName, bool isActive, bool isDotted,
                   QWidget* parent = nullptr);
  void setState(const QString& systemName, bool isActive, bool isDotted);
  const QString& systemName() const { return m_symbol; }
  bool isActive() const { return m_active; }
  bool isDotted() const { return m_dotted; }
  QSize sizeHint() const override { return {32, 32}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_symbol;
  bool m_active;
  bool m_dotted;
};

// The category of an item as a capsule: a 20 px disc in the category's colour (grey when it has
// none or its colour is no hex colour) with its symbol, then its name on one line ("folder" and
// "Uncategorized" without a category).
class CategoryIndicatorButton : public QToolButton {
  Q_OBJECT
 public:
  explicit CategoryIndicatorButton(QWidget* parent = nullptr);
  void setCategory(const std::optional<Category>& category);
  const std::optional<Category>& category() const { return m_category; }
  // The disc's colour, its symbol and the title shown.
  QColor discColor() const;
  QString symbolName() const;
  QString title() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<Category> m_category;
};

namespace GlassBackground {
// A toolbar group: a flat grey capsule at 15 %.
void paintCapsule(QPainter& painter, const QRectF& rect);
}  // namespace GlassBackground
