// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "Ui/Kit/PopoverPlacement.h"

class ThemeManager;

// A bubble window anchored to a widget, with a painted arrow pointing at it. The `menu` flavour
// takes the focus and closes when the user clicks elsewhere (a Qt::Popup); the `suggestions`
// flavour never takes the focus, so typing goes on in the field it belongs to, and closes only
// when asked. `closed` is emitted whenever it closes, for whatever reason.
class Popover : public QWidget {
  Q_OBJECT
 public:
  enum class Flavour { menu, suggestions };

  Popover(Flavour flavour, const ThemeManager* themeManager, QWidget* parent = nullptr);

  Flavour flavour() const { return m_flavour; }
  // The content (owned); replaces the earlier content. A shown popover follows the size of its
  // content (a submenu opening, rows coming and going), staying at its anchor.
  void setContent(QWidget* content);
  QWidget* content() const { return m_content; }
  // Shows the popover at `anchor` (which must be in a shown window) with the arrow on `edge`
  // (flipped where the screen has no room). False when the anchor is not on screen.
  bool showAt(QWidget* anchor, PopoverPlacement::ArrowEdge edge);
  // The same at a rectangle of the screen (global coordinates), such as a list's row.
  void showAtRect(const QRect& anchor, PopoverPlacement::ArrowEdge edge);
  const PopoverPlacement& placement() const { return m_placement; }

 signals:
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPainterPath bubblePath() const;
  void layoutContent();
  void place();

  Flavour m_flavour;
  const ThemeManager* m_themeManager;
  QPointer<QWidget> m_content;
  PopoverPlacement m_placement;
  QPointer<QWidget> m_anchor;
  std::optional<QRect> m_anchorRect;
  PopoverPlacement::ArrowEdge m_edge = PopoverPlacement::ArrowEdge::top;
};
