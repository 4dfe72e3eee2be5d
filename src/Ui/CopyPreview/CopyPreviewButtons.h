// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QRectF>
#include <functional>
#include <optional>

// The copy preview's small round controls, drawn over its top corners while it is pinned: close at the
// top left, tear-off and pin at the top right. Each shows a hover look that eases in and out over
// 0.15 s; its owner connects the click. Drawn with fixed colours over the copy preview's dark body.
class CopyPreviewRoundButton : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(double hoverProgress READ hoverProgress WRITE setHoverProgress)
 public:
  enum class Kind { close, tearOff, pin };
  static constexpr int kSide = 20;
  static constexpr int kHoverAnimationMs = 150;

  explicit CopyPreviewRoundButton(Kind kind, QWidget* parent = nullptr);

  Kind kind() const { return m_kind; }
  bool isHovered() const { return m_hovered; }
  // 0 when not hovered, 1 when hovered, between while the hover animates.
  double hoverProgress() const { return m_progress; }
  void setHoverProgress(double progress);

  // The look at the current hover progress.
  struct Look {
    QColor circle;
    QColor glyph;
    double opacity = 1.0;  // the whole control's
    QString symbol;
  };
  Look look() const;

  QSize sizeHint() const override { return {kSide, kSide}; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void animateHover(bool hovered);

  Kind m_kind;
  bool m_pinned = true;
  bool m_hovered = false;
  double m_progress = 0.0;
};

// The shelf's red X button over its top item. It reports its frame in the window's coordinates
// (origin at the top left of the window's content) whenever it moves, is shown or hidden (none
// while hidden), so the controller can route a press inside it.
class ShelfXButton : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kSide = 22;
  explicit ShelfXButton(QWidget* parent = nullptr);

  std::function<void(std::optional<QRectF> frame)> onFrameChanged;
  QSize sizeHint() const override { return {kSide + 4, kSide + 4}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void report(bool shown);
  std::optional<QRectF> m_reported;
};

// The controller's hit test of a press against the stored X frame: the frame (window coordinates,
// y down) is flipped into window coordinates with the origin at the bottom left, where the press
// is given.
bool shelfXButtonContains(const std::optional<QRectF>& frame, double windowHeight,
                          const QPointF& pressBottomLeftOrigin);
