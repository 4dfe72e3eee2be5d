// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <functional>

class QVariantAnimation;

// The moving parts of the welcome pages. Main thread.
namespace WelcomeMotion {

// Runs `step` back and forth between 0 and 1 for as long as `owner` lives: ease-in-out from 0
// to 1 over `halfPeriodMs`, then back the same way, and again. The animation is a child of
// `owner` named "breathe:" + `name`.
QVariantAnimation* breathe(QObject* owner, const QByteArray& name, int halfPeriodMs,
                           std::function<void(double)> step);

}  // namespace WelcomeMotion

// A text or picture that draws itself scaled about its centre and at an opacity of its own, so
// a page can pulse or grow it without moving the layout. It stays a label for screen readers.
class MotionLabel : public QLabel {
  Q_OBJECT
 public:
  // `maxScale`: the largest scale it is drawn at; its room is made that large.
  explicit MotionLabel(double maxScale = 1.0, QWidget* parent = nullptr);

  void setTextColour(const QColor& colour);
  // A picture drawn at `size`, its corners rounded by `cornerRadius` (0: square), with a soft
  // shadow below when `shadow`.
  void setPicture(const QPixmap& picture, const QSize& size, int cornerRadius = 0,
                  bool shadow = false);

  double scale() const { return m_scale; }
  void setScale(double scale);
  double opacity() const { return m_opacity; }
  void setOpacity(double opacity);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double m_maxScale;
  double m_scale = 1.0;
  double m_opacity = 1.0;
  QColor m_colour = Qt::white;
  QPixmap m_picture;
  QSize m_pictureSize;
  int m_cornerRadius = 0;
  bool m_shadow = false;
};

// One choice of the list style page: a miniature of a list in its style over its name. The
// chosen one is drawn larger (growing on a spring when it becomes chosen), with a blue outline
// and a blue name.
class StyleOptionCard : public QPushButton {
  Q_OBJECT
 public:
  enum class Style { minimal, normal, card };
  static constexpr double kSelectedScale = 1.05;

  StyleOptionCard(Style style, const QString& name, QWidget* parent = nullptr);

  Style style() const { return m_style; }
  // Marks the card chosen or not; `animated` grows or shrinks it on the spring, else at once.
  void setSelected(bool selected, bool animated);
  bool isSelected() const { return m_selected; }
  double scale() const { return m_scale; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintPreview(QPainter& painter, const QRectF& area) const;

  Style m_style;
  bool m_selected = false;
  double m_scale = 1.0;
};
